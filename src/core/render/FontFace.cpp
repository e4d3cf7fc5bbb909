#include "core/render/FontFace.h"

#include "core/render/FontChoices.h"

#include <QFile>
#include <QFont>
#include <QtEndian>

#include <hb-ot.h>
#include <hb.h>
#include <unicode/uchar.h>

#include <optional>
#include <vector>

namespace {

// Any size will do: sizes are set when drawing.
constexpr qreal ReferencePixelSize = 100;

QByteArray table(hb_face_t *face, const char *name)
{
    hb_blob_t *blob = hb_face_reference_table(face, hb_tag_from_string(name, 4));
    unsigned length = 0;
    const char *data = hb_blob_get_data(blob, &length);
    QByteArray bytes(data, qsizetype(length));
    hb_blob_destroy(blob);
    return bytes;
}

int int16At(const QByteArray &bytes, int at) { return qFromBigEndian<qint16>(bytes.constData() + at); }
int uint16At(const QByteArray &bytes, int at) { return qFromBigEndian<quint16>(bytes.constData() + at); }

// What the face itself is, from its OS/2 table.
struct FaceStyle {
    bool bold = false;
    bool italic = false;
};

FaceStyle faceStyle(hb_face_t *face)
{
    const QByteArray os2 = table(face, "OS/2");
    if (os2.size() < 64)
        return {};
    const int weightClass = uint16At(os2, 4);
    const int selection = uint16At(os2, 62);
    return {weightClass >= 600 || (selection & 0x20) != 0, (selection & 0x201) != 0};
}

// The line's ascent and descent in font units, taken as Qt takes them: the OS/2 table's
// typographic values when the font asks for them, else its Windows values, else hhea's.
std::pair<qreal, qreal> lineMetrics(hb_face_t *face, unsigned upem)
{
    const QByteArray os2 = table(face, "OS/2");
    if (os2.size() >= 78) {
        const bool useTypo = uint16At(os2, 62) & 0x80;
        const int typoAscent = int16At(os2, 68), typoDescent = int16At(os2, 70);
        const int winAscent = uint16At(os2, 74), winDescent = uint16At(os2, 76);
        if (useTypo && (typoAscent != 0 || typoDescent != 0))
            return {typoAscent, qAbs(typoDescent)};
        if (!useTypo && (winAscent != 0 || winDescent != 0))
            return {winAscent, winDescent};
    }
    const QByteArray hhea = table(face, "hhea");
    if (hhea.size() >= 8 && (int16At(hhea, 4) != 0 || int16At(hhea, 6) != 0))
        return {int16At(hhea, 4), -int16At(hhea, 6)};
    return {0.8 * upem, 0.2 * upem};
}

hb_face_t *openFace(const FontChoices::Choice &found)
{
    hb_blob_t *blob = hb_blob_create_from_file_or_fail(found.file.constData());
    if (!blob)
        return nullptr;
    hb_face_t *face = hb_face_create(blob, unsigned(found.index & 0xFFFF));
    hb_blob_destroy(blob);
    if (hb_face_get_glyph_count(face) == 0) {
        hb_face_destroy(face);
        return nullptr;
    }
    return face;
}

// The face's tables as a font file of its own: what Qt is handed when its database knows
// the face by another name, or a face of a collection only by its file.
QByteArray standaloneFont(hb_face_t *face)
{
    hb_face_t *builder = hb_face_builder_create();
    unsigned count = hb_face_get_table_tags(face, 0, nullptr, nullptr);
    std::vector<hb_tag_t> tags(count);
    hb_face_get_table_tags(face, 0, &count, tags.data());
    for (unsigned i = 0; i < count; ++i) {
        hb_blob_t *bytes = hb_face_reference_table(face, tags[i]);
        hb_face_builder_add_table(builder, tags[i], bytes);
        hb_blob_destroy(bytes);
    }
    hb_blob_t *blob = hb_face_reference_blob(builder);
    unsigned length = 0;
    const char *data = hb_blob_get_data(blob, &length);
    QByteArray font(data, qsizetype(length));
    hb_blob_destroy(blob);
    hb_face_destroy(builder);
    return font;
}

bool isInvisible(char32_t cp)
{
    return u_isUWhiteSpace(UChar32(cp)) || u_hasBinaryProperty(UChar32(cp), UCHAR_DEFAULT_IGNORABLE_CODE_POINT)
        || u_charType(UChar32(cp)) == U_CONTROL_CHAR;
}

} // namespace

