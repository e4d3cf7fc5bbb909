#pragma once

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>

struct hb_face_t;
struct hb_font_t;

// One font at one size, as Qt draws it and HarfBuzz shapes it. The HarfBuzz face is built
// from the raw font's own tables, so the glyph indexes we shape are the ones Qt embeds in a
// PDF (a font collection's face index included).
class ShapedFont
{
public:
    ShapedFont(const QString &family, qreal pixelSize, bool bold, bool italic);
    ~ShapedFont();
    ShapedFont(const ShapedFont &) = delete;
    ShapedFont &operator=(const ShapedFont &) = delete;

    const QRawFont &rawFont() const { return m_raw; }
    QString familyName() const { return m_raw.familyName(); }
    // As asked for: the fallback for a missing character is taken at the same size and style.
    qreal pixelSize() const { return m_pixelSize; }
    bool bold() const { return m_bold; }
    bool italic() const { return m_italic; }
    qreal ascent() const { return m_raw.ascent(); }
    qreal descent() const { return m_raw.descent(); }
    // Height of the ideographic em box's centre above the baseline: the line that sideways
    // text turns about in a column.
    qreal emCentre() const { return m_emCentre; }

    // The family has no bold or italic face of its own: the drawing code fakes it.
    bool synthesizesBold() const { return m_synthBold; }
    bool synthesizesItalic() const { return m_synthItalic; }

    // The font maps cp to a glyph that draws something. Some brush fonts map characters they
    // lack (〜, 髙) to empty glyphs. Blank and invisible characters count as present.
    bool hasInk(char32_t cp);
    // The font's vertical forms replace cp's glyph (「 」 ー 〜 stand upright in a column only
    // when the font has a form drawn for it; otherwise they lie on their side like Latin).
    bool hasVerticalForm(char32_t cp);

    struct Glyphs {
        QList<quint32> indexes;
        QList<QPointF> positions;   // glyph origins (baseline points), y down
        qreal advance = 0;          // along the run
    };
    // Shapes text[from, from + length), the rest of the string serving as context.
    // Horizontal: baseline at y = 0, the run starts at x = 0.
    // Vertical: the em box's centre line at x = 0, the run starts at y = 0 and goes down.
    Glyphs shape(const QString &text, qsizetype from, qsizetype length, bool vertical) const;

private:
    QRawFont m_raw;
    qreal m_pixelSize;
    bool m_bold;
    bool m_italic;
    hb_face_t *m_face = nullptr;
    hb_font_t *m_font = nullptr;
    qreal m_scale = 1;   // font units to pixels
    qreal m_emCentre = 0;
    bool m_synthBold = false;
    bool m_synthItalic = false;
    QHash<char32_t, bool> m_ink;
    QHash<char32_t, bool> m_verticalForm;
};
