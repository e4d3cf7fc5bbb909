#pragma once

#include <QString>

// A text item's font as the item stores it. The face name keeps the Windows spelling of
// vertical fonts: a leading "@" asks for the family's vertical variant ("@ＭＳ 明朝").
struct FontSpec {
    QString faceName;
    qreal pixelSize = 15;   // em size in painter units (the caller converts points at its resolution)
    bool bold = false;
    bool italic = false;
    bool rotated = false;   // the run goes down the page; the item's "vertical writing" flag
    // In a column, one or two half-width digits on their own stand upright side by side in
    // one character cell (縦中横: 20周年, 第3回); three or more stay turned as any Latin.
    bool uprightDigits = false;

    QString family() const;       // faceName without the leading "@"
    bool verticalForms() const;   // faceName starts with "@"

    friend bool operator==(const FontSpec &, const FontSpec &) = default;
};
