/*
 * Scales a shared face's font-unit shaping to one pixel size, and keeps the Qt raw font after its
 * first use.
 */
#include "core/render/ShapedFont.h"

ShapedFont::ShapedFont(std::shared_ptr<FontFace> face, qreal pixelSize, bool bold, bool italic)
    : m_face(std::move(face))
    , m_pixelSize(pixelSize)
    , m_bold(bold)
    , m_italic(italic)
{
    // face was moved from above, so only m_face is usable here.
    const unsigned upem = m_face->unitsPerEm();
    // 1000 units per em at 20 pixels give 0.02, so 500 units become 10 pixels.
    m_scale = upem ? pixelSize / upem : 0;
}

const QRawFont &ShapedFont::rawFont() const
{
    if (!m_raw)
        m_raw = m_face->rawFont(m_pixelSize);
    return *m_raw;
}

ShapedFont::Glyphs ShapedFont::shape(const QString &text, qsizetype from, qsizetype length, bool vertical) const
{
    const FontFace::Glyphs units = m_face->shape(text, from, length, vertical);
    Glyphs glyphs;
    glyphs.indexes = units.indexes;
    glyphs.clusters = units.clusters;
    glyphs.positions.reserve(units.positions.size());
    for (const QPointF &position : units.positions)
        glyphs.positions.append(position * m_scale);
    glyphs.advance = units.advance * m_scale;
    return glyphs;
}
