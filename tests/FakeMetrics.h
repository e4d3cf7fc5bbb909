#pragma once

#include "core/render/TextItemMetrics.h"

// A font whose measures are known: full-width characters 10 pixels long, half-width ones 5,
// every cell 12 pixels thick, unless told otherwise; a surrogate pair is one character.
class FakeMetrics : public TextItemMetrics
{
public:
    FakeMetrics() = default;
    FakeMetrics(int fullWidth, int halfWidth, int cell) : FFull(fullWidth), FHalf(halfWidth), FCell(cell) {}
    int textWidth(const QString &text) const override
    {
        int width = 0;
        for (QChar c : text)
            width += c.isLowSurrogate() ? 0 : c.unicode() < 0x80 ? FHalf : FFull;
        return width;
    }
    int textHeight(const QString &) const override { return FCell; }

private:
    int FFull = 10;
    int FHalf = 5;
    int FCell = 12;
};
