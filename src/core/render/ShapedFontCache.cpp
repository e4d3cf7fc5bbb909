#include "core/render/ShapedFontCache.h"

#include "core/render/ShapedFont.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// Zooming and printing at several resolutions create a font per size; keep the recent ones.
constexpr qsizetype maxFonts = 64;
// Faces cost about half a megabyte each. A design naming many fonts that are not installed
// (each one a face of its own) must not keep them all: beyond this, faces no kept font uses
// are let go, and opened again when asked for.
constexpr qsizetype maxFaces = 16;

bool looksGothic(const QString &family)
{
    return family.contains(u"Gothic"_s, Qt::CaseInsensitive) || family.contains(u"Sans"_s, Qt::CaseInsensitive)
        || family.contains(u"ゴシック"_s);
}

// The Japanese fonts the installer brings, closest design first.
const QStringList &fallbackFamilies(bool gothic)
{
    static const QStringList mincho{u"IPAexMincho"_s, u"IPAMincho"_s, u"Noto Serif CJK JP"_s,
                                    u"IPAexGothic"_s, u"Noto Sans CJK JP"_s};
    static const QStringList sans{u"IPAexGothic"_s, u"IPAGothic"_s, u"Noto Sans CJK JP"_s,
                                  u"IPAexMincho"_s, u"Noto Serif CJK JP"_s};
    return gothic ? sans : mincho;
}

} // namespace

std::shared_ptr<ShapedFont> ShapedFontCache::font(const QString &family, qreal pixelSize, bool bold, bool italic)
{
    Entry &entry = m_fonts[Key{family, pixelSize, bold, italic}];
    entry.lastUse = ++m_clock;
    if (!entry.font) {
        std::shared_ptr<FontFace> &face = m_faces[FaceKey{family, bold, italic}];
        if (!face)
            face = std::make_shared<FontFace>(family, bold, italic);
        entry.font = std::make_shared<ShapedFont>(face, pixelSize, bold, italic);
        auto font = entry.font;   // the entry may go in the trim
        trim();
        return font;
    }
    return entry.font;
}

std::shared_ptr<ShapedFont> ShapedFontCache::fontFor(const std::shared_ptr<ShapedFont> &primary, char32_t cp)
{
    if (primary->hasInk(cp))
        return primary;
    for (const QString &family : fallbackFamilies(looksGothic(primary->familyName()))) {
        auto candidate = font(family, primary->pixelSize(), primary->bold(), primary->italic());
        if (candidate->hasInk(cp))
            return candidate;
    }
    return primary;
}

void ShapedFontCache::trim()
{
    while (m_fonts.size() > maxFonts) {
        auto oldest = m_fonts.begin();
        for (auto it = m_fonts.begin(); it != m_fonts.end(); ++it)
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        m_fonts.erase(oldest);
    }
    for (auto it = m_faces.begin(); it != m_faces.end() && m_faces.size() > maxFaces;) {
        // Only the cache holds it: no kept font and no layout in use needs it.
        if (it->use_count() == 1)
            it = m_faces.erase(it);
        else
            ++it;
    }
}
