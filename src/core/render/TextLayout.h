#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QTransform>

#include "core/base/UprightRuns.h"

#include <memory>

class ShapedFont;
class ShapedFontCache;

// Glyphs of one font and one orientation, placed in their own frame (baseline at y = 0 for
// glyphs that lie along the run, a column for upright ones) and mapped into the layout's.
struct GlyphPiece {
    std::shared_ptr<ShapedFont> font;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    QList<qsizetype> clusters;  // per glyph: where its characters start in the layout's text
    qsizetype textEnd = 0;      // where the piece's characters end in it
    QTransform toLayout;
    bool upright = false;   // each glyph stands in the column on its own origin
};

// A shaped run of text, not yet placed on the page.
//  - Column (a vertical "@" font): the em box's centre line at x = 0, the run goes down from
//    y = 0; CJK upright with vertical forms, Latin and digits turned 90° clockwise, split by
//    Unicode's Vertical_Orientation.
//    The runs `upright` names (short numbers, longer ones, two or three capitals) stand
//    upright in one em cell, side by side, narrowed to the em when wider.
//  - Line: baseline at y = 0, the run goes right from x = 0.
// Characters the font has no ink for come from a fallback font, within the same run.
struct TextLayout {
    QString text;
    QList<GlyphPiece> pieces;
    qreal advance = 0;   // along the run

    static TextLayout build(ShapedFontCache &cache, const std::shared_ptr<ShapedFont> &primary, const QString &text,
                            bool column, UprightRuns upright = {});
};