FontFace::FontFace(const QString &family, bool bold, bool italic)
{
    std::optional<FontChoices::Choice> found = FontChoices::shared().choose(family, bold, italic);
    if (found)
        m_face = openFace(*found);
    // Where the family lacks the face, take the regular one and fake the style ourselves, the
    // same way on screen, in PDF and on paper.
    if (m_face && (bold || italic)) {
        const FaceStyle style = faceStyle(m_face);
        m_synthBold = bold && !style.bold;
        m_synthItalic = italic && !style.italic;
        if (m_synthBold || m_synthItalic) {
            const bool plainBold = bold && !m_synthBold, plainItalic = italic && !m_synthItalic;
            if (std::optional<FontChoices::Choice> plain = FontChoices::shared().choose(family, plainBold, plainItalic)) {
                if (hb_face_t *face = openFace(*plain)) {
                    hb_face_destroy(m_face);
                    m_face = face;
                    found = plain;
                }
            }
        }
    }
    if (m_face) {
        m_familyName = found->family;
        m_styleName = found->style;
        m_filePath = QFile::decodeName(found->file);
        m_faceIndex = found->index;
    } else {
        // No font with Japanese at all: shaping finds no glyphs and nothing is drawn.
        m_face = hb_face_reference(hb_face_get_empty());
    }
    m_font = hb_font_create(m_face);
    m_upem = hb_face_get_upem(m_face);
    std::tie(m_ascentUnits, m_descentUnits) = lineMetrics(m_face, m_upem);

    hb_position_t centre = 0;
    hb_ot_layout_get_baseline_with_fallback(m_font, HB_OT_LAYOUT_BASELINE_TAG_IDEO_EMBOX_CENTRAL, HB_DIRECTION_LTR,
                                            HB_TAG('h', 'a', 'n', 'i'), HB_TAG('J', 'A', 'N', ' '), &centre);
    m_emCentre = centre;
}

FontFace::~FontFace()
{
    hb_font_destroy(m_font);
    hb_face_destroy(m_face);
}

qreal FontFace::ascent(qreal pixelSize) const
{
    return m_upem ? qRound(m_ascentUnits * pixelSize / m_upem * 64) / 64.0 : 0;
}

qreal FontFace::descent(qreal pixelSize) const
{
    return m_upem ? qRound(m_descentUnits * pixelSize / m_upem * 64) / 64.0 : 0;
}

QRawFont FontFace::loadRawFont() const
{
    if (m_filePath.isEmpty())
        return {};
    QFont font(m_familyName);
    if (!m_styleName.isEmpty())
        font.setStyleName(m_styleName);
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(int(ReferencePixelSize));
    QRawFont raw = QRawFont::fromFont(font, QFontDatabase::Japanese);
    // The head table tells the file apart, the name table the face in a collection: only
    // this face's glyph indexes are the ones shaped here.
    if (raw.fontTable("head") == table(m_face, "head") && raw.fontTable("name") == table(m_face, "name"))
        return raw;
    raw.loadFromData(standaloneFont(m_face), ReferencePixelSize, QFont::PreferNoHinting);
    return raw;
}

QRawFont FontFace::rawFont(qreal pixelSize) const
{
    if (!m_raw)
        m_raw = loadRawFont();
    QRawFont raw = *m_raw;
    raw.setPixelSize(pixelSize);
    return raw;
}

bool FontFace::hasInk(char32_t cp)
{
    const auto known = m_ink.constFind(cp);
    if (known != m_ink.cend())
        return *known;
    hb_codepoint_t glyph = 0;
    bool ink = hb_font_get_nominal_glyph(m_font, cp, &glyph) && glyph != 0;
    if (ink && !isInvisible(cp)) {
        hb_glyph_extents_t extents{};
        ink = hb_font_get_glyph_extents(m_font, glyph, &extents) && extents.width != 0 && extents.height != 0;
    }
    m_ink.insert(cp, ink);
    return ink;
}
bool FontFace::hasVerticalForm(char32_t cp)
{
    const auto known = m_verticalForm.constFind(cp);
    if (known != m_verticalForm.cend())
        return *known;
    hb_codepoint_t nominal = 0;
    bool replaced = false;
    if (hb_font_get_nominal_glyph(m_font, cp, &nominal)) {
        const QString text = QString::fromUcs4(&cp, 1);
        const Glyphs shaped = shape(text, 0, text.size(), true);
        replaced = shaped.indexes.size() == 1 && shaped.indexes.first() != nominal;
    }
    m_verticalForm.insert(cp, replaced);
    return replaced;
}

FontFace::Glyphs FontFace::shape(const QString &text, qsizetype from, qsizetype length, bool vertical) const
{
    hb_buffer_t *buffer = hb_buffer_create();
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t *>(text.utf16()), int(text.size()), unsigned(from),
                        int(length));
    // The direction first: guessing would otherwise settle on left to right.
    hb_buffer_set_direction(buffer, vertical ? HB_DIRECTION_TTB : HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer, hb_language_from_string("ja", -1));
    hb_buffer_guess_segment_properties(buffer);
    const hb_feature_t vert{HB_TAG('v', 'e', 'r', 't'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    hb_shape(m_font, buffer, vertical ? &vert : nullptr, vertical ? 1 : 0);

    unsigned count = 0;
    const hb_glyph_info_t *infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t *pos = hb_buffer_get_glyph_positions(buffer, &count);
    Glyphs glyphs;
    glyphs.indexes.reserve(count);
    glyphs.positions.reserve(count);
    glyphs.clusters.reserve(count);
    // HarfBuzz's offsets already lead from the vertical origin to the glyph's own origin.
    hb_position_t x = 0, y = 0;   // pen, in font units, y up
    for (unsigned i = 0; i < count; ++i) {
        glyphs.indexes.append(infos[i].codepoint);
        glyphs.clusters.append(qsizetype(infos[i].cluster));
        glyphs.positions.append(QPointF(x + pos[i].x_offset, -(y + pos[i].y_offset)));
        x += pos[i].x_advance;
        y += pos[i].y_advance;
    }
    glyphs.advance = vertical ? -y : x;
    hb_buffer_destroy(buffer);
    return glyphs;
}
