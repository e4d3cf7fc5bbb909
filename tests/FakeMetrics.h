#pragma once

#include "core/render/TextItemMetrics.h"

// A font whose measures are known: full-width characters 10 pixels long, half-width ones 5,
// every cell 12 pixels thick, unless told otherwise; a surrogate pair is one character.
class FakeMetrics : public TextItemMetrics
{
public:
    FakeMetrics() = default;
    FakeMetrics(int fullWidth, int halfWidth, int cell) : m_full(fullWidth), m_half(halfWidth), m_cell(cell) {}
    int textWidth(const QString &text) const override
    {
        int width = 0;
        for (QChar c : text)
            width += c.isLowSurrogate() ? 0 : c.unicode() < 0x80 ? m_half : m_full;
        return width;
    }
    int textHeight(const QString &) const override { return m_cell; }

private:
    int m_full = 10;
    int m_half = 5;
    int m_cell = 12;
};
