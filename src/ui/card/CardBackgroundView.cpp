/*
 * Keeps its own background and redraws only the region a paint event exposes; after clear()
 * nothing is drawn, though background() still returns the last one set.
 */
#include "ui/card/CardBackgroundView.h"

#include <QPaintEvent>
#include <QPainter>

CardBackgroundView::CardBackgroundView(QWidget *parent)
    : QWidget(parent)
{
}

void CardBackgroundView::setBackground(const CardBackground &background)
{
    m_background = background;
    m_shown = true;
    update();
}

void CardBackgroundView::clear()
{
    m_shown = false;
    update();
}

void CardBackgroundView::paintEvent(QPaintEvent *event)
{
    if (!m_shown)
        return;
    QPainter painter(this);
    painter.setClipRegion(event->region());
    m_background.paint(painter);
}
