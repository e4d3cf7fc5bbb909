#pragma once

#include "core/render/FontFace.h"

#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>

#include <memory>
#include <optional>

// One font at one size, as HarfBuzz shapes it and Qt draws it: a face shared by all its
// sizes, and (made when first drawn on screen) the raw font at this size.
class ShapedFont
{
public:
    ShapedFont(std::shared_ptr<FontFace> face, qreal pixelSize, bool bold, bool italic);

    const QRawFont &rawFont() const;
    QString familyName() const { return m_face->familyName(); }
    // As asked for: the fallback for a missing character is taken at the same size and style.
    qreal pixelSize() const { return m_pixelSize; }
    bool bold() const { return m_bold; }
    bool italic() const { return m_italic; }
    qreal ascent() const { return m_face->ascent(m_pixelSize); }
    qreal descent() const { return m_face->descent(m_pixelSize); }
    // Height of the ideographic em box's centre above the baseline: the line that sideways
    // text turns about in a column.
    qreal emCentre() const { return m_face->emCentreUnits() * m_scale; }

    // The family has no bold or italic face of its own: the drawing code fakes it.
    bool synthesizesBold() const { return m_face->synthesizesBold(); }
    bool synthesizesItalic() const { return m_face->synthesizesItalic(); }

    // The font maps cp to a glyph that draws something. Some brush fonts map characters they
    // lack (〜, 髙) to empty glyphs. Blank and invisible characters count as present.
    bool hasInk(char32_t cp) { return m_face->hasInk(cp); }
    // The font's vertical forms replace cp's glyph (「 」 ー 〜 stand upright in a column only
    // when the font has a form drawn for it; otherwise they lie on their side like Latin).
    bool hasVerticalForm(char32_t cp) { return m_face->hasVerticalForm(cp); }

    const FontFace &face() const { return *m_face; }

    struct Glyphs {
        QList<quint32> indexes;
        QList<QPointF> positions;   // glyph origins (baseline points), y down
        QList<qsizetype> clusters;  // per glyph: where its characters start in the text
        qreal advance = 0;          // along the run
    };
    // Shapes text[from, from + length), the rest of the string serving as context.
    // Horizontal: baseline at y = 0, the run starts at x = 0.
    // Vertical: the em box's centre line at x = 0, the run starts at y = 0 and goes down.
    Glyphs shape(const QString &text, qsizetype from, qsizetype length, bool vertical) const;

private:
    std::shared_ptr<FontFace> m_face;
    mutable std::optional<QRawFont> m_raw;
    qreal m_pixelSize;
    bool m_bold;
    bool m_italic;
    qreal m_scale = 0;   // font units to pixels
};
