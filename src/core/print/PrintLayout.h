#pragma once

#include "core/base/ItemAlignment.h"
#include "core/render/TextItemLayout.h"

#include <QList>
#include <QRect>
#include <QStringList>

class TextItemMetrics;

// One text operation of the print engine, in tenths of a millimetre.
struct PrintOp {
    enum Kind { OutLT, OutRT, TateL, TateR };
    Kind kind = OutLT;
    int x = 0;
    int y1 = 0;
    int y2 = 0;  // the column's end, for the vertical kinds
    QString text;
    double scale = 1;  // of the item's type size: a title line's is smaller
    friend bool operator==(const PrintOp &, const PrintOp &) = default;
};

// What a text item prints: what the card lays out (its text or names, direction, italics,
// alignment) and its place on the card in screen pixels.
struct PrintedTextItem {
    TextItemContent content;
    QRect geometry;
    friend bool operator==(const PrintedTextItem &, const PrintedTextItem &) = default;
};

// The page layout of a text item: positions from the card converted to tenths of a
// millimetre; several names are laid out by the card's own routine (TextItemLayout) and
// each run placed where the card shows it, so the paper shows what the card shows.
namespace PrintLayout {

// `title` measures a title line on the card (the item's font at TextItemLayout::TitleScale),
// `others` a group's word (at TextItemLayout::OthersScale).
QList<PrintOp> textItem(const PrintedTextItem &item, const TextItemMetrics &screen, int ppi,
                        const TextItemMetrics *title = nullptr, const TextItemMetrics *others = nullptr);

} // namespace PrintLayout
