/*
 * Draws a glyph run by borrowing the painter's pen and transform for one call.
 */
#include "core/render/PainterGlyphSink.h"

#include "core/render/ShapedFont.h"

#include <QGlyphRun>
#include <QPainter>

void PainterGlyphSink::draw(const GlyphRun &run)
{
    QGlyphRun glyphs;
    glyphs.setRawFont(run.font->rawFont());
    glyphs.setGlyphIndexes(run.glyphs);
    glyphs.setPositions(run.positions);
    const QTransform world = m_painter.worldTransform();
    const QPen pen = m_painter.pen();
    m_painter.setPen(run.color);
    // Qt applies the left factor first: glyph frame to user units, then the painter's transform.
    m_painter.setWorldTransform(run.toUser * world);
    m_painter.drawGlyphRun(QPointF(), glyphs);
    m_painter.setWorldTransform(world);
    m_painter.setPen(pen);
}
