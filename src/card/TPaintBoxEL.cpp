/*
 * A transparent item that draws nothing itself: paintEvent opens a painter and lends it to
 * OnPaint. The setters store a value and call Change only when it differs.
 */
#include "card/TPaintBoxEL.h"

#include <QPainter>

TPaintBoxEL::TPaintBoxEL(QWidget *owner)
    : QWidget(owner)
    , LineColor(0x80, 0x80, 0x80)
{
    // The card and the mizuhiki picture show through the item.
    setAttribute(Qt::WA_NoSystemBackground);
}

template<typename T> void TPaintBoxEL::assign(T &field, const T &value)
{
    // An equal value returns before Change, so a handler that sets the same value again does not
    // start another round.
    if (field == value)
        return;
    field = value;
    if (Change)
        Change(this);
}

void TPaintBoxEL::setTate(bool value)
{
    if (FTate == value)
        return;
    FTate = value;
    // The sides swap with the direction: 40×200 becomes 200×40. Resizing before Change lets the
    // handler see the new size.
    resize(height(), width());
    if (Change)
        Change(this);
}

void TPaintBoxEL::setFit(bool value) { assign(FFit, value); }
void TPaintBoxEL::setBold(bool value) { assign(FBold, value); }
void TPaintBoxEL::setIta(bool value) { assign(FIta, value); }
void TPaintBoxEL::setTurn(bool value) { assign(FTurn, value); }
void TPaintBoxEL::setAlignment(ItemAlignment value) { assign(FAlignment, value); }

void TPaintBoxEL::paintEvent(QPaintEvent *)
{
    if (!OnPaint)
        return;
    QPainter painter(this);
    OnPaint(this, painter);
}

void TPaintBoxEL::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TPaintBoxEL::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (OnMouseLeave)
        OnMouseLeave(this);
}
