#include "ui/platform/PrinterIcon.h"

#include <QPainter>
#include <QPixmap>

QIcon printerIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(70, 70, 70));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(8.5, 2.5, 15, 12));
    painter.setBrush(QColor(150, 150, 150));
    painter.drawRoundedRect(QRectF(2.5, 12.5, 27, 12), 3, 3);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(8.5, 20.5, 15, 9));
    painter.setPen(QColor(200, 30, 30));
    painter.drawLine(QPointF(11, 24), QPointF(21, 24));
    return QIcon(pixmap);
}
