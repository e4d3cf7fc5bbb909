#include "core/render/TextLayout.h"

#include "core/render/ShapedFont.h"
#include "core/render/ShapedFontCache.h"

#include <unicode/uchar.h>

namespace {

// A stretch of text drawn with one font in one orientation.
struct Segment {
    std::shared_ptr<ShapedFont> font;
    bool upright = false;
    bool inOneCell = false;  // characters set side by side in one upright cell
    qsizetype from = 0;
    qsizetype length = 0;
};

// The most digits that share one cell unless longer numbers are asked for: longer ones are
// turned as any Latin.
constexpr qsizetype MaxShortNumber = 2;
// Capitals share a cell in twos and threes (JA, NHK); one alone or a longer word is turned.
constexpr qsizetype MinCapitals = 2;
constexpr qsizetype MaxCapitals = 3;

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isAsciiCapital(QChar c) { return c >= u'A' && c <= u'Z'; }
bool isAsciiLetter(QChar c) { return isAsciiCapital(c) || (c >= u'a' && c <= u'z'); }

// The length of the whole run of `belongs` characters starting at `at`; 0 when `at` is
// inside such a run rather than at its start.
template<typename Belongs>
qsizetype runAt(const QString &text, qsizetype at, Belongs belongs)
{
    if (!belongs(text[at]) || (at > 0 && belongs(text[at - 1])))
        return 0;
    qsizetype end = at;
    while (end < text.size() && belongs(text[end]))
        ++end;
    return end - at;
}

// The run starting at `at` that stands upright in one cell, or 0.
qsizetype inOneCellAt(const QString &text, qsizetype at, UprightRuns upright)
{
    if (upright.testFlag(UprightRun::Digits)) {
        const qsizetype digits = runAt(text, at, isAsciiDigit);
        if (digits > 0)
            return digits <= MaxShortNumber || upright.testFlag(UprightRun::LongNumbers) ? digits : 0;
    }
    if (upright.testFlag(UprightRun::Capitals)) {
        // A capital run inside a word (JAPAN's, or Mr) is not a run of its own.
        const qsizetype letters = runAt(text, at, isAsciiLetter);
        if (letters >= MinCapitals && letters <= MaxCapitals && runAt(text, at, isAsciiCapital) == letters)
            return letters;
    }
    return 0;
}

// Marks, variation selectors (the ideographic ones pick a name's variant kanji) and joiners
// belong to the character before them.
bool extendsPrevious(char32_t cp)
{
    const auto type = u_charType(UChar32(cp));
    return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK
        || u_hasBinaryProperty(UChar32(cp), UCHAR_VARIATION_SELECTOR) || cp == 0x200D;
}

bool standsUpright(ShapedFont &font, char32_t cp)
{
    switch (u_getIntPropertyValue(UChar32(cp), UCHAR_VERTICAL_ORIENTATION)) {
    case U_VO_UPRIGHT:
    case U_VO_TRANSFORMED_UPRIGHT:
        return true;
    case U_VO_TRANSFORMED_ROTATED:
        return font.hasVerticalForm(cp);
    default:
        return false;
    }
}

QList<Segment> segments(ShapedFontCache &cache, const std::shared_ptr<ShapedFont> &primary, const QString &text,
                        bool column, UprightRuns upright)
{
    QList<Segment> result;
    for (qsizetype at = 0, next = 0; at < text.size(); at = next) {
        if (const qsizetype cell = column ? inOneCellAt(text, at, upright) : 0) {
            result.append({cache.fontFor(primary, text[at].unicode()), false, true, at, cell});
            next = at + cell;
            continue;
        }
        char32_t cp = text[at].unicode();
        next = at + 1;
        if (QChar::isHighSurrogate(cp) && next < text.size() && text[next].isLowSurrogate())
            cp = QChar::surrogateToUcs4(text[at], text[next++]);
        if (!result.isEmpty() && extendsPrevious(cp)) {
            result.last().length = next - result.last().from;
            continue;
        }
        auto font = cache.fontFor(primary, cp);
        const bool upright = column && standsUpright(*font, cp);
        if (!result.isEmpty() && result.last().font == font && result.last().upright == upright
            && !result.last().inOneCell)
            result.last().length = next - result.last().from;
        else
            result.append({font, upright, false, at, next - at});
    }
    return result;
}

} // namespace

TextLayout TextLayout::build(ShapedFontCache &cache, const std::shared_ptr<ShapedFont> &primary, const QString &text,
                             bool column, UprightRuns upright)
{
    TextLayout layout;
    layout.text = text;
    for (const Segment &segment : segments(cache, primary, text, column, upright)) {
        const auto shaped = segment.font->shape(text, segment.from, segment.length, segment.upright);
        GlyphPiece piece{segment.font, shaped.indexes, shaped.positions, shaped.clusters,
                         segment.from + segment.length, {}, segment.upright};
        if (segment.inOneCell) {
            // Side by side as on a line, narrowed to the em when wider, the em box's centre
            // on the middle of the cell: (x, y) -> (scale × (x - width / 2), y + centre + …).
            const qreal em = segment.font->pixelSize();
            const qreal scale = shaped.advance > em ? em / shaped.advance : 1;
            piece.toLayout = QTransform(scale, 0, 0, 1, -scale * shaped.advance / 2,
                                        layout.advance + em / 2 + segment.font->emCentre());
            layout.advance += em;
            layout.pieces.append(std::move(piece));
            continue;
        }
        if (!column) {
            piece.toLayout = QTransform::fromTranslate(layout.advance, 0);
        } else if (segment.upright) {
            piece.toLayout = QTransform::fromTranslate(0, layout.advance);
        } else {
            // Turned 90° clockwise, the em box's centre on the column's centre line:
            // (x, y) -> (-y - centre, x + advance).
            piece.toLayout = QTransform(0, 1, -1, 0, -segment.font->emCentre(), layout.advance);
        }
        layout.advance += shaped.advance;
        layout.pieces.append(std::move(piece));
    }
    return layout;
}
