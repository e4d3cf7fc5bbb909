#include "card/TImageEL.h"

TImageEL::TImageEL(QWidget *owner)
    : CardItem<QWidget>(owner)
{
    // The card's page shows through: the item itself draws nothing.
    setAttribute(Qt::WA_NoSystemBackground);
}
