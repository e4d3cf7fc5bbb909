#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>

// A cord's centre line sampled at even steps along its length, with the unit normal at
// every sample. The strands of a bundle are drawn at fixed distances along the normal, so
// every piece of a cord taken later (to lay it over a crossing) lines up with the whole.
// The normal points to the right of the direction of travel (y grows downwards).
class CordPath
{
public:
    CordPath() = default;
    explicit CordPath(const QPainterPath &centre, qreal step = 1.0);

    int count() const { return int(m_points.size()); }
    qreal step() const { return m_step; }
    QPointF point(int i) const { return m_points.at(i); }
    QPointF normal(int i) const { return m_normals.at(i); }

    // The line at distance d from the centre between two samples. The extra shift moves
    // it further by shift * (normal . towards) at each sample: a highlight slides towards
    // the light as the cord turns.
    QPolygonF offset(int from, int to, qreal d, QPointF towards = {}, qreal shift = 0) const;
    // The band of the given width around the centre between two samples.
    QPolygonF band(int from, int to, qreal width) const;

private:
    QList<QPointF> m_points;
    QList<QPointF> m_normals;
    qreal m_step = 1.0;
};
