/*
 * Derives the card's size from the printer's paper and computes default positions. Sizes pass from
 * paperTenths through cardSize to shownCardSize, which adds the fallback; the position functions
 * work on pixel sizes and do not depend on one another.
 */
#include "core/card/CardLayout.h"

#include "core/base/Units.h"
#include "core/base/PrinterPage.h"

namespace CardLayout {

QSize paperTenths(const PrinterPage &page)
{
    return {Units::deviceToTenths(page.paperWidth, page.dpiY),
            Units::deviceToTenths(page.paperHeight, page.dpiY)};
}

QSize cardSize(const PrinterPage &page, int ppi)
{
    const QSize tenths = paperTenths(page);
    return {Units::tenthsToPixels(tenths.width(), ppi), Units::tenthsToPixels(tenths.height(), ppi)};
}

QSize shownCardSize(const PrinterPage &page, int ppi)
{
    const QSize card = cardSize(page, ppi);
    // A page of zeros gives a 0×0 card, because the conversions return 0 for a zero dpi. The
    // fallback at 96 ppi is 1123×794.
    if (!card.isEmpty())
        return card;
    return {Units::tenthsToPixels(2970, ppi), Units::tenthsToPixels(2100, ppi)};
}

QString paperSizeText(const PrinterPage &page)
{
    const int widthTenths = Units::deviceToTenthsRounded(page.paperWidth, page.dpiY);
    const int heightTenths = Units::deviceToTenthsRounded(page.paperHeight, page.dpiY);
    auto millimetres = [](int tenths) { return QString::number(qRound(tenths / 10.0)); };
    return millimetres(widthTenths) + QChar(0x00D7) + millimetres(heightTenths) + QChar(u' ')
           + QChar(0x339C);
}

QPoint centeredCardPosition(const QSize &frame, const QSize &card)
{
    // A card wider than the frame starts at 0, since centring it would put its left edge at a
    // negative position.
    const int left = card.width() < frame.width() ? (frame.width() - card.width()) / 2 : 0;
    const int top = card.height() < frame.height() ? (frame.height() - card.height()) / 2 : 0;
    return {left, top};
}

QPoint inscriptionPosition(const QSize &card, const QSize &item)
{
    // An eighth of the spare height goes above the item: 794 - 94 leaves 700, so the top is 87.
    return {(card.width() - item.width()) / 2, (card.height() - item.height()) / 8};
}

QPoint namesPosition(const QSize &card, const QSize &item)
{
    // The height is divided before it is multiplied: 794 / 7 is 113, so the top is 565, not 567.
    return {card.width() / 2 - item.width() / 2, (card.height() / 7) * 5};
}

QPoint picturePosition(const QSize &card, int index)
{
    return {1 + 12 * index, card.height() / 3};
}

QPoint extraTextPosition(int index)
{
    return {1 + 12 * index, 1 + 12 * index};
}

} // namespace CardLayout
