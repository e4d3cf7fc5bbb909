#pragma once

#include "core/print/CardPageDevice.h"
#include "core/print/PrintLayout.h"
#include "core/render/FontSpec.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>

class PageCanvas;
class QPainter;

// What the print engine puts on a sheet, in card pixels: the mizuhiki band, then the items
// back to front. Built from the card on screen, or straight from a design file when no
// window is needed; both draw through the same calls.
struct PageContent {
    struct Item {
        enum class Kind { Picture, Text };
        Kind kind = Kind::Text;
        QString picturePath;    // pictures: the file, drawn over `geometry`
        QRect geometry;
        PrintedTextItem text;   // text items: what they print and where (its own geometry)
        FontSpec measuredFont;  // the card's font the item was sized with
        QString fontName;
        int fontSize = 11;      // points
        QColor fontColor = Qt::black;
        bool bold = false;
        bool fits = true;       // false: too long for its room even at the fitting's limits
        friend bool operator==(const Item &, const Item &) = default;
    };

    int ppi = 96;
    int cardWidth = 0;
    int mizuhikiKind = 0;  // 0: no mizuhiki
    QRect mizuhikiBand;
    QList<Item> backToFront;

    friend bool operator==(const PageContent &, const PageContent &) = default;

    // Draws the page. A picture that cannot be read ends the page there.
    void draw(PageCanvas &canvas) const;
    // Draws one text item as the page does; the card draws its items with it too, at its
    // own scale, so that it shows what the paper gets.
    static void drawText(PageCanvas &canvas, const Item &item, int ppi);
    // The same at the card's scale, onto a painter in the item's own pixels: the card shows
    // what the paper gets.
    static void drawTextOnCard(QPainter &painter, const Item &item, int ppi);
    // A picture item as the page draws it, at the card's scale, onto a painter in the item's
    // own pixels; its picture from the card's copy (`cardSize`) through the copy the item
    // keeps at its size.
    static void drawPictureOnCard(QPainter &painter, const Item &item, int ppi, const QSize &cardSize,
                                  CardPageDevice::ScaledCopy &kept);
    // The mizuhiki band as the page draws it, at the card's scale, onto a painter in the
    // pixels of the card's layer over `mizuhikiBand`; the picture as for picture items.
    void drawMizuhikiOnCard(QPainter &painter, const QSize &cardSize, CardPageDevice::ScaledCopy &kept) const;

private:
    static bool drawPicture(PageCanvas &canvas, const Item &item, int ppi);
    void drawMizuhiki(PageCanvas &canvas) const;
};
