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
    const bool sameLayers = cardSize == FCardSize && page.mizuhikiKind == FPage.mizuhikiKind
                            && page.mizuhikiBand == FPage.mizuhikiBand && page.ppi == FPage.ppi && names == FNames;
    QRegion changed;
    if (sameLayers) {
        for (qsizetype i = 0; i < page.backToFront.size(); ++i) {
            if (!(page.backToFront.at(i) == FPage.backToFront.at(i)))
                changed += inkBounds(page.backToFront.at(i)) | inkBounds(FPage.backToFront.at(i));
        }
    }
    if (cardSize != FCardSize || page.mizuhikiKind != FPage.mizuhikiKind || page.mizuhikiBand != FPage.mizuhikiBand)
        FMizuhiki = {};
    FPage = page;
    FNames = names;
    FCardSize = cardSize;
    for (auto kept = FPictures.begin(); kept != FPictures.end();) {
        if (names.contains(kept.key()))
            ++kept;
        else
            kept = FPictures.erase(kept);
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
    if (FPage.mizuhikiKind > 0 && !FPage.mizuhikiBand.isEmpty()) {
        painter.save();
        painter.translate(FPage.mizuhikiBand.topLeft());
        FPage.drawMizuhikiOnCard(painter, FCardSize, FMizuhiki);
        painter.restore();
    }
    for (qsizetype i = 0; i < FPage.backToFront.size(); ++i) {
        const PageContent::Item &item = FPage.backToFront.at(i);
        const QString name = FNames.value(i);
        const bool picture = item.kind == PageContent::Item::Kind::Picture;
        const QRect &place = picture ? item.geometry : item.text.geometry;
        if (!event->region().intersects(inkBounds(item)))
            continue;  // nothing of it in what is repainted
        painter.save();
        painter.translate(place.topLeft());
        if (picture) {
            if (!item.picturePath.isEmpty())
                PageContent::drawPictureOnCard(painter, item, FPage.ppi, FCardSize, FPictures[name]);
        } else {
            PageContent::drawTextOnCard(painter, item, FPage.ppi);
        }
        painter.restore();
    }
}
