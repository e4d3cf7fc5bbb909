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
    const QTransform world = FPainter.worldTransform();
    const QPen pen = FPainter.pen();
    FPainter.setPen(run.color);
    FPainter.setWorldTransform(run.toUser * world);
    FPainter.drawGlyphRun(QPointF(), glyphs);
    FPainter.setWorldTransform(world);
    FPainter.setPen(pen);
}
