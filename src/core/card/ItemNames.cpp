/*
 * Builds item names from a prefix and a number, and reads the number back. The readers differ:
 * textItemNumber skips the prefix's length without comparing it and falls back to 99, while
 * numberAfter requires the prefix and falls back to -1.
 */
#include "core/card/ItemNames.h"

using namespace Qt::StringLiterals;

namespace ItemNames {

QString textPrefix() { return u"PaintBoxEL"_s; }
QString picturePrefix() { return u"ImageEL"_s; }

QString textItemName(int number) { return textPrefix() + QString::number(number); }
QString pictureItemName(int number) { return picturePrefix() + QString::number(number); }

static int readDecimal(QStringView digits, int fallback)
{
    // Like a Pascal StrToInt: an optional sign and decimal digits, nothing else.
    if (digits.isEmpty())
        return fallback;
    // Digits too large for an int also clear ok and give the fallback.
    bool ok = false;
    const int value = digits.toInt(&ok, 10);
    return ok ? value : fallback;
}

int textItemNumber(const QString &name)
{
    return readDecimal(QStringView(name).mid(textPrefix().size()), NotANumber);
}

int numberAfter(const QString &name, const QString &prefix)
{
    if (!name.startsWith(prefix))
        return -1;
    return readDecimal(QStringView(name).mid(prefix.size()), -1);
}

int lowestFreeNumber(const QStringList &used, const QString &prefix, int first, int last)
{
    for (int n = first; n <= last; ++n) {
        const QString candidate = prefix + QString::number(n);
        // Whole names are compared, so "ImageEL03" does not occupy number 3.
        if (!used.contains(candidate))
            return n;
    }
    return -1;
}

} // namespace ItemNames
