#include "render/TextEngine.h"

#include "render/ShapedFont.h"
#include "render/ShapedFontCache.h"
#include "render/TextLayout.h"

#include <QGlyphRun>
#include <QPainter>

namespace {

// Faked styles for families without a bold or italic face: the slant of FreeType's oblique,
// and a widening of an em / 24 like its emboldening, made of overlapping copies.
constexpr qreal italicSlant = 0.21;
constexpr int boldCopies = 4;

// From the layout's frame (TextLayout) to painter units, for the origin semantics above.
QTransform layoutToPainter(const FontSpec &font, const ShapedFont &primary, const QPointF &at)
{
    const qreal thickness = primary.ascent() + primary.descent();
    if (font.verticalForms()) {
        if (font.rotated)
            return QTransform::fromTranslate(at.x() - thickness / 2, at.y());
        // The column turned 90° counter-clockwise: the "@" font's CJK glyphs lie on their
        // side in a left-to-right run, as Windows draws them. (x, y) -> (y, -x).
        return QTransform(0, -1, 1, 0, at.x(), at.y() + thickness / 2);
    }
    if (font.rotated) {
        // The horizontal run turned 90° clockwise, the top of the cell at the right:
        // (x, y) -> (-y, x).
        return QTransform(0, 1, -1, 0, at.x() - primary.ascent(), at.y());
    }
    return QTransform::fromTranslate(at.x(), at.y() + primary.ascent());
}

} // namespace

TextEngine &TextEngine::instance()
{
    static TextEngine engine;
    return engine;
}

TextEngine::TextEngine()
    : m_cache(std::make_unique<ShapedFontCache>())
{
}

TextEngine::~TextEngine() = default;

qreal TextEngine::textWidth(const FontSpec &font, const QString &text)
{
    const auto primary = m_cache->font(font.family(), font.pixelSize, font.bold, font.italic);
    return TextLayout::build(*m_cache, primary, text, font.verticalForms()).advance;
}

qreal TextEngine::textHeight(const FontSpec &font)
{
    const auto primary = m_cache->font(font.family(), font.pixelSize, font.bold, font.italic);
    return primary->ascent() + primary->descent();
}

void TextEngine::drawText(QPainter &painter, const FontSpec &font, const QPointF &at, const QString &text,
                          const QColor &color)
{
    if (text.isEmpty())
        return;
    const auto primary = m_cache->font(font.family(), font.pixelSize, font.bold, font.italic);
    const TextLayout layout = TextLayout::build(*m_cache, primary, text, font.verticalForms());
    const QTransform toPainter = layoutToPainter(font, *primary, at);

    painter.save();
    painter.setPen(color);
    for (const GlyphPiece &piece : layout.pieces)
        drawPiece(painter, piece, piece.toLayout * toPainter);
    painter.restore();
}

void TextEngine::drawPiece(QPainter &painter, const GlyphPiece &piece, const QTransform &toPainter)
{
    const ShapedFont &font = *piece.font;
    const QTransform world = painter.worldTransform();
    // Faked styles act in each glyph's own frame: x along its baseline, y down its height.
    const QTransform slant = font.synthesizesItalic() ? QTransform(1, 0, -italicSlant, 1, 0, 0) : QTransform();
    const int copies = font.synthesizesBold() ? boldCopies : 1;
    const qreal boldWidth = font.pixelSize() / 24;

    auto draw = [&](const QGlyphRun &run, const QTransform &glyphFrame) {
        for (int copy = 0; copy < copies; ++copy) {
            const qreal dx = copies > 1 ? boldWidth * copy / (copies - 1) : 0;
            painter.setWorldTransform(QTransform::fromTranslate(dx, 0) * slant * glyphFrame * world);
            painter.drawGlyphRun(QPointF(), run);
        }
    };

    QGlyphRun run;
    run.setRawFont(font.rawFont());
    if (piece.upright && font.synthesizesItalic()) {
        // Stacked glyphs each lean about their own origin, not about the column's top.
        for (qsizetype i = 0; i < piece.glyphs.size(); ++i) {
            run.setGlyphIndexes({piece.glyphs[i]});
            run.setPositions({QPointF()});
            draw(run, QTransform::fromTranslate(piece.positions[i].x(), piece.positions[i].y()) * toPainter);
        }
    } else {
        run.setGlyphIndexes(piece.glyphs);
        run.setPositions(piece.positions);
        draw(run, toPainter);
    }
    painter.setWorldTransform(world);
}
