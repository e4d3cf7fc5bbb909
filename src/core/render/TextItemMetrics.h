#pragma once

#include <QString>

// Whole-pixel measures of one text item's font, as the card's layout needs them: the
// advance of a string along its run, and the font's cell height (the column's thickness
// when the item is vertical).
class TextItemMetrics
{
public:
    virtual ~TextItemMetrics() = default;
    virtual int textWidth(const QString &text) const = 0;
    virtual int textHeight(const QString &text) const = 0;
};
