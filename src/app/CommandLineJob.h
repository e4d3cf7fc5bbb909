#pragma once

#include <QString>
#include <memory>

class TFrmMain;

// A design exported or printed from the command line, with no window shown and nobody to
// answer: every message the program would show goes to standard error instead (questions
// are answered No), and any message means the job failed.
class CommandLineJob
{
public:
    CommandLineJob();
    ~CommandLineJob();

    // The page as the preview shows it (no print offset), on the paper of the design's
    // .kzrp, written to `pdfPath` atomically. The exit status: 0, or CommandLine::JobFailed.
    int exportPdf(const QString &designPath, const QString &pdfPath);
    // The page on the printer of the design's .kzrp, with its offsets, after the design
    // has gone into the history as the print command does.
    int print(const QString &designPath);

private:
    // What a PDF printer prints at: the resolution the page is drawn in.
    static constexpr int PdfResolution = 1200;

    bool load(const QString &designPath);
    void report(const QString &text);

    std::unique_ptr<TFrmMain> FWindow;
    int FMessages = 0;
};
