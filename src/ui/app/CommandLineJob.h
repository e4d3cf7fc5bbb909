#pragma once

#include "print/PrintedPage.h"

#include <QString>
#include <optional>

struct Design;
class TplSetPrinter;

// A design exported or printed from the command line, straight from its files with no
// window at all, and nobody to answer: every message the program would show goes to standard error instead (questions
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

    // The design's printer settings into `printer`, the design into *design, and its page.
    // Nothing, said on standard error, when either file is not good.
    std::optional<PrintedPage> load(const QString &designPath, TplSetPrinter &printer, Design *design);
    // Writes the design with its printer settings into the history folder of the data
    // folder and prunes the oldest entries, as the print command does.
    bool keepInHistory(const Design &design, TplSetPrinter &printer);
    void report(const QString &text);

    int FMessages = 0;
};
