#include "TiedKnot.h"

#include "CordWeave.h"

#include <QPainterPath>

#include <cmath>

namespace {

// The mat in units of the bundle width: three leads going round four times up and down.
constexpr qreal kRadius = 2.75;
constexpr qreal kWave = 1.6;
constexpr qreal kStretchX = 1.18;
constexpr qreal kStretchY = 1.0;
// How far from the left and right peaks the bands join and the ends leave.
constexpr qreal kJoin = 0.33;
constexpr qreal kThetaStep = 0.002;

QPointF unit(QPointF v)
{
    const qreal len = std::hypot(v.x(), v.y());
    return len > 0 ? v / len : QPointF(1, 0);
}

} // namespace

QPointF TiedKnot::mat(qreal theta) const
{
    const qreal unitWidth = m_painter.bundleWidth(m_strands);
    const qreal r = (kRadius + kWave * std::cos(4 * theta / 3)) * unitWidth;
    return {kStretchX * r * std::cos(theta), -kStretchY * r * std::sin(theta)};
}

QPointF TiedKnot::matTangent(qreal theta, qreal direction) const
{
    return unit((mat(theta + direction * 1e-4) - mat(theta)));
}

QPainterPath TiedKnot::cord(QPointF centre, qreal bandEnd, qreal fromTheta, qreal toTheta,
                            QPointF cutDirection) const
{
    const qreal w = m_painter.bundleWidth(m_strands);
    const qreal direction = toTheta > fromTheta ? 1 : -1;
    const QPointF join = centre + mat(fromTheta);
    const QPointF joinTangent = matTangent(fromTheta, direction);
    const qreal side = join.x() < centre.x() ? -1 : 1;

    // The band runs straight, then bends into the knot.
    QPainterPath path(QPointF(bandEnd, centre.y()));
    const QPointF bend(join.x() + side * 2.4 * w, centre.y());
    path.lineTo(bend);
    path.cubicTo(bend - QPointF(side * 1.3 * w, 0), join - joinTangent * 1.1 * w, join);

    const int steps = int(std::abs(toTheta - fromTheta) / kThetaStep);
    for (int i = 1; i <= steps; ++i)
        path.lineTo(centre + mat(fromTheta + (toTheta - fromTheta) * i / steps));

    // The end carries on a little, then turns outwards and is cut.
    const QPointF leave = centre + mat(toTheta);
    const QPointF leaveTangent = matTangent(toTheta, direction);
    const QPointF cut = leave + leaveTangent * 0.5 * w + cutDirection * 3.6 * w;
    path.cubicTo(leave + leaveTangent * 0.6 * w, cut - cutDirection * 1.8 * w, cut);
    return path;
}

void TiedKnot::paint(QPainter &painter, QPointF centre, qreal left, qreal right,
                     const CordColour &leftColour, const CordColour &rightColour) const
{
    const qreal pi = M_PI;
    CordWeave weave(m_painter);
    const QList<CordColour> light(m_strands, leftColour);
    const QList<CordColour> dark(m_strands, rightColour);
    const CordEnd cut{true, m_painter.strandWidth() * 0.55};
    // From the left band round to the right peak, ending down and to the right; the right
    // cord is the same turned half round.
    weave.addCord(cord(centre, left, 3 * pi - kJoin, kJoin, unit(QPointF(1, 0.95))), light, {}, cut);
    weave.addCord(cord(centre, right, 6 * pi - kJoin, 3 * pi + kJoin, unit(QPointF(-1, -0.95))), dark, {}, cut);
    // Starting under makes the cut ends lie over the bands, where they show.
    weave.weave(false);
    weave.paint(painter);
}
