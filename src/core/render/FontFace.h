#pragma once

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>

#include <optional>

struct hb_face_t;
struct hb_font_t;

// One face of a family in one style, at no particular size: what HarfBuzz shapes with, what
// the PDF embeds and what Qt draws with on screen. fontconfig chooses the face, so a page is
// laid out and written without Qt's font database (and without a display); Qt is handed the
// same face only when something is drawn on screen. Every size of the face shares it, so the
// face is looked up, opened and inspected once. Shaping works in font units; ShapedFont
// scales them to its size.
class FontFace
{
public:
    FontFace(const QString &family, bool bold, bool italic);
    ~FontFace();
    FontFace(const FontFace &) = delete;
    FontFace &operator=(const FontFace &) = delete;

    // The face at `pixelSize`, for drawing with Qt (opened in Qt at the first call).
    QRawFont rawFont(qreal pixelSize) const;
    QString familyName() const { return m_familyName; }
    unsigned unitsPerEm() const { return m_upem; }
    // Height of the ideographic em box's centre above the baseline, in font units.
    qreal emCentreUnits() const { return m_emCentre; }
    // The line's ascent and descent at `pixelSize`, to the 1/64 pixel as Qt gives them, so a
    // page laid out here and the card drawn by Qt agree.
    qreal ascent(qreal pixelSize) const;
    qreal descent(qreal pixelSize) const;

    // The family has no bold or italic face of its own: the drawing code fakes it.
    bool synthesizesBold() const { return m_synthBold; }
    bool synthesizesItalic() const { return m_synthItalic; }

    bool hasInk(char32_t cp);
    bool hasVerticalForm(char32_t cp);

    // The font file and face of a collection the glyphs are from; empty when no font at
    // all was found.
    QString filePath() const { return m_filePath; }
    int faceIndex() const { return m_faceIndex; }

    struct Glyphs {
        QList<quint32> indexes;
        QList<QPointF> positions;   // font units, y down
        QList<qsizetype> clusters;  // per glyph: where its characters start in the text
        qreal advance = 0;
    };
    Glyphs shape(const QString &text, qsizetype from, qsizetype length, bool vertical) const;

private:
    QRawFont loadRawFont() const;

    QString m_familyName;
    QString m_styleName;
    QString m_filePath;
    int m_faceIndex = 0;
    hb_face_t *m_face = nullptr;
    hb_font_t *m_font = nullptr;
    unsigned m_upem = 0;
    qreal m_emCentre = 0;
    qreal m_ascentUnits = 0;
    qreal m_descentUnits = 0;
    bool m_synthBold = false;
    bool m_synthItalic = false;
    mutable std::optional<QRawFont> m_raw;  // made at the first drawing on screen
    QHash<char32_t, bool> m_ink;
    QHash<char32_t, bool> m_verticalForm;
};
