/*
 * Draws the guides behind the items in card pixels: printable outline, then grid, then centre
 * lines, each over the one before. The static functions compute values in the units paint expects,
 * and draw only wraps paint in an image of the card's size.
 */
#include "core/card/CardBackground.h"

#include "core/base/Units.h"
#include "core/base/PrinterPage.h"

#include <QPainter>

QRect CardBackground::printableArea(const PrinterPage &page, int ppi)
{
    // Both directions use the vertical resolution, as the card's size does.
    auto pixels = [&](int device) { return Units::tenthsToPixels(Units::deviceToTenths(device, page.dpiY), ppi); };
    // Device pixels are cut to tenths first: an offset of 100 at 600 dpi is 42 tenths, which is 16
    // pixels at 96 ppi.
    return QRect(pixels(page.leftOffset), pixels(page.topOffset), pixels(page.pageWidth), pixels(page.pageHeight));
}

int CardBackground::gridSpacingFor(int ppi) { return ppi > 0 ? int(2540.0 / ppi + 0.5) : 26; }

QList<int> CardBackground::gridLines(int length, int spacing)
{
    const int centre = length / 2;
    QList<int> lines{centre};
    if (spacing <= 0)
        return lines;
    // Length 100 with spacing 26 gives 50, 76 and 24; the next pair would start at -2. A spacing
    // of 0 would never end this loop, hence the return above.
    for (int k = 1; centre - k * spacing > 0; ++k)
        lines << centre + k * spacing << centre - k * spacing;
    return lines;
}

QImage CardBackground::draw() const
{
    QImage image(card, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so it must be cleared first.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter);
    return image;
}

void CardBackground::paint(QPainter &painter) const
{
    painter.setBrush(Qt::NoBrush);

    // A printer that reaches the whole sheet has nothing to outline.
    if (printable.left() > 0 || printable.top() > 0) {
        painter.setPen(QColor(192, 192, 192));
        // QRect::right() is left + width - 1, so the corners are built from width and height
        // instead.
        const QPoint corners[4] = {printable.topLeft(),
                                   {printable.left() + printable.width(), printable.top()},
                                   {printable.left() + printable.width(), printable.top() + printable.height()},
                                   {printable.left(), printable.top() + printable.height()}};
        painter.drawPolygon(corners, 4);
    }
    if (grid) {
        painter.setPen(QColor(255, 177, 177));
        for (int x : gridLines(card.width(), gridSpacing))
            painter.drawLine(x, 0, x, card.height());
        for (int y : gridLines(card.height(), gridSpacing))
            painter.drawLine(0, y, card.width(), y);
    }
    if (centreLines) {
        painter.setPen(QColor(255, 107, 107));
        painter.drawLine(card.width() / 2, 0, card.width() / 2, card.height());
        painter.drawLine(0, card.height() / 2, card.width(), card.height() / 2);
    }
}
