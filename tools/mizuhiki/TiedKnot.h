#pragma once

#include "CordColour.h"
#include "CordPainter.h"

#include <QPointF>

class QPainter;
class QPainterPath;

// 結びきり: the cords from the left and from the right are woven into one flat knot with a
// loop above and one below the band: the weave of an awaji knot closed into a round mat
// and opened at its left and right. Each cord crosses the knot and leaves it on the far
// side, over the other's band, as a short end cut at a slant.
class TiedKnot
{
public:
    TiedKnot(const CordPainter &painter, int strands) : m_painter(painter), m_strands(strands) {}

    // Paints the band across [left, right] at the height of centre, with the knot at centre.
    void paint(QPainter &painter, QPointF centre, qreal left, qreal right,
               const CordColour &leftColour, const CordColour &rightColour) const;

private:
    QPointF mat(qreal theta) const;
    QPointF matTangent(qreal theta, qreal direction) const;
    QPainterPath cord(QPointF centre, qreal bandEnd, qreal fromTheta, qreal toTheta,
                      QPointF cutDirection) const;

    CordPainter m_painter;
    int m_strands;
};
