#include "render/FontFace.h"

#include <QFont>
#include <QtEndian>

#include <fontconfig/fontconfig.h>
#include <hb-ot.h>
#include <hb.h>
#include <unicode/uchar.h>

namespace {

// Any size will do: sizes are set when drawing.
constexpr qreal ReferencePixelSize = 100;

hb_blob_t *referenceTable(hb_face_t *, hb_tag_t tag, void *userData)
{
    char name[5];
    hb_tag_to_string(tag, name);
    name[4] = 0;
    auto *table = new QByteArray(static_cast<const QRawFont *>(userData)->fontTable(name));
    if (table->isEmpty()) {
        delete table;
        return hb_blob_get_empty();
    }
    return hb_blob_create(table->constData(), static_cast<unsigned>(table->size()), HB_MEMORY_MODE_READONLY, table,
                          [](void *p) { delete static_cast<QByteArray *>(p); });
}

bool hasTable(hb_face_t *face, const char *name, const QByteArray &expected)
{
    hb_blob_t *blob = hb_face_reference_table(face, hb_tag_from_string(name, 4));
    unsigned length = 0;
    const char *data = hb_blob_get_data(blob, &length);
    const bool same = !expected.isEmpty() && expected == QByteArrayView(data, qsizetype(length));
    hb_blob_destroy(blob);
    return same;
}

// The face straight from its file, mapped rather than copied table by table: a Japanese
// font is several megabytes, and shaping touches only the glyphs it needs. Only the file
// (and face of a collection) whose tables are the raw font's own will do, so the glyph
// indexes are those Qt draws and embeds in a PDF. Null when none is found.
hb_face_t *faceFromFile(const QRawFont &raw, const QString &familyName, QString *filePath, int *faceIndex)
{
    FcPattern *pattern = FcPatternCreate();
    const QByteArray family = familyName.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.constData()));
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    FcFontSet *fonts = FcFontList(nullptr, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    // The head table tells the file apart, the name table the face in a collection.
    const QByteArray head = raw.fontTable("head");
    const QByteArray name = raw.fontTable("name");
    hb_face_t *found = nullptr;
    for (int i = 0; fonts && i < fonts->nfont && !found; ++i) {
        FcChar8 *file = nullptr;
        int index = 0;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
            continue;
        FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index);
        hb_blob_t *blob = hb_blob_create_from_file_or_fail(reinterpret_cast<const char *>(file));
        if (!blob)
            continue;
        hb_face_t *face = hb_face_create(blob, unsigned(index & 0xFFFF));
        hb_blob_destroy(blob);
        if (hasTable(face, "head", head) && hasTable(face, "name", name)) {
            found = face;
            *filePath = QString::fromUtf8(reinterpret_cast<const char *>(file));
            *faceIndex = index;
        } else
            hb_face_destroy(face);
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    return found;
}

// What the face itself is, from its OS/2 table: Qt reports the weight and style we asked for.
struct FaceStyle {
    bool bold = false;
    bool italic = false;
};

FaceStyle faceStyle(const QRawFont &raw)
{
    const QByteArray os2 = raw.fontTable("OS/2");
    if (os2.size() < 64)
        return {};
    const auto *data = reinterpret_cast<const uchar *>(os2.constData());
    const quint16 weightClass = qFromBigEndian<quint16>(data + 4);
    const quint16 selection = qFromBigEndian<quint16>(data + 62);
    return {weightClass >= 600 || (selection & 0x20) != 0, (selection & 0x201) != 0};
}

QRawFont loadRaw(const QString &family, bool bold, bool italic)
{
    QFont font(family);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(int(ReferencePixelSize));
    font.setBold(bold);
    font.setItalic(italic);
    // With the default writing system an unknown family falls back to a font without kanji.
    return QRawFont::fromFont(font, QFontDatabase::Japanese);
}

bool isInvisible(char32_t cp)
{
    return u_isUWhiteSpace(UChar32(cp)) || u_hasBinaryProperty(UChar32(cp), UCHAR_DEFAULT_IGNORABLE_CODE_POINT)
        || u_charType(UChar32(cp)) == U_CONTROL_CHAR;
}

} // namespace

FontFace::FontFace(const QString &family, bool bold, bool italic)
{
    m_raw = loadRaw(family, bold, italic);
    // Where the family lacks the face, take the regular one and fake the style ourselves, the
    // same way on screen, in PDF and on paper (Qt's own emboldening does not reach every path).
    const FaceStyle style = faceStyle(m_raw);
    m_synthBold = bold && !style.bold;
    m_synthItalic = italic && !style.italic;
    if (m_synthBold || m_synthItalic)
        m_raw = loadRaw(family, bold && !m_synthBold, italic && !m_synthItalic);

    // With no font for Japanese at all Qt hands out a stand-in without tables, whose family
    // cannot even be asked for; shaping then finds no glyphs and draws nothing.
    if (m_raw.isValid() && !m_raw.fontTable("head").isEmpty()) {
        m_familyName = m_raw.familyName();
        m_face = faceFromFile(m_raw, m_familyName, &m_filePath, &m_faceIndex);
    }
    if (!m_face)  // a font Qt has from memory, or one fontconfig does not list
        m_face = hb_face_create_for_tables(referenceTable, &m_raw, nullptr);
    m_font = hb_font_create(m_face);
    m_upem = hb_face_get_upem(m_face);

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

QRawFont FontFace::rawFont(qreal pixelSize) const
{
    QRawFont raw = m_raw;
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
