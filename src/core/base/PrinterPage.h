#pragma once

#include <QPageLayout>

// What the current printer reports about its sheet, in device pixels, as Windows' device
// caps name them. All zero when no printer is known.
struct PrinterPage {
    int dpiX = 0;          // LOGPIXELSX
    int dpiY = 0;          // LOGPIXELSY
    int paperWidth = 0;    // PHYSICALWIDTH
    int paperHeight = 0;   // PHYSICALHEIGHT
    int pageWidth = 0;     // HORZRES, the printable width
    int pageHeight = 0;    // VERTRES
    int leftOffset = 0;    // PHYSICALOFFSETX, printable area from the sheet's left edge
    int topOffset = 0;     // PHYSICALOFFSETY

    // What a printer reports of its sheet for a page layout at `dpi`: the sheet, and the
    // area it can reach (the layout's minimum margins, not Qt's default ones).
    static PrinterPage fromLayout(QPageLayout layout, int dpi);

    bool isValid() const { return dpiX > 0 && dpiY > 0 && paperWidth > 0 && paperHeight > 0; }
    friend bool operator==(const PrinterPage &, const PrinterPage &) = default;
};
