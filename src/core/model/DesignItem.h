#pragma once

#include "core/base/UprightRuns.h"

#include <QColor>
#include <QRect>
#include <QString>

// One item on the card: a text, whose size follows from its content and font, or a picture
// drawn over its rectangle.
struct DesignItem {
    enum class Kind { Text, Picture };

    Kind kind = Kind::Text;
    QString name;  // unique on the card

    // Texts: where the top-left corner is, the font, the text (the inscription item's and
    // the names item's texts are the design's inscription and names, not this).
    QPoint position;
    QString fontName;
    int fontSize = 11;  // points
    QColor color = Qt::black;
    bool vertical = false;
    bool italic = false;
    bool bold = false;
    // 縦中横: short runs upright in one cell of a column. New items have short numbers;
    // items of a design file only what the file says, so old designs print as they did.
    UprightRuns uprightRuns = {};
    // Meant to stand on the card's vertical centre line: kept there whenever its text, font,
    // size or the paper changes, instead of keeping its left edge.
    bool centred = false;
    QString text;

    // Pictures.
    QRect geometry;
    QString picturePath;

    friend bool operator==(const DesignItem &, const DesignItem &) = default;
};
