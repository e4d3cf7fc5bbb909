#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

struct PrinterPage;

// The arithmetic of the card: its size from the paper, where it sits in its frame and where
// the items go by default. Integer divisions cut toward zero, as the layout always did.
namespace CardLayout {

// Paper size in tenths of a millimetre, truncated; both sides use the vertical resolution.
QSize paperTenths(const PrinterPage &page);
// The card in screen pixels at `ppi`.
QSize cardSize(const PrinterPage &page, int ppi);
// The card the window shows: the paper's, or an A4 sheet, landscape, when no paper is known.
QSize shownCardSize(const PrinterPage &page, int ppi);
// "210×297 ㎜": rounded to whole millimetres.
QString paperSizeText(const PrinterPage &page);
// Top-left of the card in a frame: centred on each axis where it fits, else 0.
QPoint centeredCardPosition(const QSize &frame, const QSize &card);

QPoint inscriptionPosition(const QSize &card, const QSize &item);
QPoint namesPosition(const QSize &card, const QSize &item);
// Picture items line up along the left edge, 12 pixels apart, a third of the way down.
QPoint picturePosition(const QSize &card, int index);
// New extra text items start near the top-left corner, 12 pixels apart.
QPoint extraTextPosition(int index);

} // namespace CardLayout
