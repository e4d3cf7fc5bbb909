#include "core/render/TextEngine.h"

#include "core/render/GlyphSink.h"
#include "core/render/PainterGlyphSink.h"
#include "core/render/ShapedFont.h"
#include "core/render/ShapedFontCache.h"
#include "core/render/TextLayout.h"

#include <QCache>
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

struct TextEngine::LayoutKey {
    QString family;
    qreal pixelSize;
    bool bold;
    bool italic;
    bool column;
    UprightRuns upright;
    QString text;
    friend bool operator==(const LayoutKey &, const LayoutKey &) = default;
    friend size_t qHash(const LayoutKey &key, size_t seed = 0)
    {
        return qHashMulti(seed, key.family, key.pixelSize, key.bold, key.italic, key.column, key.upright.toInt(),
                          key.text);
    }
};

// A few hundred runs: every line of a full card, in the card's and the page's sizes.
struct TextEngine::LayoutCache {
    QCache<LayoutKey, TextLayout> layouts{512};
};

TextEngine &TextEngine::instance()
{
    static TextEngine engine;
    return engine;
}

TextEngine::TextEngine()
    : m_cache(std::make_unique<ShapedFontCache>())
    , m_layouts(std::make_unique<LayoutCache>())
{
}

TextEngine::~TextEngine() = default;

const TextLayout &TextEngine::layout(const FontSpec &font, const QString &text)
{
    LayoutKey key{font.family(), font.pixelSize,      font.bold, font.italic,
                  font.verticalForms(), font.uprightRuns, text};
    if (const TextLayout *cached = m_layouts->layouts.object(key))
        return *cached;
    const auto primary = m_cache->font(key.family, font.pixelSize, font.bold, font.italic);
    auto *built = new TextLayout(TextLayout::build(*m_cache, primary, text, key.column, key.upright));
    m_layouts->layouts.insert(std::move(key), built);
    return *built;
}

qreal TextEngine::textWidth(const FontSpec &font, const QString &text)
{
    return layout(font, text).advance * font.condensed;
}

qreal TextEngine::textHeight(const FontSpec &font)
{
    const auto primary = m_cache->font(font.family(), font.pixelSize, font.bold, font.italic);
    return primary->ascent() + primary->descent();
}

void TextEngine::drawText(QPainter &painter, const FontSpec &font, const QPointF &at, const QString &text,
                          const QColor &color)
{
    PainterGlyphSink sink(painter);
    drawText(sink, font, at, text, color);
}

void TextEngine::drawText(GlyphSink &sink, const FontSpec &font, const QPointF &at, const QString &text,
                          const QColor &color)
{
    if (text.isEmpty())
        return;
    const auto primary = m_cache->font(font.family(), font.pixelSize, font.bold, font.italic);
    const TextLayout &shaped = layout(font, text);
    // Condensed along the run: y in a column's frame, x on a line's.
    const qreal c = font.condensed;
    const QTransform toUser = (font.verticalForms() ? QTransform::fromScale(1, c) : QTransform::fromScale(c, 1))
                              * layoutToPainter(font, *primary, at);
    for (const GlyphPiece &piece : shaped.pieces)
        drawPiece(sink, shaped, piece, piece.toLayout * toUser, color);
}

void TextEngine::drawPiece(GlyphSink &sink, const TextLayout &layout, const GlyphPiece &piece, const QTransform &toUser,
                           const QColor &color)
{
    const ShapedFont &font = *piece.font;
    // Faked styles act in each glyph's own frame: x along its baseline, y down its height.
    const QTransform slant = font.synthesizesItalic() ? QTransform(1, 0, -italicSlant, 1, 0, 0) : QTransform();
    const int copies = font.synthesizesBold() ? boldCopies : 1;
    const qreal boldWidth = font.pixelSize() / 24;

    auto draw = [&](GlyphRun run, const QTransform &glyphFrame) {
        for (int copy = 0; copy < copies; ++copy) {
            const qreal dx = copies > 1 ? boldWidth * copy / (copies - 1) : 0;
            run.toUser = QTransform::fromTranslate(dx, 0) * slant * glyphFrame;
            sink.draw(run);
            run.text.clear();  // the extra strokes spell nothing
            run.clusters.clear();
        }
    };

    GlyphRun run;
    run.font = &font;
    run.color = color;
    run.text = layout.text;
    if (piece.upright && font.synthesizesItalic()) {
        // Stacked glyphs each lean about their own origin, not about the column's top.
        for (qsizetype i = 0; i < piece.glyphs.size(); ++i) {
            run.glyphs = {piece.glyphs[i]};
            run.positions = {QPointF()};
            run.clusters = {piece.clusters.value(i)};
            run.textEnd = i + 1 < piece.glyphs.size() ? piece.clusters.value(i + 1) : piece.textEnd;
            run.text = layout.text;
            draw(run, QTransform::fromTranslate(piece.positions[i].x(), piece.positions[i].y()) * toUser);
        }
    } else {
        run.glyphs = piece.glyphs;
        run.positions = piece.positions;
        run.clusters = piece.clusters;
        run.textEnd = piece.textEnd;
        draw(run, toUser);
    }
}
