#pragma once

#include <QFlags>

// What a column sets upright, side by side, in one character cell (縦中横).
enum class UprightRun : quint8 {
    Digits = 0x1,       // numbers of one or two half-width digits: 20周年, 第3回
    LongNumbers = 0x2,  // with Digits, longer numbers too, narrowed into the cell: 100周年
    Capitals = 0x4,     // two or three half-width capitals standing alone: JA, NHK
};
Q_DECLARE_FLAGS(UprightRuns, UprightRun)
Q_DECLARE_OPERATORS_FOR_FLAGS(UprightRuns)
