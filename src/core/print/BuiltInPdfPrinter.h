#pragma once

#include "core/base/PrinterPage.h"
#include "core/print/PrinterPapers.h"

#include <QPageLayout>
#include <optional>

struct PrinterSettingsData;

// The printer Kazaru offers when the print server has none: it writes PDF files. Its page
// for stored printer settings is worked out here without Qt's printer support, exactly as
// the printer itself reports it, so that exporting a PDF need not load that support.
namespace BuiltInPdfPrinter {

QString name();  // "Kazaru PDF"
constexpr int Resolution = 1200;  // a high-resolution printer writing PDF

PrinterPapers catalogue(const QList<UserPaper> &userPapers);

struct Page {
    QPageLayout layout;  // the sheet, turned as printed; no margins
    PrinterPage page;
};
// Nothing, with the reason in *error, for a sheet no printer takes.
std::optional<Page> pageFor(const PrinterSettingsData &settings, const QList<UserPaper> &userPapers,
                            QString *error = nullptr);

} // namespace BuiltInPdfPrinter
