#pragma once

#include "print/PrintedPage.h"

#include <QStringList>
#include <optional>

struct Design;
struct DesignItem;
struct PrinterPage;

// A design's printed page straight from its file, without building the card on screen: the
// card's size from the paper, each item sized and placed as opening the design on a fresh
// card does, in the same order. For printing many sheets from the command line, where
// building the main window would cost more than the page itself.
namespace DesignPage {

// A text item of a design as the page draws it, on a card of `card` pixels at `ppi`: sized
// for its content, at its place.
PrintedPage::Item textItem(const Design &design, const DesignItem &item, const QSize &card, int ppi);

// Where the mizuhiki picture of that kind lies across a card of `card` pixels; empty when
// the picture cannot be read.
QRect mizuhikiBand(int kind, const QSize &card);

// The page of a design on `paper`, at the screen's `ppi`: each text sized for its content.
PrintedPage compose(const Design &design, const PrinterPage &paper, int ppi);

// The page of a design file's lines on `paper`, at the screen's `ppi`. Nothing, with the
// message opening the design would show in *error, when the lines are not a good design.
std::optional<PrintedPage> compose(const QStringList &lines, const PrinterPage &paper, int ppi, QString *error);

} // namespace DesignPage
