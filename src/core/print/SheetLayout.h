#pragma once

#include <QList>
#include <QLineF>
#include <QRectF>
#include <QSizeF>

#include <functional>

class PageCanvas;

// Several noshi of one size on a larger sheet, to be cut apart: as many as fit in the
// printer's printable area, across and then down, with a gap between them, the block centred
// in the printable area; thin cut marks outside every noshi.
class SheetLayout
{
public:
    static constexpr int DefaultGapTenths = 50;   // 5 mm
    static constexpr int CutMarkDistance = 10;    // tenths between a noshi's corner and its mark
    static constexpr int CutMarkLength = 30;      // tenths, at most
    static constexpr double CutMarkWidth = 1.0;   // tenths (0.1 mm line)

    SheetLayout() = default;
    // `sheet`: the sheet's size; `printable`: what the printer reaches, in tenths from the
    // sheet's corner (empty: the whole sheet); `noshi`: one noshi's paper; `gapTenths` >= 0.
    SheetLayout(const QSizeF &sheet, const QRectF &printable, const QSizeF &noshi, int gapTenths);

    int across() const { return m_across; }
    int down() const { return m_down; }
    int perSheet() const { return m_across * m_down; }  // 0 when not even one fits
    QSizeF sheet() const { return m_sheet; }
    // The index-th noshi (row after row), tenths from the sheet's corner; empty past the last.
    QRectF cell(int index) const;
    QList<QLineF> cutMarks() const;  // every mark, none touching any noshi

    // Draws one sheet: for each of the first `filled` cells (≤ perSheet()), `drawNoshi(cell, canvas)`
    // with the canvas's origin moved to that cell's corner and drawing cut to the cell, then
    // the cut marks of the filled cells in black.
    void draw(PageCanvas &canvas, int filled, const std::function<void(int cell, PageCanvas &)> &drawNoshi) const;

private:
    QList<QLineF> marksOf(int filled) const;

    QSizeF m_sheet;
    QSizeF m_noshi;
    QPointF m_origin;  // the first noshi's corner
    double m_gap = 0;
    int m_across = 0;
    int m_down = 0;
};
