/*
 * A picture label whose setters hand the field and new value to setAndNotify, and whose enter and
 * leave events reach optional callbacks after QLabel has handled them.
 */
#include "card/TImageEL.h"

#include "card/ChangeNotify.h"

TImageEL::TImageEL(QWidget *owner)
    : QLabel(owner)
{
    // The pixmap is stretched to the label, so resizing the item resizes its picture.
    setScaledContents(true);
}

void TImageEL::setTate(bool value) { setAndNotify(this, FTate, value); }
void TImageEL::setBold(bool value) { setAndNotify(this, FBold, value); }
void TImageEL::setIta(bool value) { setAndNotify(this, FIta, value); }
void TImageEL::setAlignment(ItemAlignment value) { setAndNotify(this, FAlignment, value); }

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
