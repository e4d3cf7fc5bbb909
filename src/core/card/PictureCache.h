#pragma once

#include "core/card/PictureFile.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>

// Pictures decoded once for the whole session at each size they are drawn at: opening a
// design, the card, the preview, the printer and a PDF take their copies from here. A copy
// is decoded straight at its size (a JPEG decodes scaled, cheaply), so a phone photo never
// sits in memory at full size. An entry holds while its file keeps its size and
// modification time; the least recently used go when the cache grows past its budget.
class PictureCache
{
public:
    static PictureCache &instance();

    struct Info {
        QSize naturalSize;  // as PictureFile::Result's
        QString error;      // empty when the picture can be used
    };
    // Whether the picture can be used, and its size: the whole file is read and checked
    // (decoded small), once while it is unchanged.
    Info check(const QString &path);
    // The picture with each side scaled down to at most `atMost`'s (never enlarged; it is
    // drawn stretched over its rectangle anyway), or a null image when it cannot be read.
    // The same image is handed out for the same size, so a page drawing it many times
    // embeds it once.
    QImage scaledDownTo(const QString &path, const QSize &atMost);

    void setBudget(qint64 bytes) { m_budget = bytes; trim(); }
    qint64 bytesHeld() const { return m_bytes; }
    int decodes() const { return m_decodes; }  // pictures decoded so far, for tests
    void clear();

    // The size a picture is checked at: small, so that checking costs little memory.
    static constexpr int CheckSide = 256;
    // A bitmap or PNG up to this size is decoded whole anyway: the check keeps it so, and
    // every smaller copy is scaled from it rather than read again.
    static constexpr int WholeSide = 1024;

private:
    struct Entry {
        qint64 fileSize = -1;
        QDateTime modified;
        Info info;
        QHash<quint64, QImage> copies;  // by width << 32 | height
        quint64 lastUse = 0;
        qint64 bytes = 0;
    };
    Entry *fresh(const QString &path);
    void drop(const QString &path);
    void keep(Entry &entry, const QSize &size, const QImage &image);
    void trim();

    QHash<QString, Entry> m_entries;
    Entry m_unreadable;  // the last file that could not be read
    qint64 m_budget = 64LL * 1024 * 1024;  // copies for the card and the page are small
    qint64 m_bytes = 0;
    quint64 m_clock = 0;
    int m_decodes = 0;
};
