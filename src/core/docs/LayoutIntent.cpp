#include "core/docs/LayoutIntent.h"

#include "core/base/Units.h"
#include "core/card/Mizuhiki.h"
#include "core/docs/DesignLayout.h"
#include "core/model/Design.h"

namespace LayoutIntent {

bool isCentred(const QRect &item, const QSize &card)
{
    // Twice the distance of the item's centre from the card's, in whole pixels.
    return std::abs(2 * item.left() + item.width() - card.width()) <= 2;
}

int centredLeft(int width, const QSize &card) { return card.width() / 2 - width / 2; }

QRect marginBox(const QSize &card, int ppi)
{
    const int margin = Units::tenthsToPixels(MarginTenths, ppi);
    return QRect(QPoint(0, 0), card).adjusted(margin, margin, -margin, -margin);
}

QRect room(const Design &design, const QString &itemName, const QSize &card, int ppi)
{
    const QRect box = marginBox(card, ppi);
    const bool inscription = itemName == Design::InscriptionName;
    if ((!inscription && itemName != Design::NamesName) || design.mizuhikiKind <= 0)
        return box;
    const QRect knot = Mizuhiki::knotBox(design.mizuhikiKind, DesignLayout::mizuhikiBand(design.mizuhikiKind, card));
    if (knot.isEmpty())
        return box;
    QRect room = box;
    if (inscription)
        room.setBottom(std::min(box.bottom(), knot.top() - 1));
    else
        room.setTop(std::max(box.top(), knot.bottom() + 1));
    return room.isValid() ? room : box;
}

QSize reach(const QRect &room, const QRect &marginBox, const QPoint &topLeft, bool vertical, bool centred)
{
    const auto inside = [&](const QRect &r) {
        return topLeft.y() >= r.top() && topLeft.y() <= r.bottom()
               && (centred || (topLeft.x() >= r.left() && topLeft.x() <= r.right()));
    };
    const QRect r = inside(room) ? room : inside(marginBox) ? marginBox : QRect();
    if (r.isNull())
        return {};
    const int down = r.bottom() + 1 - topLeft.y();
    const int right = centred ? r.width() : r.right() + 1 - topLeft.x();
    // A column's thickness is laid out to the left of its right edge, so across it the whole
    // width of the room counts.
    return vertical ? QSize(r.width(), down) : QSize(right, down);
}

} // namespace LayoutIntent
