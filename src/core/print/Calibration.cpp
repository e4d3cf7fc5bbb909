#include "core/print/Calibration.h"

#include <cmath>
#include <cstdlib>

using namespace Qt::StringLiterals;

QList<Calibration::Cross> Calibration::crosses(QSize paperTenths)
{
    return {{u"A"_s, QPoint(CrossInsetTenths, CrossInsetTenths)},
            {u"B"_s, QPoint(paperTenths.width() - CrossInsetTenths, paperTenths.height() - CrossInsetTenths)}};
}

Calibration::Result Calibration::offsetsFrom(PrinterOffsets::Offsets current, QSize paperTenths,
                                             const QList<std::optional<QPoint>> &measuredTenths)
{
    Result result;
    result.offsets = current;
    const QList<Cross> all = crosses(paperTenths);
    // A cross found further right or lower than meant, with `current` in force, needs the
    // page moved back by as much on top of `current`.
    QList<QPoint> errors;  // expected − measured, per cross measured
    for (qsizetype i = 0; i < qMin(all.size(), measuredTenths.size()); ++i) {
        const std::optional<QPoint> &measured = measuredTenths.at(i);
        if (!measured)
            continue;
        // Nothing printed lies off the paper: the value was misread or mistyped.
        if (measured->x() < 0 || measured->y() < 0 || measured->x() > paperTenths.width()
            || measured->y() > paperTenths.height()) {
            result.error = u"%1 の十字の位置が用紙の外です。左から 0～%2 mm、上から 0～%3 mm の間で入力してください。"_s
                               .arg(all.at(i).label, millimetres(paperTenths.width()), millimetres(paperTenths.height()));
            return result;
        }
        errors.append(all.at(i).expectedTenths - *measured);
    }
    if (errors.isEmpty()) {
        result.error = u"十字の位置が入力されていません。"_s;
        return result;
    }

    QPoint sum;
    for (const QPoint &error : errors) {
        sum += error;
        const QPoint apart = error - errors.first();
        if (std::abs(apart.x()) > DisagreementTenths || std::abs(apart.y()) > DisagreementTenths)
            result.warning = u"十字ごとのずれが %1 mm を超えて違います。測り直してください。直らないときは、プリンターが"
                             u"印刷を拡大・縮小していないか確かめてください。"_s.arg(millimetres(DisagreementTenths));
    }
    // The offsets are kept in whole tenths: the mean rounded half away from zero.
    const auto mean = [&errors](int total) { return int(std::lround(double(total) / errors.size())); };
    const PrinterOffsets::Offsets wanted{current.horizontalTenths + mean(sum.x()),
                                         current.verticalTenths + mean(sum.y())};
    result.offsets = PrinterOffsets::clamped(wanted);
    result.clamped = result.offsets != wanted;
    return result;
}

QString Calibration::millimetres(int tenths) { return QString::number(tenths / 10.0, 'f', 1); }

QString Calibration::positionText(QPoint tenths)
{
    return u"左から %1 mm・上から %2 mm"_s.arg(millimetres(tenths.x()), millimetres(tenths.y()));
}
