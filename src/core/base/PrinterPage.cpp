/*
 * Turns a page layout into whole device pixels, using one resolution for both axes.
 */
#include "core/base/PrinterPage.h"

#include <QRect>

PrinterPage PrinterPage::fromLayout(QPageLayout layout, int dpi)
{
    layout.setMinimumMargins(layout.minimumMargins());
    layout.setMargins(layout.minimumMargins());
    const QRect sheet = layout.fullRectPixels(dpi);
    const QRect printable = layout.paintRectPixels(dpi);
    PrinterPage page;
    page.dpiX = dpi;
    page.dpiY = dpi;
    page.paperWidth = sheet.width();
    page.paperHeight = sheet.height();
    page.pageWidth = printable.width();
    page.pageHeight = printable.height();
    // The full rectangle starts at (0, 0), so the printable area's corner is itself the offset
    // from the sheet's edge.
    page.leftOffset = printable.left();
    page.topOffset = printable.top();
    return page;
}
