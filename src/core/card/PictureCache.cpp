/*
 * Hands out decoded pictures from one shared store, reading the file where no matching copy is
 * held. Both check() and scaledDownTo() start in fresh(), which finds or reads the entry and
 * stamps its use. trim() runs last because it may throw entries out, so what is returned is copied
 * before it. m_bytes has to stay the sum of the entries' bytes, which keep(), drop() and trim()
 * see to.
 */
#include "core/card/PictureCache.h"

#include <QFileInfo>

namespace {

// Width in the upper half, height in the lower, so 300 × 200 and 200 × 300 differ; a negative
// height would overwrite the width's bits.
quint64 keyOf(const QSize &size) { return quint64(size.width()) << 32 | quint64(size.height()); }

} // namespace

PictureCache &PictureCache::instance()
{
    static PictureCache cache;
    return cache;
}

// The pointer leads into the hash or to m_unreadable, so it holds until the next call that
// inserts, erases or fails. A file that has gone counts as size -1 with no date, which drops its
// old entry.
PictureCache::Entry *PictureCache::fresh(const QString &path)
{
    const QFileInfo file(path);
    const qint64 size = file.isFile() ? file.size() : -1;
    const QDateTime modified = file.isFile() ? file.lastModified() : QDateTime();
    auto it = m_entries.find(path);
    if (it != m_entries.end() && (it->fileSize != size || it->modified != modified)) {
        drop(path);
        it = m_entries.end();
    }
    if (it == m_entries.end()) {
        Entry entry;
        entry.fileSize = size;
        entry.modified = modified;
        const PictureFile::Result read = PictureFile::read(path, QSize(CheckSide, CheckSide), WholeSide);
        ++m_decodes;
        entry.info = {read.naturalSize, read.error};
        if (!read.error.isEmpty()) {
            // Not kept: the file is read again next time, the user may mend it meanwhile.
            m_unreadable = std::move(entry);
            return &m_unreadable;
        }
        it = m_entries.insert(path, std::move(entry));
        keep(*it, read.image.size(), read.image);
    }
    it->lastUse = ++m_clock;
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
    // 800 × 600 asked for at most 1000 × 300 gives 800 × 300: each side is cut on its own.
    const QSize wanted = natural.boundedTo(atMost).expandedTo(QSize(1, 1));
    if (const auto it = entry->copies.constFind(keyOf(wanted)); it != entry->copies.constEnd())
        return *it;
    QImage source;
    if (const auto whole = entry->copies.constFind(keyOf(natural)); whole != entry->copies.constEnd()) {
        source = *whole;
    } else {
        // Decoded at the size that covers both sides, then fitted to them.
        const QSize covering = natural.scaled(wanted, Qt::KeepAspectRatioByExpanding).boundedTo(natural);
        // For 400 × 200 out of 4000 × 3000, this reads 400 × 300 and the height is squeezed below.
        source = PictureFile::read(path, covering).image;
        ++m_decodes;
    }
    if (source.isNull())
        return {};
    const QImage copy = source.size() == wanted
                            ? source
                            : source.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Reached after the lookup above missed, so no copy's bytes are counted twice.
    keep(*entry, wanted, copy);
    trim();
    return copy;
}

void PictureCache::keep(Entry &entry, const QSize &size, const QImage &image)
{
    entry.copies.insert(keyOf(size), image);
    entry.bytes += image.sizeInBytes();
    m_bytes += image.sizeInBytes();
}

void PictureCache::drop(const QString &path)
{
    const auto it = m_entries.constFind(path);
    if (it == m_entries.constEnd())
        return;
    m_bytes -= it->bytes;
    m_entries.erase(it);
}

void PictureCache::clear()
{
    m_entries.clear();
    m_bytes = 0;
}

void PictureCache::trim()
{
    // The newest entry stays whatever its size: it is the one being drawn.
    while (m_bytes > m_budget && m_entries.size() > 1) {
        auto oldest = m_entries.begin();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        }
        m_bytes -= oldest->bytes;
        m_entries.erase(oldest);
    }
}
