/*
 * Geometry for moving items, with no state kept between calls. For a picture, edgeZones tells
 * which edges a point grabs, cursorForZones picks the matching cursor, and stepPicture applies one
 * mouse move with those zones. The grabPoint it returns is the reference for the next step.
 */
#include "core/card/ItemMoves.h"

#include <Qt>

namespace ItemMoves {

QRect dragTextItem(const QRect &item, const QPoint &delta, const QSize &card, bool *clamped)
{
    int left = item.left() + delta.x();
    int top = item.top() + delta.y();
    bool held = false;
    if (top < 0) {
        top = 0;
        held = true;
    }
    // Tested after the top edge, so it has the last word: an item 120 high on a card of 100 ends
    // at -20 and counts as clamped whatever the delta.
    if (top + item.height() > card.height()) {
        top = card.height() - item.height();
        held = true;
    }
    if (left < 0) {
        left = 0;
        held = true;
    }
    if (left + item.width() > card.width()) {
        left = card.width() - item.width();
        held = true;
    }
    if (clamped)
        *clamped = held;
    return QRect(left, top, item.width(), item.height());
}

EdgeZones edgeZones(const QSize &item, const QPoint &at)
{
    EdgeZones zones;
    // In an item 100 wide, x from 0 to 4 is the left zone and 96 to 99 the right one. At a width
    // of 8, x = 4 satisfies both tests and the left wins.
    if (at.x() < EdgeZone)
        zones.horizontal = Edge::First;
    else if (item.width() - at.x() < EdgeZone)
        zones.horizontal = Edge::Second;
    if (at.y() < EdgeZone)
        zones.vertical = Edge::First;
    else if (item.height() - at.y() < EdgeZone)
        zones.vertical = Edge::Second;
    return zones;
}

int cursorForZones(const EdgeZones &zones, bool grabbing)
{
    const bool horizontal = zones.horizontal != Edge::None;
    const bool vertical = zones.vertical != Edge::None;
    if (!horizontal && !vertical)
        return grabbing ? Qt::DragMoveCursor : Qt::PointingHandCursor;
    if (!horizontal)
        return Qt::SizeVerCursor;
    if (!vertical)
        return Qt::SizeHorCursor;
    // Equal zones mean top-left or bottom-right, which share the falling diagonal; unequal ones
    // share the rising diagonal.
    return zones.horizontal == zones.vertical ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
}

PictureStep stepPicture(const QRect &bounds, const QPoint &grabPoint, const QPoint &mouse, const EdgeZones &resize)
{
    int dL = 0, dT = 0, dW = 0, dH = 0;
    QPoint point = mouse;
    const bool dragging = resize.horizontal == Edge::None && resize.vertical == Edge::None;
    // The left edge moves and the width changes by the opposite amount, so the right edge stays
    // put: 10 pixels to the right gives dL 10 and dW -10.
    if (resize.horizontal == Edge::First) {
        dL = mouse.x() - grabPoint.x();
        dW = grabPoint.x() - mouse.x();
    } else if (resize.horizontal == Edge::Second) {
        dW = mouse.x() - grabPoint.x();
    }
    if (resize.vertical == Edge::First) {
        dT = mouse.y() - grabPoint.y();
        dH = grabPoint.y() - mouse.y();
    } else if (resize.vertical == Edge::Second) {
        dH = mouse.y() - grabPoint.y();
    }
    if (dragging) {
        dL = mouse.x() - grabPoint.x();
        dT = mouse.y() - grabPoint.y();
    }

    PictureStep step;
    int left = bounds.left() + dL, top = bounds.top() + dT;
    int width = bounds.width() + dW, height = bounds.height() + dH;
    // A step below the minimum is refused on this axis, not cut to 15: a width of 20 with dW -8
    // stays 20, and left is restored with it. The other axis may still change.
    if (width < MinimumPictureSize) {
        // Either branch brings point back to the grab x, so a refused step leaves the reference
        // unchanged.
        if (resize.horizontal == Edge::Second)
            point.rx() -= dW;
        else
            point.setX(grabPoint.x());
        left = bounds.left();
        width = bounds.width();
        step.refused = true;
    }
    if (height < MinimumPictureSize) {
        if (resize.vertical == Edge::Second)
            point.ry() -= dH;
        else
            point.setY(grabPoint.y());
        top = bounds.top();
        height = bounds.height();
        step.refused = true;
    }
    step.bounds = QRect(left, top, width, height);
    // Where the item's origin stays put, the reference follows the mouse.
    step.grabPoint = grabPoint;
    // The origin stays while the right edge moves, so the reference must move too: grabbed at 98
    // with the mouse at 103, the width grows by 5 and the next step measures from 103. Otherwise
    // the same 5 would be added again.
    if (resize.horizontal == Edge::Second)
        step.grabPoint.setX(point.x());
    if (resize.vertical == Edge::Second)
        step.grabPoint.setY(point.y());
    return step;
}

bool wholeStepFits(const QRect &item, const QPoint &step, const QSize &card)
{
    const QRect moved = item.translated(step);
    // Touching the card's edge still fits; an item larger than the card never does.
    return moved.top() >= 0 && moved.top() + moved.height() <= card.height() && moved.left() >= 0
           && moved.left() + moved.width() <= card.width();
}

bool whollyOffCard(const QRect &item, const QSize &card)
{
    // The comparisons are strict: a picture whose left equals the card's width is not yet off it.
    return item.top() + item.height() < 0 || item.left() + item.width() < 0 || item.top() > card.height()
           || item.left() > card.width();
}

} // namespace ItemMoves
