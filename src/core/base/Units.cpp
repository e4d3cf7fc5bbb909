/*
 * Converts lengths at 254 tenths of a millimetre to the inch; a resolution of 0 as divisor gives
 * 0.
 */
#include "core/base/Units.h"

#include <QtGlobal>

namespace Units {

int tenthsToPixels(int tenths, int ppi)
{
    // Widened before multiplying, so a long side at a high ppi cannot overflow int.
    const qint64 product = qint64(tenths) * ppi;
    return int(double(product) / 254.0 + 0.5);
}

int pixelsToTenths(int pixels, int ppi)
{
    if (ppi == 0)
        return 0;
    return int(double(pixels) / ppi * 254.0 + 0.5);
}

int deviceToTenths(int devicePixels, int dpi)
{
    if (dpi == 0)
        return 0;
    // 4960 pixels at 600 dpi are 2099.7 tenths: 2099 here, 2100 in the rounded variant.
    return int(double(devicePixels) * 254.0 / dpi);
}

int deviceToTenthsRounded(int devicePixels, int dpi)
{
    if (dpi == 0)
        return 0;
    return int(double(devicePixels) * 254.0 / dpi + 0.5);
}

int pointsToPixels(int points, int ppi)
{
    // MulDiv rounds half away from zero.
    const qint64 product = qint64(points) * ppi;
    const qint64 half = product >= 0 ? 36 : -36;
    return int((product + half) / 72);
}

} // namespace Units
