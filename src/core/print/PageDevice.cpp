#include "core/print/PageDevice.h"

#include <QPainter>
#include <QSvgRenderer>

void PainterPageDevice::draw(const GlyphRun &run) { m_glyphs.draw(run); }

void PainterPageDevice::save() { m_painter.save(); }

void PainterPageDevice::restore() { m_painter.restore(); }

void PainterPageDevice::clipTo(const QRectF &rect) { m_painter.setClipRect(rect, Qt::IntersectClip); }

void PainterPageDevice::translate(const QPointF &offset) { m_painter.translate(offset); }

void PainterPageDevice::drawLine(const QLineF &line, double widthTenths, const QColor &color)
{
    // A pen of no width is Qt's one-pixel line; cairo would draw nothing.
    if (widthTenths <= 0)
        return;
    // Flat ends, as cairo's: a cut mark must stop where it is told, not half its width on.
    QPen pen(color, widthTenths);
    pen.setCapStyle(Qt::FlatCap);
    const QPen previous = m_painter.pen();
    m_painter.setPen(pen);
    m_painter.drawLine(line);
    m_painter.setPen(previous);
}

QSizeF PainterPageDevice::pixelsOver(const QRectF &rect) const
{
    return m_painter.deviceTransform().mapRect(rect).size();
}

void PainterPageDevice::drawImage(const QRectF &target, const QImage &image, const QString &)
{
    m_painter.drawImage(target, image);
}

void PainterPageDevice::drawSvg(const QByteArray &, QSvgRenderer &svg, const QRectF &target) { svg.render(&m_painter, target); }
