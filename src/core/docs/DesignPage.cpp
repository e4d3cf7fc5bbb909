/*
 * Works out where each item of a design lies on a card of given pixels and builds the printed page
 * from it. A design file's lines go through readDesign, which completes them, and then through
 * compose, which walks the items back to front and measures each text with the engine's font
 * metrics. layOutAfresh and measureAfresh use the same measuring but write new positions back into
 * the design. Nothing is kept between calls, so one design's calls must share the same card size
 * and ppi for its positions to agree.
 */
#include "docs/DesignPage.h"

#include "card/CardLayout.h"
#include "card/Mizuhiki.h"
#include "base/Units.h"
#include "docs/DesignFile.h"
#include "model/Design.h"
#include "print/PageCanvas.h"
#include "render/EngineTextMetrics.h"
#include "render/TextItemLayout.h"
#include "settings/AppSettings.h"
#include "settings/WinColor.h"

#include <QImageReader>
#include <cmath>

using namespace Qt::StringLiterals;

namespace DesignPage {

namespace {

// The size goes from points to pixels at `ppi`, so that text is measured in the same unit as the
// card.
FontSpec fontOf(const DesignItem &d, int ppi)
{
    return {d.fontName, qreal(Units::pointsToPixels(d.fontSize, ppi)), d.bold, d.italic, d.vertical, d.uprightRuns};
}

// The inscription and the name lines are held by the design, not by their items, so the item's
// name decides where its content comes from. Only extra texts show their own `text`. Alignment and
// a title line apply to the names alone.
TextItemContent contentOf(const Design &design, const DesignItem &d)
{
    TextItemContent content;
    content.namesItem = d.name == Design::NamesName;
    content.moji = d.name == Design::InscriptionName ? design.inscription : d.text;
    if (content.namesItem)
        content.names = design.names;  // the lines the names field holds
    content.vertical = d.vertical;
    content.italic = d.italic;
    content.alignment = content.namesItem ? design.namesAlignment : ItemAlignment::Left;
    content.titleLine = content.namesItem && design.namesTitle;
    return content;
}

// The item measured from `current`, where it stood before.
QRect measured(const Design &design, const DesignItem &d, const QRect &current, const QSize &card, int ppi)
{
    const FontSpec font = fontOf(d, ppi);
    const EngineTextMetrics title(font.scaled(TextItemLayout::TitleScale));
    // Rounded to whole tenths before conversion: a spacing of 2.5 gives 25, and a product that
    // floating point leaves just under 25 still gives 25, where truncation would give 24.
    const int spacingPixels = Units::tenthsToPixels(int(std::lround(design.nameSpacing * 10)), ppi);
    return TextItemLayout::measure(contentOf(design, d), EngineTextMetrics(font), current, spacingPixels, card,
                                   &title);
}

} // namespace

PrintedPage::Item textItem(const Design &design, const DesignItem &d, const QSize &card, int ppi)
{
    PrintedPage::Item item;
    item.fontName = d.fontName;
    item.fontSize = d.fontSize;
    item.fontColor = d.color;
    item.bold = d.bold;
    item.measuredFont = fontOf(d, ppi);
    // Only the size is taken from this measuring, which starts from an empty rectangle; the place
    // is the design's own position.
    const QSize size = measured(design, d, QRect(), card, ppi).size();
    item.text = {contentOf(design, d), QRect(d.position, size)};
    return item;
}

Design freshDesign(const QSize &card, int ppi, const std::array<DefaultFont, 3> &fonts)
{
    Design design;
    // The names are appended first, so the inscription lies in front of them.
    for (const QString &name : {Design::NamesName, Design::InscriptionName}) {
        const DefaultFont &font = fonts[name == Design::InscriptionName ? 0 : 1];
        DesignItem item;
        item.name = name;
        item.fontName = font.name;
        item.fontSize = font.size;
        item.color = colorFromWin(font.color);
        item.vertical = true;
        item.uprightRuns = UprightRun::Digits;
        design.backToFront.append(item);
    }
    // Comes last because the positions depend on the measured sizes, and these on the font and
    // direction set above.
    layOutAfresh(design, card, ppi);
    return design;
}

void layOutAfresh(Design &design, const QSize &card, int ppi)
{
    int pictures = 0;
    for (DesignItem &item : design.backToFront) {
        if (item.kind == DesignItem::Kind::Picture) {
            // The counter advances for pictures only, so texts lying between them leave no gaps in
            // the row of pictures.
            item.geometry.moveTopLeft(CardLayout::picturePosition(card, pictures++));
            continue;
        }
        // The size on this card must be known before the item can be placed. An extra text is then
        // measured a second time from this rectangle, which gives it a position starting from
        // where it stood.
        const QRect stood = textItem(design, item, card, ppi).text.geometry;
        if (item.name == Design::InscriptionName)
            item.position = CardLayout::inscriptionPosition(card, stood.size());
        else if (item.name == Design::NamesName)
            item.position = CardLayout::namesPosition(card, stood.size());
        else
            item.position = measured(design, item, stood, card, ppi).topLeft();
    }
}

void addMissingFixedItems(Design &design, const QSize &card, int ppi)
{
    // Every file Kazaru writes has both: nothing to lay out, no font to look up.
    if (design.item(Design::InscriptionName) && design.item(Design::NamesName))
        return;
    const Design fresh = freshDesign(card, ppi, AppSettings().fonts);
    // Walked from front to back because each item is prepended: with both missing, the inscription
    // goes in first and the names before it, giving names, inscription, then the rest, the order
    // of a new card.
    for (qsizetype i = fresh.backToFront.size() - 1; i >= 0; --i) {
        if (!design.item(fresh.backToFront.at(i).name))
            design.backToFront.prepend(fresh.backToFront.at(i));
    }
}

Design readDesign(const QStringList &lines, const QSize &card, int ppi, QString *error)
{
    Design design = DesignFile::readDesign(lines, Design(), error);
    // Done even when the read reported a problem, so a caller must judge success by the error and
    // not by the design it gets.
    addMissingFixedItems(design, card, ppi);
    return design;
}

void measureAfresh(const Design &before, Design &next, const QSize &card, int ppi)
{
    for (DesignItem &item : next.backToFront) {
        // Items are matched by name. One that is new, was moved by the edit or looks the same
        // keeps the position it has in `next`.
        const DesignItem *was = before.item(item.name);
        if (item.kind != DesignItem::Kind::Text || !was || was->position != item.position
            || next.showsTextAlike(before, item.name))
            continue;
        // Measured with `before`, since the old inscription and names are found only there; `next`
        // would give the size after the edit.
        QRect stood = textItem(before, *was, card, ppi).text.geometry;
        // Turned between horizontal and vertical: measured from where it stood, turned.
        if (was->vertical != item.vertical)
            stood.setSize(stood.size().transposed());
        // An item 40 wide and 200 high that was turned is measured from a rectangle 200 wide and
        // 40 high with the same top left corner.
        item.position = measured(next, item, stood, card, ppi).topLeft();
    }
}

QRect mizuhikiBand(int kind, const QSize &card)
{
    // Its size is all the card needs: the picture itself is read when it is drawn.
    const QImageReader picture(PageCanvas::resourcePath(Mizuhiki::resourceName(kind)));
    return picture.canRead() ? Mizuhiki::band(card, picture.size()) : QRect();
}

PrintedPage compose(const Design &design, const PrinterPage &paper, int ppi)
{
    const QSize card = CardLayout::shownCardSize(paper, ppi);
    PrintedPage page;
    page.ppi = ppi;
    page.cardWidth = card.width();
    page.mizuhikiKind = design.mizuhikiKind;
    if (design.mizuhikiKind > 0)
        page.mizuhikiBand = mizuhikiBand(design.mizuhikiKind, card);
    // The order is kept, as later items are drawn over earlier ones. A picture keeps its stored
    // geometry, while a text is measured for this card.
    for (const DesignItem &item : design.backToFront) {
        if (item.kind == DesignItem::Kind::Picture) {
            PrintedPage::Item picture;
            picture.kind = PrintedPage::Item::Kind::Picture;
            picture.picturePath = item.picturePath;
            picture.geometry = item.geometry;
            page.backToFront.append(picture);
        } else {
            page.backToFront.append(textItem(design, item, card, ppi));
        }
    }
    return page;
}

std::optional<PrintedPage> compose(const QStringList &lines, const PrinterPage &paper, int ppi, QString *error)
{
    // Read into a string of its own, because `error` may be null and the outcome must be known all
    // the same.
    QString problem;
    const Design design = readDesign(lines, CardLayout::shownCardSize(paper, ppi), ppi, &problem);
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return std::nullopt;
    }
    return compose(design, paper, ppi);
}

} // namespace DesignPage
