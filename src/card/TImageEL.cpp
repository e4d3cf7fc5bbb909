#include "card/TImageEL.h"

TImageEL::TImageEL(QWidget *owner)
    : QLabel(owner)
{
    setScaledContents(true);
}

template<typename T> void TImageEL::assign(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    if (Change)
        Change(this);
}

void TImageEL::setTate(bool value) { assign(FTate, value); }
void TImageEL::setBold(bool value) { assign(FBold, value); }
void TImageEL::setIta(bool value) { assign(FIta, value); }
void TImageEL::setAlignment(ItemAlignment value) { assign(FAlignment, value); }

void TImageEL::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TImageEL::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    if (OnMouseLeave)
        OnMouseLeave(this);
}
