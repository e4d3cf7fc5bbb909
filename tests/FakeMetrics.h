#pragma once

#include "render/TextItemMetrics.h"

// A font whose measures are known: full-width characters 10 pixels long, half-width ones 5,
// every cell 12 pixels thick; a surrogate pair is one character.
class FakeMetrics : public TextItemMetrics
{
public:
    int textWidth(const QString &text) const override
    {
        int width = 0;
        for (QChar c : text)
            width += c.isLowSurrogate() ? 0 : c.unicode() < 0x80 ? 5 : 10;
        return width;
    }
    int textHeight(const QString &) const override { return 12; }
};
