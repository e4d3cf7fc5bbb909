#pragma once

#include "core/print/PageDevice.h"

#include <QPixmap>
#include <QSize>

// The card on screen as a page device: texts as on paper, and each picture from a copy no
// larger than the card, decoded once for the session, stretched to its item through a
// scaled copy the item keeps. Dragging and resizing an item then never decode a picture,
// and a repaint at the same size never scales one. Over a very large card nothing is kept:
// each paint scales only the part shown, so memory stays bounded.
class CardPageDevice : public PainterPageDevice
{
public:
    // Beyond this many pixels on screen a picture is not kept at its size.
    static constexpr qint64 MaximumKeptPixels = 16'000'000;

    // The copy an item keeps of its picture at its size on screen.
    struct ScaledCopy {
        qint64 sourceKey = 0;
        QSize size;
        QPixmap pixmap;
    };

    CardPageDevice(QPainter &painter, const QSize &cardSize, ScaledCopy &kept);

    bool drawKeptPicture(const QRectF &target, const QString &path) override;

private:
    QSize m_cardSize;
    ScaledCopy &m_kept;
};
