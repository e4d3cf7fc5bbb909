#pragma once

#include "core/base/ItemAlignment.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

class TextItemMetrics;

// What the layout of a text item reads: its text (or, for the name item, the names one a
// line), the writing direction, italics and the alignment of several names.
struct TextItemContent {
    bool namesItem = false;
    QString moji;
    QStringList names;
    // The first of two lines or more is a company name or title (会社名・肩書): set smaller,
    // from the start of its line, beside the names (on their right when vertical).
    bool titleLine = false;
    // The last of the givers is a group's word (外一同) beside its representative: set smaller.
    bool othersLine = false;
    bool vertical = true;
    bool italic = false;
    ItemAlignment alignment = ItemAlignment::Left;
    friend bool operator==(const TextItemContent &, const TextItemContent &) = default;
};

// One text run to draw, at the origin the text engine expects (the top-left corner when
// horizontal, the column's right edge and top when vertical), in item coordinates.
struct TextDraw {
    QString text;
    QPoint at;
    friend bool operator==(const TextDraw &, const TextDraw &) = default;
};

// Sizing and placing the text of a text item on the card, in whole pixels. Kept free of
// fonts and widgets: the caller hands in the measures of the item's font.
namespace TextItemLayout {

// The title line's type size to the names'.
inline constexpr double TitleScale = 0.6;
// A group's word (外一同) beside its representative, to the names'.
inline constexpr double OthersScale = 0.8;

// A stand-in for an empty text, so that an item never measures zero and stays selectable:
// three full-width spaces.
QString measureFiller();

// The characters of a text one by one; a surrogate pair is one character, never split.
QStringList characters(const QString &text);

// The lines of a multi-line edit: a final line break does not start another line.
QStringList memoLines(const QString &text);
// The text of a multi-line edit holding `lines`, memoLines' inverse: an empty last line
// takes a line break of its own.
QString memoText(const QStringList &lines);

// The item's new geometry: sized to its text, grown to the left when a vertical name item
// gains names, and kept on a card of `card` size. `title` measures a title line (the
// item's font at TitleScale), `others` a group's word (at OthersScale); without them those
// lines measure as names.
QRect measure(const TextItemContent &content, const TextItemMetrics &metrics, const QRect &current,
              int spacingPixels, const QSize &card, const TextItemMetrics *title = nullptr,
              const TextItemMetrics *others = nullptr);

// The names item of two lines or more, line by line, first line first: a spread line
// (均等揃え) one run per character, an empty spread line none, any other line one run; a
// title line one run from its start whatever the alignment.
// The page (and the card, which draws the page's way) places them where they are here.
QList<QList<TextDraw>> nameLines(const TextItemContent &content, const TextItemMetrics &metrics,
                                 const QSize &itemSize, const TextItemMetrics *title = nullptr,
                                 const TextItemMetrics *others = nullptr);

// The measures of one line of the names: the title's for a title line, the group's word's
// for that line, else the names'.
const TextItemMetrics &lineMetrics(const TextItemContent &content, qsizetype line, const TextItemMetrics &metrics,
                                   const TextItemMetrics *title, const TextItemMetrics *others = nullptr);
// One line's type size to the names': TitleScale, OthersScale or 1, as lineMetrics chooses.
double lineScale(const TextItemContent &content, qsizetype line, const TextItemMetrics *title,
                 const TextItemMetrics *others = nullptr);

// What an italic names line keeps free past its end, so its slanted last glyph stays inside
// the item; 0 when upright.
int italicEndAllowance(const TextItemContent &content, const TextItemMetrics &metrics);

} // namespace TextItemLayout
