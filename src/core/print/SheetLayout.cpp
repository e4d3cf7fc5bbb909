#include "core/print/SheetLayout.h"

#include "core/print/PageCanvas.h"

#include <QColor>

#include <cmath>

namespace {

// A printable area worked out from a printer's dots is a fraction of a tenth off: a noshi
// that fills it exactly still fits.
constexpr double FitTolerance = 0.5;

int fitting(double room, double size, double gap)
{
    if (size <= 0)
        return 0;
    return qMax(0, int(std::floor((room + gap + FitTolerance) / (size + gap))));
}

} // namespace

SheetLayout::SheetLayout(const QSizeF &sheet, const QRectF &printable, const QSizeF &noshi, int gapTenths)
    : FSheet(sheet)
    , FNoshi(noshi)
    , FGap(qMax(0, gapTenths))
{
    const QRectF area = printable.isEmpty() ? QRectF(QPointF(), sheet) : printable;
    FAcross = fitting(area.width(), noshi.width(), FGap);
    FDown = fitting(area.height(), noshi.height(), FGap);
    if (FAcross == 0 || FDown == 0) {
        FAcross = FDown = 0;
        return;
    }
    const QSizeF block(FAcross * noshi.width() + (FAcross - 1) * FGap, FDown * noshi.height() + (FDown - 1) * FGap);
    FOrigin = area.topLeft() + QPointF(area.width() - block.width(), area.height() - block.height()) / 2;
}

QRectF SheetLayout::cell(int index) const
{
    if (index < 0 || index >= perSheet())
        return {};
    const int column = index % FAcross;
    const int row = index / FAcross;
    return QRectF(FOrigin + QPointF(column * (FNoshi.width() + FGap), row * (FNoshi.height() + FGap)), FNoshi);
}

QList<QLineF> SheetLayout::cutMarks() const { return marksOf(perSheet()); }

QList<QLineF> SheetLayout::marksOf(int filled) const
{
    // Next to another printed noshi a mark may only reach the middle of the gap, where the
    // neighbour's own mark meets it; elsewhere it runs its full length, past the printable
    // area too: the page's clip cuts it there, not the layout.
    const auto printed = [this, filled](int column, int row) {
        return column >= 0 && column < FAcross && row >= 0 && row < FDown && row * FAcross + column < filled;
    };
    const double shared = FGap / 2 - CutMarkDistance;
    QList<QLineF> marks;
    for (int index = 0; index < filled; ++index) {
        const int column = index % FAcross;
        const int row = index / FAcross;
        const QRectF noshi = cell(index);
        for (const int side : {-1, 1}) {      // left, right
            for (const int end : {-1, 1}) {   // top, bottom
                const QPointF corner(side < 0 ? noshi.left() : noshi.right(), end < 0 ? noshi.top() : noshi.bottom());
                const auto add = [&](const QPointF &away, bool neighbour) {
                    const double length = neighbour ? qMin<double>(CutMarkLength, shared) : CutMarkLength;
                    if (length > 0)
                        marks.append(QLineF(corner + away * CutMarkDistance, corner + away * (CutMarkDistance + length)));
                };
                add(QPointF(side, 0), printed(column + side, row));
                add(QPointF(0, end), printed(column, row + end));
            }
        }
    }
    return marks;
}

void SheetLayout::draw(PageCanvas &canvas, int filled, const std::function<void(int, PageCanvas &)> &drawNoshi) const
{
    filled = qBound(0, filled, perSheet());
    for (int index = 0; index < filled; ++index) {
        const QRectF noshi = cell(index);
        canvas.save();
        canvas.clipTo(noshi);
        canvas.translate(noshi.topLeft());
        if (drawNoshi)
            drawNoshi(index, canvas);
        canvas.restore();
    }
    for (const QLineF &mark : marksOf(filled))
        canvas.Line(mark, CutMarkWidth, Qt::black);
}
