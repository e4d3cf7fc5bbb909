#pragma once

#include "core/base/UprightRuns.h"

#include <QString>

// A text item's font as the item stores it. The face name keeps the Windows spelling of
// vertical fonts: a leading "@" asks for the family's vertical variant ("@ＭＳ 明朝").
struct FontSpec {
    QString faceName;
    qreal pixelSize = 15;   // em size in painter units (the caller converts points at its resolution)
    bool bold = false;
    bool italic = false;
    bool rotated = false;   // the run goes down the page; the item's "vertical writing" flag
    // In a column, which short runs of half-width characters stand upright side by side in
    // one character cell (縦中横); others stay turned as any Latin.
    UprightRuns uprightRuns = {};
    // The run's length to the font's own: below 1 the characters are set narrower along the
    // run (平体 in a column, 長体 on a line), their thickness across it unchanged.
    qreal condensed = 1;

    QString family() const;       // faceName without the leading "@"
    FontSpec scaled(double factor) const;  // the same at `factor` times the size
    bool verticalForms() const;   // faceName starts with "@"

    friend bool operator==(const FontSpec &, const FontSpec &) = default;
};
