/*
 * Steps the point size down until the measured text fits its box, condensing along the run before
 * giving up size. Ratios only choose the next guess; every returned size comes from the caller's
 * measure(points, percent).
 */
#include "core/render/TextFit.h"

#include <algorithm>
#include <cmath>

namespace TextFit {

// Half rounded up, at least 1: 15 gives 8.
int minimumPoints(int points) { return std::max(1, (points + 1) / 2); }

Result fit(int points, int along, int across, bool vertical,
           const std::function<QSize(int, int)> &measure)
{
    const auto length = [vertical](const QSize &s) { return vertical ? s.height() : s.width(); };
    const auto thickness = [vertical](const QSize &s) { return vertical ? s.width() : s.height(); };
    // A limit of zero or less means unbounded.
    const auto fitsAlong = [&](const QSize &s) { return along <= 0 || length(s) <= along; };
    const auto fitsAcross = [&](const QSize &s) { return across <= 0 || thickness(s) <= across; };

    const int smallest = minimumPoints(points);
    for (int p = points; p >= smallest;) {
        const QSize full = measure(p, 100);
        int next = p - 1;
        if (!fitsAcross(full)) {
            // Too thick: smaller in proportion before anything else.
            next = std::min(next, int(double(p) * across / std::max(1, thickness(full))));
        } else if (fitsAlong(full)) {
            return {p, 100, full, true};
        } else {
            // Narrower first: the ratio, then a percent at a time while whole pixels still
            // overflow.
            int percent = std::max(MinCondensedPercent, int(std::floor(100.0 * along / length(full))));
            // Only an overflow leads here, so along is positive and the starting ratio is below
            // 100: 90 against 120 starts at 75, unless the minimum is higher.
            for (;;) {
                const QSize narrow = measure(p, percent);
                if (fitsAlong(narrow))
                    return {p, percent, narrow, true};
                if (percent <= MinCondensedPercent) {
                    next = std::min(next, int(double(p) * along / std::max(1, length(narrow))));
                    break;
                }
                --percent;
            }
        }
        // The smallest size is always tried before giving up.
        p = next < smallest && p > smallest ? smallest : next;
    }
    return {smallest, MinCondensedPercent, measure(smallest, MinCondensedPercent), false};
}

} // namespace TextFit
