#pragma once

#include "base/PrinterPage.h"
#include "docs/NameList.h"
#include "print/PrintedPage.h"
#include "print/SheetLayout.h"

#include <QPageLayout>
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

    // A list of givers to make one noshi each for: its file and columns (nothing, or no
    // names columns: as its header names them). No file: the design alone.
    struct Names {
        QString path;
        std::optional<NameList::Columns> columns;
    };

    // The page as the preview shows it (no print offset), on the paper of the design's
    // .kzrp, written to `pdfPath` atomically: one page, or one per row of the name list.
    // The exit status: 0, or CommandLine::JobFailed.
    int exportPdf(const QString &designPath, const QString &pdfPath, const Names &names = {});
    // The page on the printer of the design's .kzrp, with its offsets, after the design
    // has gone into the history as the print command does: once, or for each row of the
    // name list (as many copies as its row asks), each row in the history.
    int print(const QString &designPath, const Names &names = {});

private:
    // The paper a design is exported on: its printer's sheet and what the printer reaches.
    struct Sheet {
        QPageLayout layout;
        PrinterPage page;
        SheetLayout places;     // several noshi on a larger sheet, when the settings say so
        QRectF placesPrintable; // what the printer reaches of that sheet, in tenths
    };
    // The sheet of the design's printer settings. Without a print server (or with one that
    // does not answer) there are no printers: the built-in PDF printer's sheet, worked out
    // without Qt's printer support; with one, its printer is asked. Nothing, said on
    // standard error, when the settings are not good.
    std::optional<Sheet> exportSheet(const QString &designPath);
    // The design's printer settings into `printer`. False, said on standard error, when
    // they are not good.
    bool loadPrinter(const QString &designPath, TplSetPrinter &printer);
    // The design into *design, and its page on `paper`. Nothing, said on standard error,
    // when the file is not good.
    std::optional<PrintedPage> load(const QString &designPath, const PrinterPage &paper, Design *design);
    static int screenPpi();
    // The page of a design on the printer's paper, sized as on this screen.
    static PrintedPage pageOf(const Design &design, const PrinterPage &paper);
    // The rows of the name list, or, without a list, one entry that changes nothing.
    // Nothing, said on standard error, when the list is not good.
    std::optional<QList<NameList::Entry>> entries(const Names &names);
    // The history folder of the data folder and how many entries it keeps; nothing, said on
    // standard error, when the settings cannot be read.
    std::optional<std::pair<QString, int>> history();
    void report(const QString &text);

    int FMessages = 0;
};
