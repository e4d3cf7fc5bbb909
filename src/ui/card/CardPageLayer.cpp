#include "ui/card/CardPageLayer.h"

#include <QPaintEvent>
#include <QPainter>

CardPageLayer::CardPageLayer(QWidget *parent)
    : QWidget(parent)
{
    // The card's background and the items' frames take the mouse.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

namespace {

// Where an item may leave ink: its place, and a margin for italic and large glyphs that
// overhang it.
QRect inkBounds(const PageContent::Item &item)
{
    const QRect place = item.kind == PageContent::Item::Kind::Picture ? item.geometry : item.text.geometry;
    return place.adjusted(-place.width() / 2 - 4, -place.height() / 2 - 4, place.width() / 2 + 4,
                          place.height() / 2 + 4);
}

} // namespace

void CardPageLayer::setPage(const PageContent &page, const QStringList &names, const QSize &cardSize)
{
    // Only what changed is drawn again, as long as the rest lies as it did: typing in one
    // item repaints that item, not the card.
    const bool sameLayers = cardSize == m_cardSize && page.mizuhikiKind == m_page.mizuhikiKind
                            && page.mizuhikiBand == m_page.mizuhikiBand && page.ppi == m_page.ppi && names == m_names;
    QRegion changed;
    if (sameLayers) {
        for (qsizetype i = 0; i < page.backToFront.size(); ++i) {
            if (!(page.backToFront.at(i) == m_page.backToFront.at(i)))
                changed += inkBounds(page.backToFront.at(i)) | inkBounds(m_page.backToFront.at(i));
        }
    }
    if (cardSize != m_cardSize || page.mizuhikiKind != m_page.mizuhikiKind || page.mizuhikiBand != m_page.mizuhikiBand)
        m_mizuhiki = {};
    m_page = page;
    m_names = names;
    m_cardSize = cardSize;
    for (auto kept = m_pictures.begin(); kept != m_pictures.end();) {
        if (names.contains(kept.key()))
            ++kept;
        else
            kept = m_pictures.erase(kept);
    }
    setGeometry(QRect(QPoint(0, 0), cardSize));
    if (sameLayers)
        update(changed);
    else
        update();
}

void CardPageLayer::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    if (m_page.mizuhikiKind > 0 && !m_page.mizuhikiBand.isEmpty()) {
        painter.save();
        painter.translate(m_page.mizuhikiBand.topLeft());
        m_page.drawMizuhikiOnCard(painter, m_cardSize, m_mizuhiki);
        painter.restore();
    }
    for (qsizetype i = 0; i < m_page.backToFront.size(); ++i) {
        const PageContent::Item &item = m_page.backToFront.at(i);
        const QString name = m_names.value(i);
        const bool picture = item.kind == PageContent::Item::Kind::Picture;
        const QRect &place = picture ? item.geometry : item.text.geometry;
        if (!event->region().intersects(inkBounds(item)))
            continue;  // nothing of it in what is repainted
        painter.save();
        painter.translate(place.topLeft());
        if (picture) {
            if (!item.picturePath.isEmpty())
                PageContent::drawPictureOnCard(painter, item, m_page.ppi, m_cardSize, m_pictures[name]);
        } else {
            PageContent::drawTextOnCard(painter, item, m_page.ppi);
        }
        painter.restore();
    }
}
