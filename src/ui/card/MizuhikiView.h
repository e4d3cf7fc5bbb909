#pragma once

#include "print/PrintedPage.h"

#include <QWidget>

// The card's bottom layer: the mizuhiki band, drawn as the page draws it.
class MizuhikiView : public QWidget
{
    Q_OBJECT
public:
    explicit MizuhikiView(QWidget *parent = nullptr);

    // The band of `page` (its mizuhiki kind and band, at its scale; its items are not drawn
    // here) on a card of `cardSize`; the view takes the band's place.
    void setBand(const PrintedPage &page, const QSize &cardSize);
    void clear();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PrintedPage FBand;
    QSize FCardSize;
    CardPageDevice::ScaledCopy FShown;
};
