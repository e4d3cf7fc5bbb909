#include "ui/card/PictureItemFrame.h"

PictureItemFrame::PictureItemFrame(QWidget *owner)
    : CardItem<QWidget>(owner)
{
    // The card's page shows through: the item itself draws nothing.
    setAttribute(Qt::WA_NoSystemBackground);
}
