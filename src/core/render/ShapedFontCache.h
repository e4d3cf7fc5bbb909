#pragma once

#include <QHash>
#include <QString>

#include <memory>

class FontFace;
class ShapedFont;

// Shaped fonts by (family, pixel size, bold, italic), and the fallback for characters a
// font lacks. Opening a face costs milliseconds, a new size of it a fraction of one, shaping
// a column about a microsecond: faces are kept while fonts use them (a few unused ones too),
// sizes while they are recent, and layouts not at all. Fonts stay alive while a layout uses them, even after the cache has
// let them go.
class ShapedFontCache
{
public:
    std::shared_ptr<ShapedFont> font(const QString &family, qreal pixelSize, bool bold, bool italic);

    // The font that draws cp: `primary` when it has ink for it, else the first installed
    // Japanese font that has, at the same size and style. Glyph runs get no automatic fallback.
    std::shared_ptr<ShapedFont> fontFor(const std::shared_ptr<ShapedFont> &primary, char32_t cp);

    qsizetype faceCount() const { return m_faces.size(); }
    qsizetype fontCount() const { return m_fonts.size(); }

private:
    struct Key {
        QString family;
        qreal pixelSize;
        bool bold;
        bool italic;
        friend bool operator==(const Key &, const Key &) = default;
        friend size_t qHash(const Key &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.family, key.pixelSize, key.bold, key.italic);
        }
    };
    struct Entry {
        std::shared_ptr<ShapedFont> font;
        quint64 lastUse = 0;
    };
    struct FaceKey {
        QString family;
        bool bold;
        bool italic;
        friend bool operator==(const FaceKey &, const FaceKey &) = default;
        friend size_t qHash(const FaceKey &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.family, key.bold, key.italic);
        }
    };
    void trim();

    QHash<FaceKey, std::shared_ptr<FontFace>> m_faces;
    QHash<Key, Entry> m_fonts;
    quint64 m_clock = 0;
};
