#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

// The rules by which items move on the card with the mouse and the keys, in card pixels.
// Text items are held on the card; picture items are moved and resized by their edges.
namespace ItemMoves {

// A text item dragged by `delta`: held on the card, top before bottom and left before
// right, so an item taller than the card ends with its bottom on the card's bottom.
QRect dragTextItem(const QRect &item, const QPoint &delta, const QSize &card, bool *clamped);

enum class Edge { None, First, Second };  // left/top, right/bottom
inline constexpr int EdgeZone = 5;
inline constexpr int MinimumPictureSize = 15;

struct EdgeZones {
    Edge horizontal = Edge::None;  // left or right zone
    Edge vertical = Edge::None;    // top or bottom zone
    friend bool operator==(const EdgeZones &, const EdgeZones &) = default;
};
// The 5-pixel zones of a picture item at a point in its own pixels; left wins over right
// and top over bottom in an item too small for both.
EdgeZones edgeZones(const QSize &item, const QPoint &at);
// The cursor shape for hovering at (or grabbing) those zones: Qt::CursorShape values.
int cursorForZones(const EdgeZones &zones, bool grabbing);

// One mouse step of a picture item being moved (no zone) or resized (by the zones).
struct PictureStep {
    QRect bounds;         // the item's new bounds
    QPoint grabPoint;     // the new reference point in the item's own pixels
    bool refused = false; // a side would have become smaller than the minimum
};
PictureStep stepPicture(const QRect &bounds, const QPoint &grabPoint, const QPoint &mouse, const EdgeZones &resize);

// Keys move an item only when it then lies wholly on the card: no partial step.
bool wholeStepFits(const QRect &item, const QPoint &step, const QSize &card);
// A picture released wholly off the card goes back to its top-left corner.
bool whollyOffCard(const QRect &item, const QSize &card);

} // namespace ItemMoves
