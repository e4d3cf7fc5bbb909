/*
 * Looks items up by name in the back-to-front list, restacks them, compares one text item across
 * two designs, and converts the page offset between millimetres and whole tenths.
 */
#include "core/model/Design.h"

#include <cmath>

const DesignItem *Design::item(const QString &name) const
{
    for (const DesignItem &i : backToFront) {
        if (i.name == name)
            return &i;
    }
    return nullptr;
}

DesignItem *Design::item(const QString &name)
{
    // Through the list's own non-const access: a list shared with another design is copied
    // first, so the change stays in this one.
    for (DesignItem &i : backToFront) {
        if (i.name == name)
            return &i;
    }
    return nullptr;
}

void Design::bringToFront(const QString &name)
{
    for (qsizetype i = 0; i < backToFront.size(); ++i) {
        if (backToFront.at(i).name == name) {
            backToFront.move(i, backToFront.size() - 1);
            return;
        }
    }
}

bool Design::showsTextAlike(const Design &other, const QString &name) const
{
    const DesignItem *mine = item(name);
    const DesignItem *theirs = other.item(name);
    // Missing from both designs counts as alike, missing from just one as different.
    if (!mine || !theirs)
        return !mine && !theirs;
    if (!(*mine == *theirs))
        return false;
    if (name == InscriptionName)
        return inscription == other.inscription;
    if (name == NamesName)
        return names == other.names && namesAlignment == other.namesAlignment && nameSpacing == other.nameSpacing
               && namesTitle == other.namesTitle;
    return true;
}

QPoint Design::offsetTenths() const
{
    // Rounded to the nearest tenth: 2.46 mm gives 25, where a bare int conversion would cut it to
    // 24.
    return QPoint(int(std::lround(offsetX * 10)), int(std::lround(offsetY * 10)));
}

void Design::setOffsetTenths(QPoint tenths)
{
    const int limit = int(MaxOffset * 10);
    // The limit is 100 tenths, so 123 is held at 100 and stored as 10.0 mm; an integer division
    // would lose the decimal.
    offsetX = qBound(-limit, tenths.x(), limit) / 10.0;
    offsetY = qBound(-limit, tenths.y(), limit) / 10.0;
}
