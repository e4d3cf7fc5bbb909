#pragma once

#include "CordColour.h"

#include <QList>
#include <QPolygonF>

class CordPath;
class QPainter;

// How a bundle ends. Each strand is `slant` pixels shorter than its left neighbour
// (negative slants the other way); `round` shortens the outer strands by that much more
// than the middle ones, for a bundle bending away out of sight. A cut end shows the pale
// paper core of each strand.
struct CordEnd
{
    bool cut = false;
    qreal slant = 0;
    qreal round = 0;
};

// Paints a bundle of mizuhiki strands side by side along a cord path. Each strand is a
// rounded tube: a dark rim, the body, and a lit band with a glint that leans towards the
// light (from the upper left), so the strands read as round wherever the cord turns.
class CordPainter
{
public:
    explicit CordPainter(qreal strandWidth) : m_width(strandWidth) {}

    qreal strandWidth() const { return m_width; }
    qreal bundleWidth(int strands) const { return m_width * strands; }

    // Strands are listed from the left of the direction of travel. `to` < 0 means the end.
    void paint(QPainter &painter, const CordPath &path, const QList<CordColour> &strands,
               int from = 0, int to = -1, CordEnd start = {}, CordEnd end = {}) const;
    // The area the bundle covers when painted with those ends.
    QPolygonF outline(const CordPath &path, int strands, int from = 0, int to = -1,
                      CordEnd start = {}, CordEnd end = {}) const;
    // The soft shadow a bundle of that many strands casts on what lies beneath it.
    void paintShadow(QPainter &painter, const CordPath &path, int strands, int from, int to) const;

private:
    void paintStrand(QPainter &painter, const CordPath &path, int from, int to, qreal d,
                     const CordColour &colour) const;
    void paintCutFace(QPainter &painter, const CordPath &path, int at, qreal d,
                      const CordColour &colour) const;

    qreal m_width;
};
