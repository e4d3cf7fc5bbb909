#pragma once

#include "core/base/UprightRuns.h"

#include <QColor>
#include <QLineF>
#include <QPointF>
#include <QRect>
#include <QString>

#include <memory>

class PageDevice;
class QPageLayout;
class QPainter;
struct PrinterPage;

// The print engine's drawing operations on one page, in tenths of a millimetre from the
// top-left corner of the sheet. The same calls draw the preview, a PDF and the printer's
// page, through the same text engine as the card.
class PageCanvas
{
public:
    // `painter` must already map tenths of a millimetre to its device.
    explicit PageCanvas(QPainter &painter);
    explicit PageCanvas(PageDevice &device);
    ~PageCanvas();

    void setFontName(const QString &faceName) { m_faceName = faceName; }
    void setFontSize(double points);
    void setFontStyle(bool bold, bool italic);
    // 縦中横 in vertical text: one or two digits upright in one cell.
    void setUprightRuns(UprightRuns runs) { m_uprightRuns = runs; }
    void setFontColor(const QColor &color) { m_color = color; }
    // Text narrower along its run (平体, 長体): 1 is the font's own.
    void setCondensed(qreal condensed) { m_condensed = condensed; }
    int fontHeight() const { return m_height; }  // em height in tenths

    void TextOutLT(int x, int y, const QString &text);
    void TextOutRT(int x, int y, const QString &text);
    void TextRectTateL(int x, int y1, int y2, const QString &text);
    void TextRectTateR(int x, int y1, int y2, const QString &text);
    // Stretches a built-in mizuhiki picture (found by name, whatever its case) or a picture
    // file over the rectangle. False when the picture cannot be read.
    bool StretchRDrawPict(int x1, int x2, int y1, int y2, bool fit, const QString &resourceName);
    bool StretchDrawPict(int x1, int x2, int y1, int y2, bool fit, const QString &filePath);

    // Passed straight to the device: a sheet of several noshi draws each moved and cut to
    // its own place, then the marks to cut along.
    void save();
    void restore();
    void clipTo(const QRectF &rect);
    void translate(const QPointF &offset);
    void Line(const QLineF &line, double widthTenths, const QColor &color);

    // Sets `painter` up for a sheet printed at `dotsPerInch`: tenths of a millimetre from the
    // sheet's corner, clipped to `printable` (when not empty), and the page moved by
    // `offset` under the clip, which stays where the printer can reach.
    static void mapToSheet(QPainter &painter, int dotsPerInch, const QRectF &printable, const QPoint &offset);
    // The printable area of the printer's paper, in tenths from the sheet's corner; empty
    // when no printer is known.
    static QRectF printableArea(const PrinterPage &page);
    // The whole sheet of a page layout, turned as the layout is, in tenths.
    static QSizeF sheetSize(const QPageLayout &layout);

    // Where a built-in picture lives, by the name the page asks for.
    static QString resourcePath(const QString &resourceName);

private:
    struct FontSpec font(bool rotated) const;
    bool drawPicture(const QString &path, const QRect &target, bool fit);

    std::unique_ptr<PageDevice> m_ownDevice;
    PageDevice *m_device;
    QString m_faceName;
    int m_height = 39;
    bool m_bold = false;
    UprightRuns m_uprightRuns;
    bool m_italic = false;
    qreal m_condensed = 1;
    QColor m_color = Qt::black;
};
