#include "core/print/CardPageDevice.h"

#include "core/card/PictureCache.h"

#include <QPainter>

CardPageDevice::CardPageDevice(QPainter &painter, const QSize &cardSize, ScaledCopy &kept)
    : PainterPageDevice(painter)
    , m_cardSize(cardSize)
    , m_kept(kept)
{
}

bool CardPageDevice::drawKeptPicture(const QRectF &target, const QString &path)
{
    const QImage copy = PictureCache::instance().scaledDownTo(path, m_cardSize);
    if (copy.isNull())
        return false;
    // Whole screen pixels: a picture stretched to a fraction of a pixel would blur its edge.
    const QRect pixels = painter().transform().mapRect(target).toRect();
    if (pixels.isEmpty())
        return true;
    painter().save();
    painter().resetTransform();
    if (qint64(pixels.width()) * pixels.height() > MaximumKeptPixels) {
        m_kept = {};
        painter().setRenderHint(QPainter::SmoothPixmapTransform);
        painter().drawImage(QRectF(pixels), copy);
    } else {
        if (m_kept.sourceKey != copy.cacheKey() || m_kept.size != pixels.size()) {
            m_kept = {copy.cacheKey(), pixels.size(),
                     QPixmap::fromImage(copy.scaled(pixels.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation))};
        }
        painter().drawPixmap(pixels.topLeft(), m_kept.pixmap);
    }
    painter().restore();
    return true;
}
