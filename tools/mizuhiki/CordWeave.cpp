/*
 * Finds where the centre lines of cords cross, decides which cord is on top at each crossing, and
 * paints the result. Cords are added first, then woven, then painted; crossings refer to cords and
 * samples by index, so a cord added after weaving has none until weaving runs again. Painting lays
 * all cords down flat and then repairs the crossings one by one, using the over and under order
 * that weaving left in them.
 */
#include "CordWeave.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

std::optional<QPointF> intersect(QPointF p1, QPointF p2, QPointF q1, QPointF q2)
{
    const QPointF r = p2 - p1;
    const QPointF s = q2 - q1;
    const qreal denom = r.x() * s.y() - r.y() * s.x();
    if (std::abs(denom) < 1e-12)
        return std::nullopt;
    const QPointF qp = q1 - p1;
    const qreal t = (qp.x() * s.y() - qp.y() * s.x()) / denom;
    const qreal u = (qp.x() * r.y() - qp.y() * r.x()) / denom;
    // Half-open ranges make a crossing exactly on the joint of two stretches count for the later
    // one only, not twice.
    if (t < 0 || t >= 1 || u < 0 || u >= 1)
        return std::nullopt;
    return p1 + r * t;
}

QPainterPath polygonPath(const QPolygonF &polygon)
{
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

} // namespace

int CordWeave::addCord(const QPainterPath &centre, const QList<CordColour> &strands,
                       CordEnd start, CordEnd end)
{
    m_cords.append({CordPath(centre), strands, start, end});
    return int(m_cords.size()) - 1;
}

void CordWeave::findCrossings(int a, int b, QList<Crossing> &found) const
{
    // Every second sample is close enough to find where centre lines cross.
    constexpr int stride = 2;
    const CordPath &pa = m_cords.at(a).path;
    const CordPath &pb = m_cords.at(b).path;
    // A cord only meets itself again after going round a loop.
    const int apart = int(3 * bundleWidth(a) / pa.step());
    for (int i = 0; i + stride < pa.count(); i += stride) {
        const QPointF p1 = pa.point(i), p2 = pa.point(i + stride);
        // Starting beyond i for a cord against itself skips its own neighbouring stretches and
        // finds a self-crossing once, not again with i and j exchanged. A bundle 20 wide at step 1
        // starts 60 samples on.
        for (int j = (a == b ? i + apart : 0); j + stride < pb.count(); j += stride) {
            const auto at = intersect(p1, p2, pb.point(j), pb.point(j + stride));
            if (!at)
                continue;
            // Cord a is entered as the upper one only provisionally; weaving swaps the pair where
            // needed.
            found.append({a, i, b, j, *at});
        }
    }
}

void CordWeave::weave(bool firstOver)
{
    m_crossings.clear();
    for (int a = 0; a < m_cords.size(); ++a)
        for (int b = a; b < m_cords.size(); ++b)
            findCrossings(a, b, m_crossings);

    // Each crossing is met twice; walk the cords and alternate.
    struct Pass { int cord; int index; int crossing; bool first; };
    QList<Pass> passes;
    for (int c = 0; c < m_crossings.size(); ++c) {
        passes.append({m_crossings[c].overCord, m_crossings[c].overIndex, c, true});
        passes.append({m_crossings[c].underCord, m_crossings[c].underIndex, c, false});
    }
    // Sorting by cord and then by sample puts the passes in the order met when walking along each
    // cord.
    std::sort(passes.begin(), passes.end(), [](const Pass &x, const Pass &y) {
        return x.cord != y.cord ? x.cord < y.cord : x.index < y.index;
    });
    QList<int> firstGoesOver(m_crossings.size(), -1);
    bool over = firstOver;
    int cord = -1;
    for (const Pass &pass : passes) {
        if (pass.cord != cord) {
            cord = pass.cord;
            over = firstOver;
        }
        int &decided = firstGoesOver[pass.crossing];
        // The first visit settles a crossing and the second must accept it, continuing the
        // alternation from there. One cord meeting A, B, C, A, B, C and starting over goes over,
        // under, over, then under, over, under.
        if (decided < 0)
            decided = (pass.first == over) ? 1 : 0;
        const bool thisOver = (decided == 1) == pass.first;
        over = !thisOver;
    }
    for (int c = 0; c < m_crossings.size(); ++c) {
        if (firstGoesOver[c] == 0) {
            Crossing &x = m_crossings[c];
            std::swap(x.overCord, x.underCord);
            std::swap(x.overIndex, x.underIndex);
        }
    }
}

