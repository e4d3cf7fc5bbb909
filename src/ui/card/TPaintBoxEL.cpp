#include "card/TPaintBoxEL.h"

#include <QPainter>

TPaintBoxEL::TPaintBoxEL(QWidget *owner)
    : CardItem<QWidget>(owner)
    , LineColor(0x80, 0x80, 0x80)
{
    // The card and the mizuhiki picture show through the item.
    setAttribute(Qt::WA_NoSystemBackground);
}

void TPaintBoxEL::paintEvent(QPaintEvent *)
{
    if (!OnPaint)
        return;
    QPainter painter(this);
    OnPaint(this, painter);
}
