#pragma once

#include "core/print/PageContent.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

// The card's bottom layer: the page of the design, the mizuhiki band and every item in
// their order, drawn as the page draws them, at the card's scale. What lies above it is the
// card's own: the printable area, the grid and the centre lines, then the items' frames,
// which take the mouse. Nothing drawn here is cut at an item's edge.
class CardPageLayer : public QWidget
{
    Q_OBJECT
public:
    explicit CardPageLayer(QWidget *parent = nullptr);

    // The page on a card of `cardSize`; `names`: its items' names, in the page's order.
    void setPage(const PageContent &page, const QStringList &names, const QSize &cardSize);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PageContent m_page;
    QStringList m_names;
    QSize m_cardSize;
    // Each picture and the mizuhiki as last drawn, at their size on the card: repaints at
    // that size reuse them.
    CardPageDevice::ScaledCopy m_mizuhiki;
    QHash<QString, CardPageDevice::ScaledCopy> m_pictures;
};
