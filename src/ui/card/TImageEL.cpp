#include "card/TImageEL.h"

#include "card/ChangeNotify.h"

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

void TImageEL::setTate(bool value) { setAndNotify(this, FTate, value); }
void TImageEL::setBold(bool value) { setAndNotify(this, FBold, value); }
void TImageEL::setIta(bool value) { setAndNotify(this, FIta, value); }
void TImageEL::setAlignment(ItemAlignment value) { setAndNotify(this, FAlignment, value); }
