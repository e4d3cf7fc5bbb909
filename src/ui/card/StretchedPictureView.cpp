/*
 * Stretches a picture over the widget in one of two ways, chosen at each paint by the widget's
 * pixel count. Up to the limit, a scaled pixmap is made at the first paint and reused until the
 * picture or the size changes; beyond it, the exposed part is scaled anew.
 */
#include "card/StretchedPictureView.h"

#include <QPaintEvent>
#include <QPainter>

StretchedPictureView::StretchedPictureView(QWidget *parent)
    : QWidget(parent)
{
}

void StretchedPictureView::setPicture(const QImage &picture)
{
    FPicture = picture;
    FScaled = QPixmap();
    update();
}

void StretchedPictureView::clear() { setPicture(QImage()); }

void StretchedPictureView::resizeEvent(QResizeEvent *event)
{
    FScaled = QPixmap();
    QWidget::resizeEvent(event);
}

void StretchedPictureView::paintEvent(QPaintEvent *event)
{
    if (FPicture.isNull() || width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    // The product is taken in 64 bits so that a huge widget cannot overflow it; 4000 by 4000 just
    // meets the limit.
    if (qint64(width()) * height() <= MaximumCachedPixels) {
        if (FScaled.size() != size())
            FScaled = QPixmap::fromImage(
                FPicture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        painter.drawPixmap(event->rect(), FScaled, event->rect());
        return;
    }
    // Only what is shown: the exposed rectangle, from its part of the picture.
    const QRectF shown = event->rect();
    // Picture pixels per widget pixel: a picture 1000 wide over a widget 5000 wide gives 0.2, so
    // an exposed strip at x = 500, 100 wide, reads from x = 100, 20 wide.
    const qreal sx = qreal(FPicture.width()) / width();
    const qreal sy = qreal(FPicture.height()) / height();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(shown, FPicture, QRectF(shown.x() * sx, shown.y() * sy, shown.width() * sx, shown.height() * sy));
}
