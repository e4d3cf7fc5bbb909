#pragma once

#include <QString>

// The sheets Kazaru takes: no printer feeds one smaller than a stamp or longer than a
// banner, and a card for a larger one would not fit in memory.
namespace PaperLimits {

inline constexpr int MinimumSideTenths = 100;     // 10 mm
inline constexpr int MaximumSideTenths = 30'000;  // 3 m

inline bool acceptableTenths(qint64 width, qint64 height)
{
    return width >= MinimumSideTenths && width <= MaximumSideTenths && height >= MinimumSideTenths
           && height <= MaximumSideTenths;
}

inline bool acceptableMicrons(qint64 width, qint64 height) { return acceptableTenths(width / 100, height / 100); }

inline QString outOfRangeMessage()
{
    return QStringLiteral("用紙の大きさが扱える範囲（一辺 10 ㎜～3 m）にありません。");
}

} // namespace PaperLimits
