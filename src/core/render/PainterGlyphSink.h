#pragma once

#include "core/render/GlyphSink.h"

class QPainter;

// Glyph runs drawn with a QPainter, each under the painter's transform as it is at the call;
// the painter's pen and transform are left as they were.
class PainterGlyphSink : public GlyphSink
{
public:
    explicit PainterGlyphSink(QPainter &painter) : m_painter(painter) {}
    void draw(const GlyphRun &run) override;

private:
    QPainter &m_painter;
};
