#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

// The mizuhiki band: which built-in picture a kind shows and where it lies on the card.
namespace Mizuhiki {

// "水引なし", the six cords and "赤棒", in the order of the kind list.
inline constexpr int KindCount = 8;

// The kinds' names as the kind list shows them, from "水引なし" (0).
const QStringList &names();

// The built-in picture of a kind (1 to 7); "m_red" past the cords.
QString resourceName(int kind);
// Across the card's width less a pixel, keeping the picture's proportions, centred on the
// card's height.
QRect band(const QSize &card, const QSize &picture);
// Where the knot of a kind (1 to 7) lies on the card, its loops and tails included, when
// its picture lies over `band`: texts keep clear of it. The red bar's is the bar itself.
QRect knotBox(int kind, const QRect &band);

} // namespace Mizuhiki
