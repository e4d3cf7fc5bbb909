#pragma once

#include "core/render/FontSpec.h"

#include <QPointF>
#include <QString>

#include <memory>

class GlyphSink;
class QColor;
class QPainter;
class QTransform;
class ShapedFontCache;
struct GlyphPiece;
struct TextLayout;

// Measures and draws a text item's run, horizontal or vertical, the same way on screen, in
// the preview, in PDF and on paper: HarfBuzz shapes, Qt draws glyph runs (fonts embed in
// PDFs). Qt has no vertical layout of its own. Use it from the GUI thread.
class TextEngine
{
public:
    static TextEngine &instance();   // caches shaped fonts per (family, pixel size, bold, italic)

    // Advance along the run: upright glyphs by their vertical advance, sideways ones by their
    // horizontal advance; times the font's condensing.
    qreal textWidth(const FontSpec &font, const QString &text);
    // The font's cell height, ascent + descent: the column's thickness when rotated.
    qreal textHeight(const FontSpec &font);

    // Draws text in colour, in painter units.
    //  - not rotated: the text's top-left corner (top of the cell, start of the run) is at `at`.
    //  - rotated: the run goes down from at.y(); the column occupies x from at.x() - textHeight
    //    to at.x(), y from at.y() to at.y() + textWidth, the em box centred in its thickness.
    void drawText(QPainter &painter, const FontSpec &font, const QPointF &at, const QString &text, const QColor &color);
    // The same into any sink, in its user units.
    void drawText(GlyphSink &sink, const FontSpec &font, const QPointF &at, const QString &text, const QColor &color);

private:
    TextEngine();
    ~TextEngine();
    TextEngine(const TextEngine &) = delete;
    TextEngine &operator=(const TextEngine &) = delete;

    void drawPiece(GlyphSink &sink, const TextLayout &layout, const GlyphPiece &piece, const QTransform &toUser,
                   const QColor &color);
    // The shaped run, from the cache when shaped lately: a right-aligned run is measured and
    // then drawn, and a keystroke leaves most of an item's lines as they were. Valid until
    // the next call.
    const TextLayout &layout(const FontSpec &font, const QString &text);

    struct LayoutKey;
    struct LayoutCache;
    std::unique_ptr<ShapedFontCache> m_cache;
    std::unique_ptr<LayoutCache> m_layouts;
};
