/*
 * Turns a painter path into evenly spaced points with normals, so that an index stands for a
 * distance along the cord. The constructor flattens, resamples and then derives the normals;
 * offset lines and bands are built from those two lists. A path with fewer than two distinct
 * points stays empty and yields empty lines.
 */
#include "CordPath.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

qreal distance(QPointF a, QPointF b)
{
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

// Flattens the curves finely: the path is scaled up before Qt flattens it.
QList<QPointF> flatten(const QPainterPath &path)
{
    constexpr qreal fine = 8;
    QList<QPointF> points;
    const auto polygons = path.toSubpathPolygons(QTransform::fromScale(fine, fine));
    for (const QPolygonF &polygon : polygons) {
        for (const QPointF &p : polygon) {
            const QPointF q = p / fine;
            // Dropping repeated points keeps segments from having zero length, which the
            // resampling divides by.
            if (points.isEmpty() || distance(points.last(), q) > 1e-6)
                points.append(q);
        }
    }
    return points;
}

} // namespace

CordPath::CordPath(const QPainterPath &centre, qreal step)
    : m_step(step)
{
    const QList<QPointF> fine = flatten(centre);
    if (fine.size() < 2)
        return;

    // Resample at even arc length.
    m_points.append(fine.first());
    // Length covered since the last sample. With step 1 and two segments of 2.5, the first gives
    // samples at 1 and 2 and carries 0.5, so the second starts 0.5 in, at length 3.
    qreal carried = 0;
    for (int i = 1; i < fine.size(); ++i) {
        const QPointF a = fine.at(i - 1);
        const QPointF b = fine.at(i);
        const qreal segment = distance(a, b);
        qreal along = step - carried;
        while (along <= segment) {
            m_points.append(a + (b - a) * (along / segment));
            along += step;
        }
        carried = segment - (along - step);
    }
    // Keeps the true end of the cord, so the last interval can be shorter than a step.
    if (distance(m_points.last(), fine.last()) > step * 0.25)
        m_points.append(fine.last());

    // Normals from a centred difference a few samples wide, which smooths the kinks that
    // flattening leaves.
    const int n = count();
    const int reach = std::max(1, int(std::lround(2.0 / step)));
    m_normals.resize(n);
    for (int i = 0; i < n; ++i) {
        const QPointF d = m_points.at(std::min(n - 1, i + reach)) - m_points.at(std::max(0, i - reach));
        const qreal len = std::hypot(d.x(), d.y());
        // A quarter turn of the direction: travelling right, (1, 0), gives (0, 1), which is down.
        // Where the samples coincide there is no direction, hence the fixed fallback.
        m_normals[i] = len > 0 ? QPointF(-d.y() / len, d.x() / len) : QPointF(0, 1);
    }
}

QPolygonF CordPath::offset(int from, int to, qreal d, QPointF towards, qreal shift) const
{
    // Clamping lets callers pass a crossing's index plus or minus some reach without checking for
    // the cord's ends.
    from = std::max(from, 0);
    to = std::min(to, count() - 1);
    QPolygonF line;
    line.reserve(std::max(0, to - from + 1));
    for (int i = from; i <= to; ++i) {
        const QPointF n = m_normals.at(i);
        const qreal dot = n.x() * towards.x() + n.y() * towards.y();
        line.append(m_points.at(i) + n * (d + shift * dot));
    }
    return line;
}

QPolygonF CordPath::band(int from, int to, qreal width) const
{
    QPolygonF area = offset(from, to, -width / 2);
    const QPolygonF other = offset(from, to, width / 2);
    // The second edge is added backwards so the outline runs round the band instead of crossing
    // itself.
    for (auto it = other.crbegin(); it != other.crend(); ++it)
        area.append(*it);
    return area;
}
