#include "RedBand.h"

#include <QPainter>

#include <cmath>

void RedBand::paint(QPainter &painter, QPointF centre, qreal left, qreal right, qreal height)
{
    const QColor red(0xc4, 0x12, 0x2e);
    const QColor deep(0xa8, 0x0c, 0x24);
    const qreal top = centre.y() - height / 2;
    const qreal rule = height * 0.09;
    const qreal gap = height * 0.08;

    painter.save();
    painter.setPen(Qt::NoPen);
    painter.fillRect(QRectF(left, top, right - left, rule), red);
    painter.fillRect(QRectF(left, top + height - rule, right - left, rule), red);

    // The hatching: a deep red ground with brighter strokes, so it reads as one band
    // from afar and shows its grain close up.
    const QRectF inner(left, top + rule + gap, right - left, height - 2 * (rule + gap));
    painter.fillRect(inner, deep);
    const qreal pitch = 4;
    for (qreal x = left; x < right; x += pitch)
        painter.fillRect(QRectF(x, inner.top(), pitch * 0.5, inner.height()), red);
    painter.restore();
}
