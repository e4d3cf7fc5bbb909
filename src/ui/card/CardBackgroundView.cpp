#include "ui/card/CardBackgroundView.h"

#include <QPaintEvent>
#include <QPainter>

CardBackgroundView::CardBackgroundView(QWidget *parent)
    : QWidget(parent)
{
}

void CardBackgroundView::setBackground(const CardBackground &background)
{
    FBackground = background;
    FShown = true;
    update();
}

void CardBackgroundView::clear()
{
    FShown = false;
    update();
}

void CardBackgroundView::paintEvent(QPaintEvent *event)
{
    if (!FShown)
        return;
    QPainter painter(this);
    painter.setClipRegion(event->region());
    FBackground.paint(painter);
}
