#pragma once

// Reading a picture of the calibration page, one pixel a tenth of a millimetre: its crosses
// and rulers where the arithmetic puts them.
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QStringList>

#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

inline bool inked(const QImage &image, const QPoint &at) { return image.rect().contains(at) && qGray(image.pixel(at)) < 192; }

// A line a tenth wide on a pixel boundary inks the pixels either side, or one of them.
inline bool lineAt(const QImage &image, const QPoint &at, const QPoint &along)
{
    return inked(image, at) || inked(image, at - along);
}

// The middle of the ink met going `count` pixels from `from` a step at a time, in pixels
// along the step (a pixel's middle is half past its number); nothing when there is none,
// or more than a thin line's worth.
inline std::optional<double> inkMiddle(const QImage &image, QPoint from, const QPoint &step, int count)
{
    int first = -1;
    int last = -1;
    for (int i = 0; i < count; ++i, from += step) {
        if (inked(image, from)) {
            const int along = step.x() != 0 ? from.x() : from.y();
            if (first < 0)
                first = along;
            last = along;
        }
    }
    if (first < 0 || last - first > 3)
        return std::nullopt;
    return (first + last + 1) / 2.0;
}

// Where the crosses of a picture of the calibration page (one pixel a tenth) are not, within
// `tolerance` pixels.
inline QStringList crossFaults(const QImage &image, const QSize &paper, double tolerance = 1.0)
{
    QStringList faults;
    // Each arm is read 3 mm from the centre on the side away from the cross's writing.
    for (const QPoint &centre : {QPoint(200, 200), QPoint(paper.width() - 200, paper.height() - 200)}) {
        const int rowAside = centre.y() < paper.height() / 2 ? -30 : 30;
        const int columnAside = centre.x() < paper.width() / 2 ? -30 : 30;
        const std::optional<double> x = inkMiddle(image, QPoint(centre.x() - 60, centre.y() + rowAside), {1, 0}, 121);
        const std::optional<double> y = inkMiddle(image, QPoint(centre.x() + columnAside, centre.y() - 60), {0, 1}, 121);
        if (!x || std::abs(*x - centre.x()) > tolerance || !y || std::abs(*y - centre.y()) > tolerance)
            faults << u"the cross meant for (%1, %2) is at (%3, %4)"_s.arg(centre.x()).arg(centre.y())
                          .arg(x ? QString::number(*x) : u"?"_s, y ? QString::number(*y) : u"?"_s);
    }
    return faults;
}

// What is wrong with a picture of the calibration page, one pixel a tenth.
inline QStringList pageFaults(const QImage &image, const QSize &paper)
{
    QStringList faults = crossFaults(image, paper);
    // The rulers, 10 mm in: a tick every millimetre, longer every 5 and 10, each at its
    // distance from the edge; nothing between the ticks.
    const auto ruler = [&](const QPoint &along, const QPoint &across, int length, const QString &name) {
        for (int mm = 15; mm * 10 <= length - 100; ++mm) {
            const QPoint tick = along * (mm * 10) + across * 100;
            // Deeper in, the numbers stand beside the long ticks.
            const struct {
                int depth;
                bool checked;
                bool wanted;
            } probes[] = {{8, true, true}, {18, true, mm % 5 == 0}, {35, mm % 5 == 0, mm % 10 == 0}};
            for (const auto &probe : probes) {
                if (probe.checked && lineAt(image, tick + across * probe.depth, along) != probe.wanted)
                    faults << u"the %1 ruler's tick at %2 mm, %3 tenths in"_s.arg(name).arg(mm).arg(probe.depth);
            }
            if (lineAt(image, tick + along * 5 + across * 8, along))
                faults << u"ink on the %1 ruler between %2 and %3 mm"_s.arg(name).arg(mm).arg(mm + 1);
        }
    };
    ruler({1, 0}, {0, 1}, paper.width(), u"top"_s);
    ruler({0, 1}, {1, 0}, paper.height(), u"left"_s);
    return faults;
}

