#include "card/TImageEL.h"

#include <QPainter>

TImageEL::TImageEL(QWidget *owner)
    : CardItem<QWidget>(owner)
{
    // The card and the items behind show through where the picture leaves them.
    setAttribute(Qt::WA_NoSystemBackground);
}

void TImageEL::paintEvent(QPaintEvent *)
{
    if (!OnPaint)
        return;
    QPainter painter(this);
    OnPaint(this, painter);
}
