#pragma once

#include "ui/card/CardItem.h"

#include <QWidget>
#include <functional>

// A picture item on the card: an awabi symbol or a picture file. It draws nothing: the
// card's page shows the picture under it (CardPageLayer); the item takes the mouse.
class PictureItemFrame : public CardItem<QWidget>
{
    Q_OBJECT
public:
    explicit PictureItemFrame(QWidget *owner);

    QString PicPath;  // full path of the picture file the item shows
    // The picture's own size in card pixels, what 100 % in the scale dialog means.
    QSize NaturalSize;
};
