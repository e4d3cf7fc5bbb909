#pragma once

#include "card/CardItem.h"
#include "base/ItemAlignment.h"
#include "print/CardPageDevice.h"

#include <QColor>
#include <QWidget>
#include <functional>

// A picture item on the card: an awabi symbol or a picture file. Only PicPath is used by
// the program; the other fields are carried along with their defaults. It draws nothing
// itself; the main window paints it as the page does (OnPaint).
class TImageEL : public CardItem<QWidget>
{
    Q_OBJECT
public:
    explicit TImageEL(QWidget *owner);

    std::function<void(TImageEL *)> Change;
    std::function<void(TImageEL *, QPainter &)> OnPaint;

    bool Tate() const { return FTate; }
    void setTate(bool value);
    bool Bold() const { return FBold; }
    void setBold(bool value);
    bool Ita() const { return FIta; }
    void setIta(bool value);
    ItemAlignment Alignment() const { return FAlignment; }
    void setAlignment(ItemAlignment value);

    QString Moji;
    bool Post = false;
    bool Fit = false;
    int FontSize = 11;
    int Gyokan = 0;
    QString PicPath;  // full path of the picture file the item shows
    // The picture's own size in card pixels, what 100 % in the scale dialog means.
    QSize NaturalSize;
    // The picture as last drawn, at the item's size: repaints at that size reuse it.
    CardPageDevice::ScaledCopy Shown;
    bool PicFlg = false;
    QString FldFontName;
    QColor FldFontColor = Qt::black;
    int Tag = 0;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool FTate = true;
    bool FBold = false;
    bool FIta = false;
    ItemAlignment FAlignment = ItemAlignment::Left;
};
