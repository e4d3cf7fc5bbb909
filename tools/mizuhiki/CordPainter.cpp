/*
 * Paints a bundle strand by strand along a sampled centre line: positions along the cord are
 * sample indices, positions across it are distances along the normal. Painting and outlining take
 * their ends from the same span calculation, so shaped ends agree. Strand and shadow strokes leave
 * the painter's pen changed, so a caller that needs its own must save it.
 */
#include "CordPainter.h"

#include "CordPath.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// Towards the light: above, a little to the left.
const QPointF kLight(-0.35, -0.937);

QColor mix(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// How much shorter strand k of n is at that end.
qreal shortening(const CordEnd &end, int k, int n)
{
    // The slant part stays at or above zero for either sign: five strands with slant 2 lose 0, 2,
    // 4, 6 and 8 pixels, and with slant -2 they lose 8, 6, 4, 2 and 0.
    const qreal centred = k - (n - 1) / 2.0;
    // Runs from -1 to 1 across the bundle, so its square gives the outer strands the full round; a
    // single strand would divide by zero.
    const qreal across = n > 1 ? centred / ((n - 1) / 2.0) : 0;
    return end.slant * centred + std::abs(end.slant) * (n - 1) / 2.0 + end.round * across * across;
}

struct Span
{
    int first;
    int last;
};

// The samples strand k of n runs between, once both ends are shaped.
Span strandSpan(const CordPath &path, int k, int n, int from, int to, const CordEnd &start, const CordEnd &end)
{
    if (to < 0)
        to = path.count() - 1;
    return {from + int(std::lround(shortening(start, k, n) / path.step())),
            to - int(std::lround(shortening(end, k, n) / path.step()))};
}

} // namespace

void CordPainter::paint(QPainter &painter, const CordPath &path, const QList<CordColour> &strands,
                        int from, int to, CordEnd start, CordEnd end) const
{
    const int n = int(strands.size());
    for (int k = 0; k < n; ++k) {
        const qreal d = (k - (n - 1) / 2.0) * m_width;
        const Span span = strandSpan(path, k, n, from, to, start, end);
        // Shaping can use up a short stretch, and an empty path gives a span of 0 to -1; both stop
        // here, before a cut face reads a sample.
        if (span.last - span.first < 2)
            continue;
        paintStrand(painter, path, span.first, span.last, d, strands.at(k));
        if (start.cut)
            paintCutFace(painter, path, span.first, d, strands.at(k));
        if (end.cut)
            paintCutFace(painter, path, span.last, d, strands.at(k));
    }
}

QPolygonF CordPainter::outline(const CordPath &path, int strands, int from, int to, CordEnd start,
                               CordEnd end) const
{
    const int n = strands;
    auto first = [&](int k) { return strandSpan(path, k, n, from, to, start, end).first; };
    auto last = [&](int k) { return strandSpan(path, k, n, from, to, start, end).last; };
    auto edge = [&](int k) { return (k - (n - 1) / 2.0) * m_width; };
    auto at = [&](int i, qreal d) { return path.point(i) + path.normal(i) * d; };

    // The ring steps across the start from left to right, follows the right edge, steps back
    // across the end and returns along the left edge. The steps read samples unclamped, so the
    // path must outlast the shortening.
    QPolygonF area;
    for (int k = 0; k < n; ++k) {
        area.append(at(first(k), edge(k) - m_width / 2));
        area.append(at(first(k), edge(k) + m_width / 2));
    }
    area += path.offset(first(n - 1), last(n - 1), edge(n - 1) + m_width / 2);
    for (int k = n - 1; k >= 0; --k) {
        area.append(at(last(k), edge(k) + m_width / 2));
        area.append(at(last(k), edge(k) - m_width / 2));
    }
    const QPolygonF back = path.offset(first(0), last(0), edge(0) - m_width / 2);
    for (auto it = back.crbegin(); it != back.crend(); ++it)
        area.append(*it);
    return area;
}

void CordPainter::paintStrand(QPainter &painter, const CordPath &path, int from, int to, qreal d,
                              const CordColour &colour) const
{
    // From the rim inwards; later layers are narrower and slide towards the light.
    struct Layer { qreal width; qreal shift; QColor colour; };
    QColor glint = colour.glint;
    glint.setAlphaF(0.85f);
    // Widths and shifts are fractions of the strand width. The rim's 1.06 makes neighbours overlap
    // slightly, and at full shift the glint covers 0.15 to 0.23, still inside the light band's
    // 0.06 to 0.28.
    const Layer layers[] = {
        {1.06, 0.00, colour.rim},
        {0.86, 0.00, mix(colour.rim, colour.body, 0.55)},
        {0.68, 0.04, colour.body},
        {0.42, 0.12, mix(colour.body, colour.light, 0.55)},
        {0.22, 0.17, colour.light},
        {0.08, 0.19, glint},
    };
    for (const Layer &layer : layers) {
        // Flat caps stop the stroke at its last sample; other caps would lengthen it and blur the
        // shaped ends.
        QPen pen(layer.colour, layer.width * m_width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(path.offset(from, to, d, kLight, layer.shift * m_width));
    }
}

void CordPainter::paintCutFace(QPainter &painter, const CordPath &path, int at, qreal d,
                               const CordColour &colour) const
{
    // The cut shows the twisted paper core, paler than the coating.
    const QPointF n = path.normal(at);
    const QPointF centre = path.point(at) + n * d;
    // Turns the local x axis along the normal: a cord running right has normal (0, 1), hence 90
    // degrees.
    const qreal angle = std::atan2(n.y(), n.x()) * 180 / M_PI;
    painter.save();
    painter.translate(centre);
    painter.rotate(angle);
    // Seen from above at a slant, the face is a narrow ellipse across the strand.
    const qreal across = m_width * 0.5;
    const qreal along = m_width * 0.22;
    painter.setPen(QPen(colour.rim, m_width * 0.08));
    painter.setBrush(mix(colour.body, QColor(0xf4, 0xf0, 0xe8), 0.55));
    painter.drawEllipse(QPointF(0, 0), across, along);
    painter.restore();
}

void CordPainter::paintShadow(QPainter &painter, const CordPath &path, int strands, int from, int to) const
{
    const QPolygonF centre = path.offset(from, to, 0);
    const qreal width = bundleWidth(strands);
    const qreal spread = m_width * 0.9;
    constexpr int steps = 5;
    // The strokes stack, widest first: the outermost fringe gets one coat of 22/255 black, while
    // the area under the bundle gets all five, about 36 percent.
    for (int i = steps; i >= 1; --i) {
        painter.setPen(QPen(QColor(0, 0, 0, 22), width + spread * i / steps * 2, Qt::SolidLine,
                            Qt::FlatCap, Qt::RoundJoin));
        painter.drawPolyline(centre);
    }
}
