#pragma once

#include "card/PictureFile.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>

// Pictures decoded once for the whole session: opening a design, the card, the preview, the
// printer and a PDF all take the same decoded picture, and each size they draw it at is made
// once. An entry holds while its file keeps its size and modification time; the least
// recently used go when the cache grows past its budget.
class PictureCache
{
public:
    static PictureCache &instance();

    // As PictureFile::read, from memory when the file is unchanged since it was read.
    PictureFile::Result read(const QString &path);
    // The picture with each side scaled down to at most `atMost`'s (never enlarged; it is
    // drawn stretched over its rectangle anyway), or a null image when it cannot be read.
    // The same image is handed out for the same size, so a page drawing it many times
    // embeds it once.
    QImage scaledDownTo(const QString &path, const QSize &atMost);

    void setBudget(qint64 bytes) { FBudget = bytes; trim(); }
    qint64 bytesHeld() const { return FBytes; }
    int decodes() const { return FDecodes; }  // files decoded so far, for tests
    void clear();

private:
    struct Entry {
        qint64 fileSize = -1;
        QDateTime modified;
        PictureFile::Result picture;
        QHash<quint64, QImage> scaled;  // by width << 32 | height
        quint64 lastUse = 0;
        qint64 bytes = 0;
    };
    Entry *fresh(const QString &path);
    void trim();

    QHash<QString, Entry> FEntries;
    qint64 FBudget = 64LL * 1024 * 1024;  // a few decoded photos; copies for the card and the page are small
    qint64 FBytes = 0;
    quint64 FClock = 0;
    int FDecodes = 0;
};
