#include "BowKnot.h"

#include "CordPath.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QTransform>

namespace {

// The right half of the bow in units of the bundle width, centred on the knot; the left
// half is its mirror image.
QPainterPath rightBand(qreal right)
{
    QPainterPath path(QPointF(right, 0));
    path.lineTo(0.1, 0);
    return path;
}

QPainterPath rightLoop()
{
    QPainterPath path(QPointF(0.15, -0.25));
    path.cubicTo(1.3, -1.6, 3.6, -3.3, 5.2, -2.7);
    path.cubicTo(6.3, -2.3, 6.0, -1.1, 4.6, -0.75);
    path.cubicTo(3.2, -0.4, 1.4, -0.2, 0.15, 0.05);
    return path;
}

QPainterPath rightTail()
{
    QPainterPath path(QPointF(0.1, 0.2));
    path.cubicTo(1.2, 0.9, 2.0, 1.6, 2.6, 2.4);
    path.cubicTo(3.1, 3.1, 3.6, 3.6, 4.3, 3.95);
    return path;
}

QPainterPath wrap()
{
    QPainterPath path(QPointF(0, -0.95));
    path.cubicTo(0.04, -0.3, 0.04, 0.3, 0, 0.95);
    return path;
}

QPainterPath placed(const QPainterPath &units, QPointF centre, qreal unit, bool mirrored)
{
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.scale(mirrored ? -unit : unit, unit);
    return t.map(units);
}

} // namespace

void BowKnot::lay(QPainter &painter, const QPainterPath &centre, const QList<CordColour> &strands,
                  CordEnd start, CordEnd end, QPainterPath &laid) const
{
    const CordPath path(centre);
    const int n = int(strands.size());
    // The shadow falls on the cords already laid, never on the paper.
    if (!laid.isEmpty()) {
        painter.save();
        painter.setClipPath(laid);
        m_painter.paintShadow(painter, path, n, 0, path.count() - 1);
        painter.restore();
    }
    m_painter.paint(painter, path, strands, 0, -1, start, end);
    QPainterPathStroker stroker;
    stroker.setWidth(m_painter.bundleWidth(n));
    stroker.setCapStyle(Qt::FlatCap);
    laid = laid.united(stroker.createStroke(centre));
}

void BowKnot::paint(QPainter &painter, QPointF centre, qreal left, qreal right,
                    const CordColour &leftColour, const CordColour &rightColour) const
{
    const qreal w = m_painter.bundleWidth(m_strands);
    const QList<CordColour> light(m_strands, leftColour);
    const QList<CordColour> dark(m_strands, rightColour);
    const CordEnd cut{true, m_painter.strandWidth() * 0.6};

    QPainterPath laid;
    lay(painter, placed(rightBand((centre.x() - left) / w + 0.5), centre, w, true), light, {}, {}, laid);
    lay(painter, placed(rightBand((right - centre.x()) / w + 0.5), centre, w, false), dark, {}, {}, laid);
    lay(painter, placed(rightTail(), centre, w, true), light, {}, cut, laid);
    lay(painter, placed(rightTail(), centre, w, false), dark, {}, cut, laid);
    lay(painter, placed(rightLoop(), centre, w, true), light, {}, {}, laid);
    lay(painter, placed(rightLoop(), centre, w, false), dark, {}, {}, laid);

    // The wrap binding the middle: half of each colour. Going down, its normal points
    // left, so the strands are listed right to left.
    const QList<CordColour> strands = QList<CordColour>(4, rightColour) + QList<CordColour>(4, leftColour);
    const QPainterPath binding = placed(wrap(), centre, w, false);
    const CordEnd behind{false, 0, 0.12 * w};
    lay(painter, binding, strands, behind, behind, laid);

    // It turns away behind the knot at both ends.
    QPainterPath area;
    area.addPolygon(m_painter.outline(CordPath(binding), int(strands.size()), 0, -1, behind, behind));
    const QRectF box = binding.boundingRect();
    QLinearGradient shade(box.topLeft(), box.bottomLeft());
    shade.setColorAt(0.0, QColor(0, 0, 0, 120));
    shade.setColorAt(0.25, QColor(0, 0, 0, 0));
    shade.setColorAt(0.75, QColor(0, 0, 0, 0));
    shade.setColorAt(1.0, QColor(0, 0, 0, 120));
    painter.fillPath(area, shade);
}
