/*
 * Paints a laid-out page on a PageCanvas that counts in tenths of a millimetre, while the page's
 * own geometry is in pixels at `ppi`. draw() puts down the mizuhiki band first and then the items
 * from back to front, so later ones cover earlier ones. drawTextOnCard reuses drawText to paint a
 * single item in pixels.
 */
#include "print/PrintedPage.h"

#include "card/Mizuhiki.h"
#include "base/Units.h"
#include "print/PageCanvas.h"
#include "render/EngineTextMetrics.h"

#include <QPainter>

void PrintedPage::draw(PageCanvas &canvas) const
{
    auto mm = [this](int pixels) { return Units::pixelsToTenths(pixels, ppi); };

    if (mizuhikiKind > 0) {
        canvas.StretchRDrawPict(0, mm(cardWidth), mm(mizuhikiBand.top()) + 1,
                                mm(mizuhikiBand.top() + mizuhikiBand.height()) + 1, true,
                                Mizuhiki::resourceName(mizuhikiKind));
    }

    for (const Item &item : backToFront) {
        if (item.kind == Item::Kind::Picture) {
            // The far edges are left + width, not QRect::right(), which is one less: left 10 and
            // width 100 end at 110, not 109.
            const QRect &g = item.geometry;
            // A false return ends the page: the items in front of this picture are not drawn.
            if (!canvas.StretchDrawPict(mm(g.left()), mm(g.left() + g.width()), mm(g.top()),
                                        mm(g.top() + g.height()), true, item.picturePath))
                return;
            continue;
        }
        drawText(canvas, item, ppi);
    }
}

void PrintedPage::drawText(PageCanvas &canvas, const Item &item, int ppi)
{
    canvas.setFontStyle(item.bold, item.text.content.italic);
    canvas.setUprightRuns(item.measuredFont.uprightRuns);
    canvas.setFontName(item.fontName);
    canvas.setFontColor(item.fontColor);
    const EngineTextMetrics title(item.measuredFont.scaled(TextItemLayout::TitleScale));
    for (const PrintOp &op : PrintLayout::textItem(item.text, EngineTextMetrics(item.measuredFont), ppi, &title)) {
        canvas.setFontSize(item.fontSize * op.scale);
        switch (op.kind) {
        case PrintOp::OutLT: canvas.TextOutLT(op.x, op.y1, op.text); break;
        case PrintOp::OutRT: canvas.TextOutRT(op.x, op.y1, op.text); break;
        case PrintOp::TateL: canvas.TextRectTateL(op.x, op.y1, op.y2, op.text); break;
        case PrintOp::TateR: canvas.TextRectTateR(op.x, op.y1, op.y2, op.text); break;
        }
    }
}

void PrintedPage::drawTextOnCard(QPainter &painter, const Item &item, int ppi)
{
    painter.save();
    painter.translate(-item.text.geometry.topLeft());
    // An inch is 254 tenths of a millimetre, so at 96 ppi a tenth is about 0.378 pixels. The
    // translate comes before the scale so that its offset counts in pixels.
    const qreal pixelsPerTenth = ppi / 254.0;
    painter.scale(pixelsPerTenth, pixelsPerTenth);
    PageCanvas canvas(painter);
    drawText(canvas, item, ppi);
    painter.restore();
}
