#include "print/PageDevice.h"

#include <QPainter>
#include <QSvgRenderer>

void PainterPageDevice::draw(const GlyphRun &run) { FGlyphs.draw(run); }

void PainterPageDevice::save() { FPainter.save(); }

void PainterPageDevice::restore() { FPainter.restore(); }

void PainterPageDevice::clipTo(const QRectF &rect) { FPainter.setClipRect(rect, Qt::IntersectClip); }

QSizeF PainterPageDevice::pixelsOver(const QRectF &rect) const
{
    return FPainter.deviceTransform().mapRect(rect).size();
}

void PainterPageDevice::drawImage(const QRectF &target, const QImage &image, const QString &)
{
    FPainter.drawImage(target, image);
}

void PainterPageDevice::drawSvg(const QByteArray &, QSvgRenderer &svg, const QRectF &target) { svg.render(&FPainter, target); }
