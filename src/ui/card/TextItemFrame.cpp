#include "ui/card/TextItemFrame.h"

#include <QPainter>

TextItemFrame::TextItemFrame(QWidget *owner)
    : CardItem<QWidget>(owner)
    , LineColor(0x80, 0x80, 0x80)
{
    // The card and the mizuhiki picture show through the item.
    setAttribute(Qt::WA_NoSystemBackground);
}

void TextItemFrame::paintEvent(QPaintEvent *)
{
    if (!OnPaint)
        return;
    QPainter painter(this);
    OnPaint(this, painter);
}
