#pragma once

#include <QSize>

#include <functional>

// Fitting a text item into the room it has: first set narrower along its run (平体 in a
// column, 長体 on a line) down to half, and only then smaller, down to half its type size.
// Pure arithmetic over a measuring function, so the rule can be checked without fonts.
namespace TextFit {

inline constexpr int MinCondensedPercent = 50;

struct Result {
    int points = 0;                // the type size it is set at
    int condensedPercent = 100;    // its length along the run to the font's own
    QSize size;                    // the item's size at that setting
    bool fits = true;              // false: too long even at the limits (then set at them)

    qreal condensed() const { return condensedPercent / 100.0; }
    friend bool operator==(const Result &, const Result &) = default;
};

// The item sized by `measure(points, condensedPercent)` fitted into `along` pixels along its
// run and `across` pixels across it (vertical: its height and width; horizontal: its width
// and height). A limit of 0 or less is no limit.
Result fit(int points, int along, int across, bool vertical,
           const std::function<QSize(int points, int condensedPercent)> &measure);

// The smallest type size `fit` goes down to.
int minimumPoints(int points);

} // namespace TextFit
