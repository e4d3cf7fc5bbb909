/*
 * Turns one text item of the card into a list of print operations, placed in tenths while the
 * measuring is done in screen pixels. Plain text and a single name become one operation. Several
 * names are first measured together for the widest line and the pitch between lines, then each is
 * placed by its alignment, with one operation per character where it has to be spread. Nothing is
 * drawn here: the caller replays the list on its canvas.
 */
#include "print/PrintLayout.h"

#include "card/Units.h"
#include "render/TextItemLayout.h"
#include "render/TextItemMetrics.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace PrintLayout {

namespace {

struct Names {
    const PrintedTextItem &item;
    const TextItemMetrics &screen;
    int ppi;
    int mm(int pixels) const { return Units::pixelsToTenths(pixels, ppi); }
};

void spreadVertical(QList<PrintOp> &out, const Names &n, int x, int y1, int y2, const QString &line, int widest,
                    int italic)
{
    // An empty name adds no operation, but the caller still counts its column, so the other names
    // keep their places.
    const QStringList chars = TextItemLayout::characters(line);
    if (chars.isEmpty())
        return;
    // One character has no gap to widen and would make the divisor below zero, so it stays at the
    // start of the column.
    if (chars.size() == 1) {
        out.append({PrintOp::TateL, x, y1, y2, line});
        return;
    }
    const int gap = int((widest - italic - n.screen.textWidth(line)) / double(chars.size() - 1) + 0.5);
    int position = y1;
    for (const QString &c : chars) {
        const int width = n.screen.textWidth(c);
        out.append({PrintOp::TateL, x, position, position + n.mm(width) + italic, c});
        position += int(n.mm(gap + width) + italic / 3.0 + 0.5);
    }
}

void spreadHorizontal(QList<PrintOp> &out, const Names &n, int x, int y, const QString &line, int widest, int italic)
{
    const QStringList chars = TextItemLayout::characters(line);
    if (chars.isEmpty())
        return;
    if (chars.size() == 1) {
        out.append({PrintOp::OutLT, x, y, 0, line});
        return;
    }
    const int gap = int((widest - italic - n.screen.textWidth(line)) / double(chars.size() - 1) + 0.5);
    int position = x;
    for (const QString &c : chars) {
        out.append({PrintOp::OutLT, position, y, 0, c});
        // Gap and character width are both pixels and are added before the conversion, so the step
        // is rounded once instead of twice.
        position += int(italic / 3.0 + n.mm(gap + n.screen.textWidth(c)) + 0.5);
    }
}

} // namespace

QList<PrintOp> textItem(const PrintedTextItem &item, const TextItemMetrics &screen, int ppi)
{
    const Names n{item, screen, ppi};
    const QRect &g = item.geometry;
    const int x1 = n.mm(g.left());
    const int y1 = n.mm(g.top());
    const int length = n.mm(g.height()) + 1;
    QList<PrintOp> out;

    if (!item.namesItem) {
        if (item.vertical)
            out.append({PrintOp::TateL, x1, y1, y1 + length + 2, item.text});
        else
            out.append({PrintOp::OutLT, x1, y1, 0, item.text});
        return out;
    }

    const int count = int(item.names.size());
    if (count == 0)
        return out;
    // A single name is placed whole whatever its alignment. It must leave here because the pitch
    // below divides by count - 1.
    if (count == 1) {
        if (item.vertical)
            out.append({PrintOp::TateL, x1, y1, y1 + length, item.names.first()});
        else
            out.append({PrintOp::OutLT, x1, y1, 0, item.names.first()});
        return out;
    }

    const QString space = u" "_s;
    const int italic = item.italic ? screen.textHeight(space) / 2 : 0;
    int widest = 0;
    double heights = 0;
    for (const QString &line : item.names) {
        widest = std::max(widest, screen.textWidth(line));
        // An empty name is measured as a space, so it takes up a line's height like the others.
        heights += screen.textHeight(line.isEmpty() ? space : line);
    }
    const double across = item.vertical ? g.width() : g.height();
    // Average line size plus an equal share of the free room, which puts the last line against the
    // far edge. Three names of 20 pixels in 100 give 20 + 40 / 2 = 40, so they start at 0, 40 and
    // 80.
    const int pitch = n.mm(int(heights / count + (across - heights) / (count - 1)));

    if (item.vertical) {
        // From the last name at the left edge to the first, the rightmost column.
        for (int k = count; k >= 1; --k) {
            const QString &line = item.names.at(k - 1);
            // With three names, the third gets x1 and the first gets x1 + 2 * pitch.
            const int x = x1 + (count - k) * pitch;
            switch (item.alignment) {
            case ItemAlignment::Left: out.append({PrintOp::TateL, x, y1, y1 + length, line}); break;
            case ItemAlignment::Right: out.append({PrintOp::TateR, x, y1, y1 + length, line}); break;
            // Center spreads the characters over the length of the widest name; it does not move
            // the line to the middle.
            case ItemAlignment::Center: spreadVertical(out, n, x, y1, y1 + length, line, widest, italic); break;
            }
        }
    } else {
        for (int k = 1; k <= count; ++k) {
            const QString &line = item.names.at(k - 1);
            const int y = y1 + (k - 1) * pitch;
            switch (item.alignment) {
            case ItemAlignment::Left: out.append({PrintOp::OutLT, x1, y, 0, line}); break;
            // TextOutRT needs the right edge. QRect::right() is one pixel less than left + width,
            // so the sum is written out.
            case ItemAlignment::Right: out.append({PrintOp::OutRT, n.mm(g.left() + g.width()), y, 0, line}); break;
            case ItemAlignment::Center: spreadHorizontal(out, n, x1, y, line, widest, italic); break;
            }
        }
    }
    return out;
}

} // namespace PrintLayout
