#pragma once

#include "core/model/Design.h"
#include "core/print/PageContent.h"
#include "core/settings/AppSettings.h"

#include <QStringList>
#include <array>
#include <optional>

struct PrinterPage;

// A design's printed page straight from its file, without building the card on screen: the
// card's size from the paper, each item sized and placed as opening the design on a fresh
// card does, in the same order. For printing many sheets from the command line, where
// building the main window would cost more than the page itself.
namespace DesignLayout {

// A text item of a design as the page draws it, on a card of `card` pixels at `ppi`: sized
// for its content, at its place (on the centre line when meant to be), set narrower and
// then smaller where it would leave its room.
PageContent::Item textItem(const Design &design, const DesignItem &item, const QSize &card, int ppi);

// A new card's design: the inscription (in front) and the names, empty, in `fonts` (the
// inscription's, the names', the extra texts'), where a new card of `card` pixels at `ppi`
// has them.
Design freshDesign(const QSize &card, int ppi, const std::array<DefaultFont, 3> &fonts);

// The design laid out afresh on a card of `card` pixels, as a change of paper does it: the
// inscription and the names where a new card has them, centred, the pictures along the left
// edge, the extra texts where they were (centred ones centred), kept on the card. Fonts
// stay as they are.
void layOutAfresh(Design &design, const QSize &card, int ppi);

// The card laid out as a shop lays it out (整える, and after choosing an occasion): the
// inscription sized to fill most of its room above the knot and set in its middle, the
// names clearly smaller just below the knot, both centred. Other items stay as they are.
void tidy(Design &design, const QSize &card, int ppi);

// Every text item meant to be centred put on the centre line for its present size (the
// page does so whatever the positions say; the positions follow for the file and frames).
void keepCentred(Design &design, const QSize &card, int ppi);
// Whether a text item, at its own position and present size, stands on the centre line.
bool standsCentred(const Design &design, const DesignItem &item, const QSize &card, int ppi);

// The inscription and the names are on every card: a design read from a file without their
// records (a broken or hand-made one) gets them, behind the rest, in the built-in fonts,
// where a new card of `card` pixels at `ppi` has them. Opened in the window or printed
// from the command line, it shows and prints them thus.
void addMissingFixedItems(Design &design, const QSize &card, int ppi);

// A design file's lines read as opening it does (see DesignFile::readDesign); a text item
// standing on the centre line is meant to stay there.
Design readDesign(const QStringList &lines, const QSize &card, int ppi, QString *error);

// After an edit from `before` to `next`: every text item whose look the edit changed, and
// that the edit did not move, is measured afresh from where it stood, as the card measures
// it while the user types: a centred item stays centred, a vertical names item that gains a
// line grows to the left, keeping its right edge, and every item stays on the card. An
// item the edit moved is meant to be centred when it now stands on the centre line.
// `beforePage`, when given, is the page of `before` on that card, whose measures are taken.
void measureAfresh(const Design &before, Design &next, const QSize &card, int ppi,
                   const PageContent *beforePage = nullptr);

// Where the mizuhiki picture of that kind lies across a card of `card` pixels; empty when
// the picture cannot be read.
QRect mizuhikiBand(int kind, const QSize &card);

// The first text of a page that does not fit its room even at the fitting's limits; empty
// when every one fits.
QString unfitText(const PageContent &page);
// What the user is told of such a text.
QString unfitMessage(const QString &text);

// The page of a design on `paper`, at the screen's `ppi`: each text sized for its content.
PageContent compose(const Design &design, const PrinterPage &paper, int ppi);
// One item of that page: a text sized for its content, or a picture where it lies.
PageContent::Item pageItem(const Design &design, const DesignItem &item, const QSize &card, int ppi);

// The page of a design file's lines on `paper`, at the screen's `ppi`. Nothing, with the
// message opening the design would show in *error, when the lines are not a good design.
std::optional<PageContent> compose(const QStringList &lines, const PrinterPage &paper, int ppi, QString *error);

} // namespace DesignLayout
