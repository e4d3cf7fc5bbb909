#include "card/PictureCache.h"

#include <QFileInfo>

PictureCache &PictureCache::instance()
{
    static PictureCache cache;
    return cache;
}

PictureCache::Entry *PictureCache::fresh(const QString &path)
{
    const QFileInfo file(path);
    const qint64 size = file.isFile() ? file.size() : -1;
    const QDateTime modified = file.isFile() ? file.lastModified() : QDateTime();
    auto it = FEntries.find(path);
    if (it != FEntries.end() && (it->fileSize != size || it->modified != modified || size < 0)) {
        FBytes -= it->bytes;
        FEntries.erase(it);
        it = FEntries.end();
    }
    if (it == FEntries.end()) {
        Entry entry;
        entry.fileSize = size;
        entry.modified = modified;
        entry.picture = PictureFile::read(path);
        entry.bytes = entry.picture.image.sizeInBytes();
        ++FDecodes;
        FBytes += entry.bytes;
        it = FEntries.insert(path, std::move(entry));
    }
    it->lastUse = ++FClock;
    return &*it;
}

PictureFile::Result PictureCache::read(const QString &path)
{
    const PictureFile::Result result = fresh(path)->picture;
    // A file that cannot be read is asked again next time: the user may mend it meanwhile.
    if (!result.error.isEmpty() || result.image.isNull())
        FBytes -= FEntries.take(path).bytes;
    trim();
    return result;
}

QImage PictureCache::scaledDownTo(const QString &path, const QSize &atMost)
{
    Entry *entry = fresh(path);
    const QImage full = entry->picture.image;
    if (full.isNull() || atMost.isEmpty()) {
        FBytes -= FEntries.take(path).bytes;
        return {};
    }
    const QSize wanted = full.size().boundedTo(atMost).expandedTo(QSize(1, 1));
    if (wanted == full.size())
        return full;
    const quint64 key = quint64(wanted.width()) << 32 | quint64(wanted.height());
    auto it = entry->scaled.constFind(key);
    if (it != entry->scaled.constEnd())
        return *it;
    const QImage scaled = full.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    entry->scaled.insert(key, scaled);
    entry->bytes += scaled.sizeInBytes();
    FBytes += scaled.sizeInBytes();
    trim();
    return scaled;
}

void PictureCache::clear()
{
    FEntries.clear();
    FBytes = 0;
}

void PictureCache::trim()
{
    // The newest entry stays whatever its size: it is the one being drawn.
    while (FBytes > FBudget && FEntries.size() > 1) {
        auto oldest = FEntries.begin();
        for (auto it = FEntries.begin(); it != FEntries.end(); ++it) {
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        }
        FBytes -= oldest->bytes;
        FEntries.erase(oldest);
    }
}
