#include "core/print/PageDevice.h"

#include <QPainter>
#include <QSvgRenderer>

void PainterPageDevice::draw(const GlyphRun &run) { FGlyphs.draw(run); }

void PainterPageDevice::save() { FPainter.save(); }

void PainterPageDevice::restore() { FPainter.restore(); }

void PainterPageDevice::clipTo(const QRectF &rect) { FPainter.setClipRect(rect, Qt::IntersectClip); }

void PainterPageDevice::translate(const QPointF &offset) { FPainter.translate(offset); }

void PainterPageDevice::drawLine(const QLineF &line, double widthTenths, const QColor &color)
{
    // A pen of no width is Qt's one-pixel line; cairo would draw nothing.
    if (widthTenths <= 0)
        return;
    // Flat ends, as cairo's: a cut mark must stop where it is told, not half its width on.
    QPen pen(color, widthTenths);
    pen.setCapStyle(Qt::FlatCap);
    const QPen previous = FPainter.pen();
    FPainter.setPen(pen);
    FPainter.drawLine(line);
    FPainter.setPen(previous);
}

QSizeF PainterPageDevice::pixelsOver(const QRectF &rect) const
{
    return FPainter.deviceTransform().mapRect(rect).size();
}

void PainterPageDevice::drawImage(const QRectF &target, const QImage &image, const QString &)
{
    FPainter.drawImage(target, image);
}

void PainterPageDevice::drawSvg(const QByteArray &, QSvgRenderer &svg, const QRectF &target) { svg.render(&FPainter, target); }
