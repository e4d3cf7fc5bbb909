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
    : m_sheet(sheet)
    , m_noshi(noshi)
    , m_gap(qMax(0, gapTenths))
{
    const QRectF area = printable.isEmpty() ? QRectF(QPointF(), sheet) : printable;
    m_across = fitting(area.width(), noshi.width(), m_gap);
    m_down = fitting(area.height(), noshi.height(), m_gap);
    if (m_across == 0 || m_down == 0) {
        m_across = m_down = 0;
        return;
    }
    const QSizeF block(m_across * noshi.width() + (m_across - 1) * m_gap, m_down * noshi.height() + (m_down - 1) * m_gap);
    m_origin = area.topLeft() + QPointF(area.width() - block.width(), area.height() - block.height()) / 2;
}

QRectF SheetLayout::cell(int index) const
{
    if (index < 0 || index >= perSheet())
        return {};
    const int column = index % m_across;
    const int row = index / m_across;
    return QRectF(m_origin + QPointF(column * (m_noshi.width() + m_gap), row * (m_noshi.height() + m_gap)), m_noshi);
}

QList<QLineF> SheetLayout::cutMarks() const { return marksOf(perSheet()); }

QList<QLineF> SheetLayout::marksOf(int filled) const
{
    // Next to another printed noshi a mark may only reach the middle of the gap, where the
    // neighbour's own mark meets it; elsewhere it runs its full length, past the printable
    // area too: the page's clip cuts it there, not the layout.
    const auto printed = [this, filled](int column, int row) {
        return column >= 0 && column < m_across && row >= 0 && row < m_down && row * m_across + column < filled;
    };
    const double shared = m_gap / 2 - CutMarkDistance;
    QList<QLineF> marks;
    for (int index = 0; index < filled; ++index) {
        const int column = index % m_across;
        const int row = index / m_across;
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
