#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <optional>

class PrinterPapers;
struct PrinterSettingsData;

// What stored printer settings choose on one printer: the paper among the printer's papers,
// the orientation, the paper source and the resolution. Worked out apart from Qt's printer,
// so that the built-in PDF printer's page needs no printer support at all.
struct StoredPrinterChoice {
    std::optional<QPageSize> pageSize;  // nothing: the printer keeps its paper
    QString userPaper;                  // the user paper chosen by name, when one is
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int paperSource = 0;                // QPrinter::PaperSource
    int resolution = 0;                 // dots per inch; 0: the printer's own

    // The printer's own device settings apply when they name `printerName`; otherwise the
    // values any printer understands (paper by name or number, orientation, source).
    static StoredPrinterChoice of(const PrinterSettingsData &data, const PrinterPapers &papers,
                                  const QString &printerName);
};
