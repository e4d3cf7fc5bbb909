#pragma once

#include "CordPainter.h"
#include "CordPath.h"

#include <QList>
#include <QPointF>

class QPainter;
class QPainterPath;

// Cords woven into a knot: finds where they cross and makes each cord pass over and under
// in turn, as a tied knot does. Painting lays every cord down, then paints the upper cord
// again at each crossing (with its shadow on the lower one).
class CordWeave
{
public:
    struct Cord
    {
        CordPath path;
        QList<CordColour> strands;
        CordEnd start;
        CordEnd end;
    };
    struct Crossing
    {
        int overCord = 0;
        int overIndex = 0;
        int underCord = 0;
        int underIndex = 0;
        QPointF at;
    };

    explicit CordWeave(const CordPainter &painter) : m_painter(painter) {}

    int addCord(const QPainterPath &centre, const QList<CordColour> &strands,
                CordEnd start = {}, CordEnd end = {});
    const QList<Cord> &cords() const { return m_cords; }

    // Finds the crossings and alternates over and under along the cords, in the order they
    // were added; the first crossing met goes over when firstOver is set.
    void weave(bool firstOver = true);
    const QList<Crossing> &crossings() const { return m_crossings; }

    void paint(QPainter &painter) const;

private:
    void findCrossings(int a, int b, QList<Crossing> &found) const;
    void paintCrossing(QPainter &painter, const Crossing &crossing) const;
    qreal bundleWidth(int cord) const { return m_painter.bundleWidth(int(m_cords.at(cord).strands.size())); }

    CordPainter m_painter;
    QList<Cord> m_cords;
    QList<Crossing> m_crossings;
};
