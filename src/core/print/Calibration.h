#pragma once

#include "core/settings/PrinterOffsets.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

// A printer's offsets worked out from its calibration page: crosses printed at known places,
// then measured by the user with a ruler from the paper's left and top edges. Lengths are
// tenths of a millimetre, as the print engine takes them.
class Calibration
{
public:
    static constexpr int CrossInsetTenths = 200;   // each cross 20 mm in from two edges
    // Crosses moved apart by more than this were mismeasured, or the printer scales the page.
    static constexpr int DisagreementTenths = 10;

    struct Cross {
        QString label;
        QPoint expectedTenths;  // its centre, from the paper's left and top edges
    };
    // A near the top-left corner, B near the bottom-right one.
    static QList<Cross> crosses(QSize paperTenths);

    struct Result {
        PrinterOffsets::Offsets offsets;
        bool clamped = false;  // the crosses asked for more than the limit either way
        QString warning;       // the crosses disagree
        QString error;         // a measurement cannot be right; `offsets` are the current ones
        bool ok() const { return error.isEmpty(); }
    };
    // `measuredTenths` in the order of crosses(), nothing for a cross not measured. The page
    // was printed with `current` in force: each cross tells how far the printer puts it off.
    static Result offsetsFrom(PrinterOffsets::Offsets current, QSize paperTenths,
                              const QList<std::optional<QPoint>> &measuredTenths);

    // "20.0", "-1.2": tenths written as millimetres with one decimal.
    static QString millimetres(int tenths);
    // "左から 20.0 mm・上から 20.0 mm"
    static QString positionText(QPoint tenths);
};
