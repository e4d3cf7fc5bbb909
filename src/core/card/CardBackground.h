#pragma once

#include <QImage>
#include <QList>
#include <QRect>

class QPainter;
struct PrinterPage;

// The card's background: the outline of what the printer can reach, the grid and the
// centre lines. Transparent elsewhere, so the mizuhiki picture shows through it.
struct CardBackground {
    QSize card;
    QRect printable;       // in card pixels
    bool grid = false;
    bool centreLines = false;
    int gridSpacing = 26;  // pixels

    // The printable area of the current paper on a card at `ppi`.
    static QRect printableArea(const PrinterPage &page, int ppi);
    // Trunc(2540 / ppi + 0.5): a grid square of about a quarter of an inch.
    static int gridSpacingFor(int ppi);
    // Positions of the grid lines across `length`: the centre first, then pairs outwards,
    // never at or before 0.
    static QList<int> gridLines(int length, int spacing);

    // Onto a transparent image of the card's size (for a small card: a large one would not
    // fit in memory).
    QImage draw() const;
    // Onto any painter in card pixels; the screen draws only what it shows, however large
    // the card.
    void paint(QPainter &painter) const;
};
