#pragma once

#include <QString>
#include <QStringList>

// Items are named "PaintBoxEL" or "ImageEL" followed by a decimal number; the number of a
// text item tells its kind (1 inscription, 2 names, 3–19 extra texts).
namespace ItemNames {

inline constexpr int InscriptionNumber = 1;
inline constexpr int NamesNumber = 2;
inline constexpr int FirstExtraTextNumber = 3;
inline constexpr int LastNumber = 19;
inline constexpr int NotANumber = 99;

QString textItemName(int number);
QString pictureItemName(int number);
// The characters after "PaintBoxEL" read as a decimal number, 99 when they are not one.
int textItemNumber(const QString &name);
// The number after the prefix, or -1 when the name does not have that form.
int numberAfter(const QString &name, const QString &prefix);
// The smallest number in [first, last] that no name in `used` carries after `prefix`;
// -1 when all are taken.
int lowestFreeNumber(const QStringList &used, const QString &prefix, int first, int last);

QString textPrefix();
QString picturePrefix();

} // namespace ItemNames
