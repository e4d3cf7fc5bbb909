/*
 * Turns a page described in card pixels into canvas calls in tenths of a millimetre. The whole
 * page and the single pieces shown on the card go through the same private helpers; for the card,
 * the painter is first mapped so that those tenths land on the piece's own pixels. The canvas
 * keeps its font settings between calls, so each text item sets them all again.
 */
#include "core/print/PageContent.h"

#include "core/card/Mizuhiki.h"
#include "core/base/Units.h"
#include "core/print/PageCanvas.h"
#include "core/render/EngineTextMetrics.h"

#include <QPainter>

void PageContent::draw(PageCanvas &canvas) const
{
    drawMizuhiki(canvas);
    for (const Item &item : backToFront) {
        if (item.kind == Item::Kind::Picture) {
            // Items in front of an unreadable picture are not drawn either; an unreadable mizuhiki
            // stops nothing.
            if (!drawPicture(canvas, item, ppi))
                return;
            continue;
        }
        drawText(canvas, item, ppi);
    }
}

void PageContent::drawMizuhiki(PageCanvas &canvas) const
{
    if (mizuhikiKind <= 0)
        return;
    // The band runs over the card's full width, whatever its own left edge. Both its top and
    // bottom move down one tenth, so its height stays the same.
    auto mm = [this](int pixels) { return Units::pixelsToTenths(pixels, ppi); };
    canvas.StretchRDrawPict(0, mm(cardWidth), mm(mizuhikiBand.top()) + 1,
                            mm(mizuhikiBand.top() + mizuhikiBand.height()) + 1, true,
                            Mizuhiki::resourceName(mizuhikiKind));
}

bool PageContent::drawPicture(PageCanvas &canvas, const Item &item, int ppi)
{
    auto mm = [ppi](int pixels) { return Units::pixelsToTenths(pixels, ppi); };
    // Left plus width, because QRect::right() is one pixel less. At 96 ppi an item at 96, 192
    // wide, runs from 254 to 762 tenths.
    const QRect &g = item.geometry;
    return canvas.StretchDrawPict(mm(g.left()), mm(g.left() + g.width()), mm(g.top()), mm(g.top() + g.height()), true,
                                  item.picturePath);
}

void PageContent::drawText(PageCanvas &canvas, const Item &item, int ppi)
{
    canvas.setFontStyle(item.bold, item.text.content.italic);
    canvas.setUprightRuns(item.measuredFont.uprightRuns);
    canvas.setCondensed(item.measuredFont.condensed);
    canvas.setFontName(item.fontName);
    canvas.setFontColor(item.fontColor);
    const EngineTextMetrics title(item.measuredFont.scaled(TextItemLayout::TitleScale));
    const EngineTextMetrics others(item.measuredFont.scaled(TextItemLayout::OthersScale));
    for (const PrintOp &op :
         PrintLayout::textItem(item.text, EngineTextMetrics(item.measuredFont), ppi, &title, &others)) {
        // Set before drawing, since the canvas measures right-aligned and vertical text at the
        // current size.
        canvas.setFontSize(item.fontSize * op.scale);
        switch (op.kind) {
        case PrintOp::OutLT: canvas.TextOutLT(op.x, op.y1, op.text); break;
        case PrintOp::OutRT: canvas.TextOutRT(op.x, op.y1, op.text); break;
        case PrintOp::TateL: canvas.TextRectTateL(op.x, op.y1, op.y2, op.text); break;
        case PrintOp::TateR: canvas.TextRectTateR(op.x, op.y1, op.y2, op.text); break;
        }
    }
}

namespace {

// Tenths of a millimetre from the card's corner onto a painter in an item's own pixels.
void mapCardToItem(QPainter &painter, const QRect &itemGeometry, int ppi)
{
    // The scale, though set last, applies to a point first: at 96 ppi with the item at 96, 254
    // tenths become card pixel 96, then item pixel 0.
    painter.translate(-itemGeometry.topLeft());
    const qreal pixelsPerTenth = ppi / 254.0;
    painter.scale(pixelsPerTenth, pixelsPerTenth);
}

// Draws through the card's device onto a painter in the pixels of a widget over `geometry`.
template<typename Draw>
void drawOnCardDevice(QPainter &painter, const QRect &geometry, int ppi, const QSize &cardSize,
                      CardPageDevice::ScaledCopy &kept, Draw draw)
{
    painter.save();
    mapCardToItem(painter, geometry, ppi);
    CardPageDevice device(painter, cardSize, kept);
    PageCanvas canvas(device);
    draw(canvas);
    painter.restore();
}

} // namespace

void PageContent::drawTextOnCard(QPainter &painter, const Item &item, int ppi)
{
    // Places the item by its text's geometry, not the item's own. Text needs no kept copy, so a
    // plain painter canvas will do.
    painter.save();
    mapCardToItem(painter, item.text.geometry, ppi);
    PageCanvas canvas(painter);
    drawText(canvas, item, ppi);
    painter.restore();
}

void PageContent::drawPictureOnCard(QPainter &painter, const Item &item, int ppi, const QSize &cardSize,
                                    CardPageDevice::ScaledCopy &kept)
{
    drawOnCardDevice(painter, item.geometry, ppi, cardSize, kept,
                     [&](PageCanvas &canvas) { drawPicture(canvas, item, ppi); });
}

void PageContent::drawMizuhikiOnCard(QPainter &painter, const QSize &cardSize, CardPageDevice::ScaledCopy &kept) const
{
    // The band is drawn in card coordinates, so its corner is passed as the origin to bring it to
    // the layer's top left.
    drawOnCardDevice(painter, mizuhikiBand, ppi, cardSize, kept, [this](PageCanvas &canvas) { drawMizuhiki(canvas); });
}
