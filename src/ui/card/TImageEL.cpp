#include "card/TImageEL.h"

#include "card/ChangeNotify.h"

TImageEL::TImageEL(QWidget *owner)
    : CardItem<QLabel>(owner)
{
    setScaledContents(true);
}

void TImageEL::setTate(bool value) { setAndNotify(this, FTate, value); }
void TImageEL::setBold(bool value) { setAndNotify(this, FBold, value); }
void TImageEL::setIta(bool value) { setAndNotify(this, FIta, value); }
void TImageEL::setAlignment(ItemAlignment value) { setAndNotify(this, FAlignment, value); }
