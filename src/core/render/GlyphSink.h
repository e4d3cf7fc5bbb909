#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <QTransform>

class ShapedFont;

// A run of glyphs of one font, placed: what the text engine hands to whatever draws it.
struct GlyphRun {
    const ShapedFont *font = nullptr;
    QList<quint32> glyphs;
    QList<QPointF> positions;  // in the glyphs' own frame
    QTransform toUser;         // the glyphs' frame to the drawing's user units
    QColor color;
    // What the glyphs spell and, per glyph, where its characters start in it. Empty for
    // the extra strokes of a faked bold: the text is there once.
    QString text;
    QList<qsizetype> clusters;
    qsizetype textEnd = 0;  // where the run's last characters end in text
};

// Where the text engine draws: a QPainter (screen, preview, Qt's printer), or a page
// writer that keeps the text's characters with its glyphs.
class GlyphSink
{
public:
    virtual ~GlyphSink() = default;
    virtual void draw(const GlyphRun &run) = 0;
};