void CordWeave::paint(QPainter &painter) const
{
    for (const Cord &cord : m_cords)
        m_painter.paint(painter, cord.path, cord.strands, 0, -1, cord.start, cord.end);
    for (const Crossing &crossing : m_crossings)
        paintCrossing(painter, crossing);
}

void CordWeave::paintCrossing(QPainter &painter, const Crossing &crossing) const
{
    const Cord &over = m_cords.at(crossing.overCord);
    const Cord &under = m_cords.at(crossing.underCord);
    const qreal overWidth = bundleWidth(crossing.overCord);
    const qreal underWidth = bundleWidth(crossing.underCord);

    // The stretch of each cord that lies over the other; the shallower the crossing, the
    // longer it is.
    const QPointF no = over.path.normal(crossing.overIndex);
    const QPointF nu = under.path.normal(crossing.underIndex);
    // The cross product of unit normals is the sine of the angle between the cords; the floor
    // keeps near-parallel cords from giving an endless reach.
    const qreal sine = std::max(0.3, std::abs(no.x() * nu.y() - no.y() * nu.x()));
    // With both bundles 20 wide and step 1, a right angle gives 10 + 12 = 22 samples either way,
    // 30 degrees gives 32, and the floor of 0.3 gives 45.
    const int overReach = int((underWidth / 2 / sine + overWidth * 0.6) / over.path.step());
    const int underReach = int((overWidth / 2 / sine + underWidth * 0.6) / under.path.step());
    const int from = std::max(0, crossing.overIndex - overReach);
    const int to = std::min(over.path.count() - 1, crossing.overIndex + overReach);
    // Reaching well past the upper cord, so its shadow fades out rather than stops.
    const int shadowReach = underReach + int(overWidth / under.path.step());
    auto underArea = [&](qreal width) {
        return polygonPath(under.path.band(crossing.underIndex - shadowReach, crossing.underIndex + shadowReach, width));
    };

    // The shadow falls on the lower cord only, never on the paper.
    painter.save();
    // This call replaces the clip and the next narrows it. The band is half a pixel inside each
    // edge of the lower bundle, which keeps the shadow off its soft edges.
    painter.setClipPath(underArea(underWidth - 1));
    painter.setClipPath(polygonPath(over.path.band(from, to, overWidth * 2)), Qt::IntersectClip);
    m_painter.paintShadow(painter, over.path, int(over.strands.size()), from, to);
    painter.restore();

    // The upper cord is painted whole into a layer, then laid down where the lower cord
    // is: painting its strands straight onto the picture would blend them twice at the edges.
    const int margin = int(std::ceil(overWidth));
    // Whole-pixel bounds let the layer be drawn back without resampling, so the strands line up
    // with those already painted.
    const QRect bounds = over.path.band(from, to, overWidth).boundingRect().toAlignedRect()
                             .adjusted(-margin, -margin, margin, margin);
    QImage layer(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the layer is drawn from.
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::Antialiasing);
        lp.translate(-bounds.topLeft());
        const int pad = int(overWidth / over.path.step());
        // Painting a bundle width beyond the clipped stretch hides the layer's plain ends outside
        // the clip. Where the cord itself ends, its own end shape is used, matching the first
        // painting.
        const int first = std::max(0, from - pad);
        const int last = std::min(over.path.count() - 1, to + pad);
        m_painter.paint(lp, over.path, over.strands, first, last,
                        first == 0 ? over.start : CordEnd{},
                        last == over.path.count() - 1 ? over.end : CordEnd{});
    }
    painter.save();
    // Three pixels beyond each edge of the lower bundle, so the upper cord also covers that
    // bundle's rim and soft edge.
    painter.setClipPath(underArea(underWidth + 6));
    painter.setClipPath(polygonPath(over.path.band(from, to, overWidth + 4)), Qt::IntersectClip);
    painter.drawImage(bounds.topLeft(), layer);
    painter.restore();
}
