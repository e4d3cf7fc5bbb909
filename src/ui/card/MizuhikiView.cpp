/*
 * Shows one page's mizuhiki band: setBand() stores the page and moves the widget onto the band's
 * rectangle, while clear() returns to a default page and drops the scaled copy.
 */
#include "card/MizuhikiView.h"

#include <QPainter>

MizuhikiView::MizuhikiView(QWidget *parent)
    : QWidget(parent)
{
}

void MizuhikiView::setBand(const PrintedPage &page, const QSize &cardSize)
{
    FBand = page;
    FCardSize = cardSize;
    setGeometry(page.mizuhikiBand);
    update();
}

void MizuhikiView::clear()
{
    FBand = PrintedPage();
    FShown = {};
    update();
}

void MizuhikiView::paintEvent(QPaintEvent *)
{
    if (FBand.mizuhikiKind <= 0)
        return;
    QPainter painter(this);
    FBand.drawMizuhikiOnCard(painter, FCardSize, FShown);
}
