#pragma once

#include <QRect>
#include <QSize>
#include <QString>

struct Design;

// What a text item is meant to do on the card, beyond where it was left: stand on the
// centre line, and keep within the room its kind of text has.
namespace LayoutIntent {

// Texts keep this far from the paper's edges, on any printer.
inline constexpr int MarginTenths = 50;

// Whether an item stands on the card's vertical centre line, to a pixel.
bool isCentred(const QRect &item, const QSize &card);
// The left edge that puts an item of `width` on the centre line (as 中央 does).
int centredLeft(int width, const QSize &card);

// The card less its margins.
QRect marginBox(const QSize &card, int ppi);
// The room of a design's text item: the inscription above the mizuhiki's knot, the names
// below it, down to the margin; the card less its margins for extra texts and without a
// mizuhiki.
QRect room(const Design &design, const QString &itemName, const QSize &card, int ppi);

// How far a text item starting at `topLeft` may reach in `room`: along its run (down a
// column, across a line; a centred line has the room's whole width) and across it. An item
// starting outside the room has the card less its margins instead; one outside that too is
// where the user put it, and nothing limits it.
QSize reach(const QRect &room, const QRect &marginBox, const QPoint &topLeft, bool vertical, bool centred);

} // namespace LayoutIntent
