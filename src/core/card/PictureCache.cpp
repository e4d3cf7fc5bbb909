#include "core/card/PictureCache.h"

#include <QFileInfo>

namespace {

quint64 keyOf(const QSize &size) { return quint64(size.width()) << 32 | quint64(size.height()); }

} // namespace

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
    if (it != FEntries.end() && (it->fileSize != size || it->modified != modified)) {
        drop(path);
        it = FEntries.end();
    }
    if (it == FEntries.end()) {
        Entry entry;
        entry.fileSize = size;
        entry.modified = modified;
        const PictureFile::Result read = PictureFile::read(path, QSize(CheckSide, CheckSide), WholeSide);
        ++FDecodes;
        entry.info = {read.naturalSize, read.error};
        if (!read.error.isEmpty()) {
            // Not kept: the file is read again next time, the user may mend it meanwhile.
            FUnreadable = std::move(entry);
            return &FUnreadable;
        }
        it = FEntries.insert(path, std::move(entry));
        keep(*it, read.image.size(), read.image);
    }
    it->lastUse = ++FClock;
    return &*it;
}

PictureCache::Info PictureCache::check(const QString &path)
{
    const Info info = fresh(path)->info;
    trim();
    return info;
}

QImage PictureCache::scaledDownTo(const QString &path, const QSize &atMost)
{
    Entry *entry = fresh(path);
    if (!entry->info.error.isEmpty() || atMost.isEmpty())
        return {};
    const QSize natural = entry->info.naturalSize;
    const QSize wanted = natural.boundedTo(atMost).expandedTo(QSize(1, 1));
    if (const auto it = entry->copies.constFind(keyOf(wanted)); it != entry->copies.constEnd())
        return *it;
    QImage source;
    if (const auto whole = entry->copies.constFind(keyOf(natural)); whole != entry->copies.constEnd()) {
        source = *whole;
    } else {
        // Decoded at the size that covers both sides, then fitted to them.
        const QSize covering = natural.scaled(wanted, Qt::KeepAspectRatioByExpanding).boundedTo(natural);
        source = PictureFile::read(path, covering).image;
        ++FDecodes;
    }
    if (source.isNull())
        return {};
    const QImage copy = source.size() == wanted
                            ? source
                            : source.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    keep(*entry, wanted, copy);
    trim();
    return copy;
}

void PictureCache::keep(Entry &entry, const QSize &size, const QImage &image)
{
    entry.copies.insert(keyOf(size), image);
    entry.bytes += image.sizeInBytes();
    FBytes += image.sizeInBytes();
}

void PictureCache::drop(const QString &path)
{
    const auto it = FEntries.constFind(path);
    if (it == FEntries.constEnd())
        return;
    FBytes -= it->bytes;
    FEntries.erase(it);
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
