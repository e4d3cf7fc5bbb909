#pragma once

#include "core/base/PrinterPage.h"
#include "core/docs/NameList.h"
#include "core/print/CupsServerProbe.h"
#include "core/print/PageContent.h"
#include "core/print/SheetLayout.h"

#include <QPageLayout>
#include <QString>
#include <optional>

struct Design;

// A design exported from the command line, straight from its files with no window at all,
// and nobody to answer: every message goes to standard error instead, and any message
// means the job failed. Without printer support, only a design on the built-in PDF printer
// exports while a print server answers; the window module's job asks the printers.
class CommandLineJob
{
public:
    CommandLineJob() = default;
    virtual ~CommandLineJob() = default;

    // A list of givers to make one noshi each for: its file and columns (nothing, or no
    // names columns: as its header names them). No file: the design alone.
    struct Names {
        QString path;
        std::optional<NameList::Columns> columns;
    };

    // The page as the preview shows it (no print offset), on the paper of the design's
    // .kzrp, written to `pdfPath` atomically: one page, or one per row of the name list.
    // `server`: how the print server answered just before. The exit status: 0, or
    // CommandLine::JobFailed.
    int exportPdf(const QString &designPath, const QString &pdfPath, const Names &names,
                  CupsServerProbe::State server);

    // Whether the print server answers now (within the printers' usual time).
    static CupsServerProbe::State printServer();

    // Says `text` on standard error; the job then fails.
    void report(const QString &text);

protected:
    // The paper a design is exported on: its printer's sheet and what the printer reaches.
    struct Sheet {
        QPageLayout layout;
        PrinterPage page;
        SheetLayout places;     // several noshi on a larger sheet, when the settings say so
        QRectF placesPrintable; // what the printer reaches of that sheet, in tenths
    };
    // The sheet of the design's printer, asked of the print server that answers. Nothing,
    // said on standard error, when the settings are not good or printers cannot be asked.
    virtual std::optional<Sheet> printerSheet(const QString &designPath);
    // The design into *design, and its page on `paper`. Nothing, said on standard error,
    // when the file is not good.
    std::optional<PageContent> load(const QString &designPath, const PrinterPage &paper, Design *design);
    static int screenPpi();
    // The page of a design on the printer's paper, sized as on this screen.
    static PageContent pageOf(const Design &design, const PrinterPage &paper);
    // The rows of the name list, or, without a list, one entry that changes nothing.
    // Nothing, said on standard error, when the list is not good.
    std::optional<QList<NameList::Entry>> entries(const Names &names);
    int messages() const { return m_messages; }

private:
    // The sheet of the design's printer settings. Without a print server (or with one that
    // does not answer) there are no printers: the built-in PDF printer's sheet, worked out
    // without Qt's printer support; with one, its printer is asked.
    std::optional<Sheet> exportSheet(const QString &designPath, CupsServerProbe::State server);

    int m_messages = 0;
};
