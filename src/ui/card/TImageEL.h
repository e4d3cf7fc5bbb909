#pragma once

#include "card/CardItem.h"
#include "print/CardPageDevice.h"

#include <QWidget>
#include <functional>

// A picture item on the card: an awabi symbol or a picture file. It draws nothing itself;
// the main window paints it as the page does (OnPaint).
class TImageEL : public CardItem<QWidget>
{
    Q_OBJECT
public:
    explicit TImageEL(QWidget *owner);

    std::function<void(TImageEL *, QPainter &)> OnPaint;

    QString PicPath;  // full path of the picture file the item shows
    // The picture's own size in card pixels, what 100 % in the scale dialog means.
    QSize NaturalSize;
    // The picture as last drawn, at the item's size: repaints at that size reuse it.
    CardPageDevice::ScaledCopy Shown;

protected:
    void paintEvent(QPaintEvent *event) override;
};
