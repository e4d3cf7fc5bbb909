/*
 * Turns stored settings into a choice for one printer. Device settings that decode and carry
 * exactly this printer's name decide alone; otherwise the general fields do, and resolution stays
 * 0. A paper that cannot be matched is no failure: pageSize may stay unset while the other values
 * are still filled in.
 */
#include "core/print/StoredPrinterChoice.h"

#include "core/print/PrinterPapers.h"
#include "core/print/PrinterSettingsFile.h"

#include <QSizeF>

namespace {

QPageLayout::Orientation orientationOf(int stored)
{
    // Any value other than 1, even an unknown one, gives portrait.
    return stored == 1 ? QPageLayout::Landscape : QPageLayout::Portrait;
}

void choosePaper(StoredPrinterChoice &choice, const PrinterPapers::Paper &paper)
{
    choice.pageSize = paper.size;
    choice.userPaper = paper.user ? paper.name : QString();
}

} // namespace

StoredPrinterChoice StoredPrinterChoice::of(const PrinterSettingsData &data, const PrinterPapers &papers,
                                            const QString &printerName)
{
    StoredPrinterChoice choice;
    const std::optional<DeviceSettings> device = DeviceSettings::fromBytes(data.deviceSettings);
    if (device && device->printerName == printerName) {
        const PrinterPapers::Paper *paper = papers.find(device->paperName);
        // The name goes first; the key is tried only when no paper has that name.
        if (!paper)
            paper = papers.findPrinterPaper(device->paperKey);
        // With neither match, the stored size serves if custom sizes are taken: 100000 by 148000
        // microns becomes 100 by 148 mm, and userPaper stays empty.
        if (paper) {
            choosePaper(choice, *paper);
        } else if (papers.takesCustomSizes()) {
            // A size the printer no longer lists by that name, such as a deleted user paper.
            choice.pageSize = QPageSize(QSizeF(device->widthMicrons / 1000.0, device->heightMicrons / 1000.0),
                                        QPageSize::Millimeter, device->paperName, QPageSize::ExactMatch);
        }
        choice.orientation = orientationOf(device->orientation);
        choice.paperSource = device->paperSource;
        choice.resolution = device->resolution;
        return choice;
    }
    // The stored name counts only under the user paper number; with any other number it is
    // ignored.
    const PrinterPapers::Paper *paper = data.paperNumber == PrinterSettingsData::UserPaperNumber ? papers.find(data.paperName)
                                                                              : papers.findByNumber(data.paperNumber);
    if (paper)
        choosePaper(choice, *paper);
    choice.orientation = orientationOf(data.orientation);
    choice.paperSource = data.paperSource;
    return choice;
}
