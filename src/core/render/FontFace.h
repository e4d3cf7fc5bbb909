#pragma once

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>

struct hb_face_t;
struct hb_font_t;

// One face of a family in one style, at no particular size: what Qt draws with and what
// HarfBuzz shapes with. Every size of the face shares it, so the face is looked up, opened
// and inspected once. Shaping works in font units; ShapedFont scales them to its size.
class FontFace
{
public:
    FontFace(const QString &family, bool bold, bool italic);
    ~FontFace();
    FontFace(const FontFace &) = delete;
    FontFace &operator=(const FontFace &) = delete;

    // The face at `pixelSize`, for drawing and metrics.
    QRawFont rawFont(qreal pixelSize) const;
    QString familyName() const { return m_familyName; }
    unsigned unitsPerEm() const { return m_upem; }
    // Height of the ideographic em box's centre above the baseline, in font units.
    qreal emCentreUnits() const { return m_emCentre; }

    // The family has no bold or italic face of its own: the drawing code fakes it.
    bool synthesizesBold() const { return m_synthBold; }
    bool synthesizesItalic() const { return m_synthItalic; }

    bool hasInk(char32_t cp);
    bool hasVerticalForm(char32_t cp);

    // The font file and face of a collection the glyphs are from; empty when the face was
    // not found on disk (its tables then come from Qt).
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
    QRawFont m_raw;
    QString m_familyName;
    QString m_filePath;
    int m_faceIndex = 0;
    hb_face_t *m_face = nullptr;
    hb_font_t *m_font = nullptr;
    unsigned m_upem = 0;
    qreal m_emCentre = 0;
    bool m_synthBold = false;
    bool m_synthItalic = false;
    QHash<char32_t, bool> m_ink;
    QHash<char32_t, bool> m_verticalForm;
};
