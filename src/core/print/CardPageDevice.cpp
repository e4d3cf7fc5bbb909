#include "core/print/CardPageDevice.h"

#include "core/card/PictureCache.h"

#include <QPainter>

CardPageDevice::CardPageDevice(QPainter &painter, const QSize &cardSize, ScaledCopy &kept)
    : PainterPageDevice(painter)
    , FCardSize(cardSize)
    , FKept(kept)
{
}

bool CardPageDevice::drawKeptPicture(const QRectF &target, const QString &path)
{
    const QImage copy = PictureCache::instance().scaledDownTo(path, FCardSize);
    if (copy.isNull())
        return false;
    // Whole screen pixels: a picture stretched to a fraction of a pixel would blur its edge.
    const QRect pixels = painter().transform().mapRect(target).toRect();
    if (pixels.isEmpty())
        return true;
    painter().save();
    painter().resetTransform();
    if (qint64(pixels.width()) * pixels.height() > MaximumKeptPixels) {
        FKept = {};
        painter().setRenderHint(QPainter::SmoothPixmapTransform);
        painter().drawImage(QRectF(pixels), copy);
    } else {
        if (FKept.sourceKey != copy.cacheKey() || FKept.size != pixels.size()) {
            FKept = {copy.cacheKey(), pixels.size(),
                     QPixmap::fromImage(copy.scaled(pixels.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation))};
        }
        painter().drawPixmap(pixels.topLeft(), FKept.pixmap);
    }
    painter().restore();
    return true;
}
