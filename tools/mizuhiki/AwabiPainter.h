#pragma once

#include <QRectF>

class QPainter;

// The noshi (熨斗) symbol printed at the upper right of noshi paper: a long packet of
// white paper folded over a red lining, holding the yellow strip of dried abalone that
// shows at its mouth. It leans a little to the right, as it is printed.
class AwabiPainter
{
public:
    // Paints the symbol as large as fits in the box, centred in it.
    static void paint(QPainter &painter, const QRectF &box);
};
