#include "core/print/PrintLayout.h"

#include "core/base/Units.h"
#include "core/render/TextItemLayout.h"
#include "core/render/TextItemMetrics.h"

using namespace Qt::StringLiterals;

namespace PrintLayout {

QList<PrintOp> textItem(const PrintedTextItem &printed, const TextItemMetrics &screen, int ppi,
                        const TextItemMetrics *title, const TextItemMetrics *others)
{
    const TextItemContent &item = printed.content;
    const auto mm = [ppi](int pixels) { return Units::pixelsToTenths(pixels, ppi); };
    const QRect &g = printed.geometry;
    const int x1 = mm(g.left());
    const int y1 = mm(g.top());
    const int length = mm(g.height()) + 1;
    QList<PrintOp> out;

    if (!item.namesItem) {
        if (item.vertical)
            out.append({PrintOp::TateL, x1, y1, y1 + length + 2, item.moji});
        else
            out.append({PrintOp::OutLT, x1, y1, 0, item.moji});
        return out;
    }

    const int count = int(item.names.size());
    if (count == 0)
        return out;
    if (count == 1) {
        if (item.vertical)
            out.append({PrintOp::TateL, x1, y1, y1 + length, item.names.first()});
        else
            out.append({PrintOp::OutLT, x1, y1, 0, item.names.first()});
        return out;
    }

    // Several names: placed where the card shows them, converted run by run, so card and
    // paper agree to the tenth of a millimetre whatever the alignment, slant or direction.
    const QList<QList<TextDraw>> lines = TextItemLayout::nameLines(item, screen, g.size(), title, others);
    const int lean = TextItemLayout::italicEndAllowance(item, screen);
    const QString space = u" "_s;

    // First name first, the rightmost column when vertical: the page is the same in any
    // order, and a PDF's text layer reads the names in the order they were drawn.
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QList<TextDraw> &runs = lines.at(index);
        const QString &name = item.names.at(index);
        // A title line stands from the start of its line, at its own size.
        const bool titleLine = item.titleLine && index == 0;
        const ItemAlignment alignment = titleLine ? ItemAlignment::Left : item.alignment;
        const TextItemMetrics &metrics = TextItemLayout::lineMetrics(item, index, screen, title, others);
        const double scale = TextItemLayout::lineScale(item, index, title, others);
        const bool spreadRuns = alignment == ItemAlignment::Center && runs.size() > 1;
        for (const TextDraw &run : runs) {
            if (item.vertical) {
                // The card gives the column's right edge; the page wants its left one.
                const int x = mm(g.left() + run.at.x() - metrics.textHeight(name.isEmpty() ? space : name));
                if (spreadRuns) {
                    const int y = mm(g.top() + run.at.y());
                    out.append({PrintOp::TateL, x, y, y + mm(metrics.textWidth(run.text) + lean), run.text, scale});
                } else if (alignment == ItemAlignment::Right) {
                    // Ends where the card's line ends; the page's font measures its own start.
                    const int end = mm(g.top() + run.at.y() + metrics.textWidth(run.text) + lean);
                    out.append({PrintOp::TateR, x, y1, end, run.text, scale});
                } else {
                    out.append({PrintOp::TateL, x, y1, y1 + length, run.text, scale});
                }
            } else {
                const int y = mm(g.top() + run.at.y());
                if (spreadRuns)
                    out.append({PrintOp::OutLT, mm(g.left() + run.at.x()), y, 0, run.text, scale});
                else if (alignment == ItemAlignment::Right)
                    out.append({PrintOp::OutRT, mm(g.left() + run.at.x() + metrics.textWidth(run.text)), y, 0, run.text,
                                scale});
                else
                    out.append({PrintOp::OutLT, x1, y, 0, run.text, scale});
            }
        }
    }
    return out;
}

} // namespace PrintLayout
