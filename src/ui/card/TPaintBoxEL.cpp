#include "card/TPaintBoxEL.h"

#include "card/ChangeNotify.h"

#include <QPainter>

TPaintBoxEL::TPaintBoxEL(QWidget *owner)
    : CardItem<QWidget>(owner)
    , LineColor(0x80, 0x80, 0x80)
{
    // The card and the mizuhiki picture show through the item.
    setAttribute(Qt::WA_NoSystemBackground);
}

void TPaintBoxEL::setTate(bool value)
{
    if (FTate == value)
        return;
    FTate = value;
    resize(height(), width());
    if (Change)
        Change(this);
}

void TPaintBoxEL::setBold(bool value) { setAndNotify(this, FBold, value); }
void TPaintBoxEL::setIta(bool value) { setAndNotify(this, FIta, value); }
void TPaintBoxEL::setAlignment(ItemAlignment value) { setAndNotify(this, FAlignment, value); }

void TPaintBoxEL::paintEvent(QPaintEvent *)
{
    if (!OnPaint)
        return;
    QPainter painter(this);
    OnPaint(this, painter);
}
