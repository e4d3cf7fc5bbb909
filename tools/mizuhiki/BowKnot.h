#pragma once

#include "CordColour.h"
#include "CordPainter.h"

#include <QList>
#include <QPainterPath>
#include <QPointF>

class QPainter;

// 蝶結び: the bow. Each side's cord comes along the band into the knot and leaves it as a
// loop sweeping up and out and a tail hanging down and out; a short wrap binds the middle.
// The left side is the light colour, the right side the dark one.
class BowKnot
{
public:
    BowKnot(const CordPainter &painter, int strands) : m_painter(painter), m_strands(strands) {}

    void paint(QPainter &painter, QPointF centre, qreal left, qreal right,
               const CordColour &leftColour, const CordColour &rightColour) const;

private:
    // Paints one piece of cord over those already laid, shadowing them, and adds it to them.
    void lay(QPainter &painter, const QPainterPath &centre, const QList<CordColour> &strands,
             CordEnd start, CordEnd end, QPainterPath &laid) const;

    CordPainter m_painter;
    int m_strands;
};
