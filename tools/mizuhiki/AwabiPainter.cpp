#include "AwabiPainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>

namespace {

// The design stands upright about 200 units tall; it is tilted when painted.
constexpr qreal kTilt = 12;

// The outline of the packet: a slanted mouth at the top, tapering to a point.
const QPointF kTopLeft(-24, -86), kTopRight(26, -99), kRightShoulder(31, -46), kRightHip(19, 58);
const QPointF kTip(1, 100), kLeftHip(-17, 60), kLeftShoulder(-30, -38);
// The opening between the two front flaps, where the red lining shows.
const QPointF kMouthLeft(-11, -89.4), kMouthRight(14, -95.9), kMouthBottom(1.5, 26);

QPainterPath closed(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

QPainterPath packet()
{
    return closed({kTopLeft, kTopRight, kRightShoulder, kRightHip, kTip, kLeftHip, kLeftShoulder});
}

QPainterPath strip()
{
    return closed({{-1.5, -106}, {6.5, -108.5}, {5, 0}, {2, 10}, {-0.6, 0}});
}

} // namespace

void AwabiPainter::paint(QPainter &painter, const QRectF &box)
{
    QTransform tilt;
    tilt.rotate(kTilt);
    const QRectF extent = tilt.map(packet().united(strip())).boundingRect();
    const qreal scale = std::min(box.width() / extent.width(), box.height() / extent.height()) * 0.94;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.center());
    painter.scale(scale, scale);
    painter.translate(-extent.center());
    painter.rotate(kTilt);

    // Lines never thinner than about a pixel, or the small bitmaps lose their outline.
    const qreal line = std::max(1.2, 1.0 / scale);
    const QColor ink(0x45, 0x32, 0x2c);
    const QPen outline(ink, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    // The red lining, seen through the mouth between the flaps.
    QLinearGradient lining(QPointF(0, -95), QPointF(0, 26));
    lining.setColorAt(0, QColor(0xd8, 0x20, 0x3a));
    lining.setColorAt(1, QColor(0xb4, 0x0e, 0x28));
    painter.setPen(outline);
    painter.setBrush(lining);
    painter.drawPath(packet());

    QLinearGradient yellow(QPointF(-1.5, 0), QPointF(7, 0));
    yellow.setColorAt(0, QColor(0xe4, 0xa8, 0x14));
    yellow.setColorAt(0.45, QColor(0xfa, 0xd8, 0x50));
    yellow.setColorAt(1, QColor(0xdc, 0x9c, 0x0c));
    painter.setPen(QPen(QColor(0x96, 0x62, 0x06), line * 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(yellow);
    painter.drawPath(strip());
    // The grain of the stretched abalone.
    painter.setPen(QPen(QColor(0xc0, 0x84, 0x10), line * 0.45));
    painter.drawLine(QPointF(1.4, -104), QPointF(1.6, 2));
    painter.drawLine(QPointF(4.1, -105), QPointF(3.5, 1));

    // The two white flaps folded over the front, the one away from the light a little
    // greyer; each has its outer corner turned down, showing the red back.
    const QPainterPath leftFlap = closed({kTopLeft, kMouthLeft, kMouthBottom, kTip, kLeftHip, kLeftShoulder});
    const QPainterPath rightFlap = closed({kMouthRight, kTopRight, kRightShoulder, kRightHip, kTip, kMouthBottom});
    QLinearGradient shaded(QPointF(0, 0), QPointF(30, 0));
    shaded.setColorAt(0, QColor(0xfa, 0xf8, 0xf6));
    shaded.setColorAt(1, QColor(0xe8, 0xe4, 0xe2));
    const struct { QPainterPath flap; QBrush paper; QPointF corner, alongTop, alongSide; } flaps[] = {
        {rightFlap, shaded, kTopRight, kMouthRight, kRightShoulder},
        {leftFlap, QBrush(Qt::white), kTopLeft, kMouthLeft, kLeftShoulder},
    };
    for (const auto &f : flaps) {
        painter.setPen(outline);
        painter.setBrush(f.paper);
        painter.drawPath(f.flap);

        const QPointF top = f.corner + (f.alongTop - f.corner) * 0.5;
        const QPointF side = f.corner + (f.alongSide - f.corner) * 0.3;
        painter.setBrush(lining);
        painter.drawPath(closed({f.corner, top, side}));
    }
    painter.restore();
}
