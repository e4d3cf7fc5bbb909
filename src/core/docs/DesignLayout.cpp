#include "core/docs/DesignLayout.h"

#include "core/card/CardLayout.h"
#include "core/card/Mizuhiki.h"
#include "core/base/Units.h"
#include "core/docs/DesignFile.h"
#include "core/docs/LayoutIntent.h"
#include "core/model/Design.h"
#include "core/model/NameCustoms.h"
#include "core/print/PageCanvas.h"
#include "core/render/EngineTextMetrics.h"
#include "core/render/TextFit.h"
#include "core/render/TextItemLayout.h"
#include "core/settings/AppSettings.h"
#include "core/settings/WinColor.h"

#include <QImageReader>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace DesignLayout {

namespace {

FontSpec fontOf(const DesignItem &d, int points, int condensedPercent, int ppi)
{
    return {d.fontName, qreal(Units::pointsToPixels(points, ppi)), d.bold, d.italic, d.vertical, d.uprightRuns,
            condensedPercent / 100.0};
}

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
    const QStringList givers = NameCustoms::givers(design.names, design.namesTitle);
    content.othersLine = content.namesItem && givers.size() == 2 && NameCustoms::isGroupWord(givers.at(1));
    return content;
}

// The item measured from `current`, where it stood before, at a type size and condensing.
QRect measuredAt(const Design &design, const DesignItem &d, const QRect &current, const QSize &card, int ppi,
                 int points, int condensedPercent)
{
    const FontSpec font = fontOf(d, points, condensedPercent, ppi);
    const EngineTextMetrics title(font.scaled(TextItemLayout::TitleScale));
    const EngineTextMetrics others(font.scaled(TextItemLayout::OthersScale));
    // Names set smaller to fit keep their spacing in proportion.
    const double spacing = design.nameSpacing * 10 * (d.fontSize > 0 ? double(points) / d.fontSize : 1);
    const int spacingPixels = Units::tenthsToPixels(int(std::lround(spacing)), ppi);
    return TextItemLayout::measure(contentOf(design, d), EngineTextMetrics(font), current, spacingPixels, card,
                                   &title, &others);
}

// How the item is set to keep within its room, starting at the left edge `left`.
TextFit::Result fitted(const Design &design, const DesignItem &d, int left, const QSize &card, int ppi)
{
    const QSize reach = LayoutIntent::reach(LayoutIntent::room(design, d.name, card, ppi),
                                            LayoutIntent::marginBox(card, ppi), QPoint(left, d.position.y()),
                                            d.vertical, d.centred);
    const auto measure = [&](int points, int percent) {
        return measuredAt(design, d, QRect(), card, ppi, points, percent).size();
    };
    return TextFit::fit(d.fontSize, d.vertical ? reach.height() : reach.width(),
                        d.vertical ? reach.width() : reach.height(), d.vertical, measure);
}

// The lines of a vertical names item that stand on the centre line when it is centred: the
// givers under a company line, and of a couple or a representative with 外一同 the first
// alone, as custom sets them; none (the whole item) otherwise.
std::pair<qsizetype, qsizetype> centredLines(const Design &design)
{
    const qsizetype first = design.namesTitle ? 1 : 0;
    const QStringList givers = NameCustoms::givers(design.names, design.namesTitle);
    if (givers.size() == 2
        && (NameCustoms::isGroupWord(givers.at(1)) || givers.at(1).startsWith(QChar(0x3000))))
        return {first, first};
    return design.namesTitle && !givers.isEmpty() ? std::pair{first, first + givers.size() - 1}
                                                   : std::pair<qsizetype, qsizetype>{-1, -1};
}

// The left edge that puts the item of `size` on the centre line, as custom centres it.
int centredLeft(const Design &design, const DesignItem &d, const QSize &size, const QSize &card, int ppi,
                const TextFit::Result &fit)
{
    const auto [from, to] = centredLines(design);
    if (d.name != Design::NamesName || !d.vertical || from < 0 || design.names.size() < 2)
        return LayoutIntent::centredLeft(size.width(), card);
    const FontSpec font = fontOf(d, fit.points, fit.condensedPercent, ppi);
    const EngineTextMetrics metrics(font);
    const EngineTextMetrics title(font.scaled(TextItemLayout::TitleScale));
    const EngineTextMetrics others(font.scaled(TextItemLayout::OthersScale));
    const TextItemContent content = contentOf(design, d);
    const QList<QList<TextDraw>> lines = TextItemLayout::nameLines(content, metrics, size, &title, &others);
    // A column's right edge, and its thickness to the left of it.
    const auto edges = [&](qsizetype k) {
        const int right = lines.at(k).isEmpty() ? 0 : lines.at(k).first().at.x();
        const QString &line = design.names.at(k);
        return std::pair{right - TextItemLayout::lineMetrics(content, k, metrics, &title, &others)
                                     .textHeight(line.isEmpty() ? u" "_s : line),
                         right};
    };
    if (to >= lines.size() || lines.at(from).isEmpty() || lines.at(to).isEmpty())
        return LayoutIntent::centredLeft(size.width(), card);
    // The first line is the rightmost column: the span runs from the last one's left edge.
    const int middle = (edges(to).first + edges(from).second) / 2;
    return card.width() / 2 - middle;
}

// The item measured from `current`, where it stood before, set as it fits where it stands.
QRect measured(const Design &design, const DesignItem &d, const QRect &current, const QSize &card, int ppi)
{
    const TextFit::Result fit = fitted(design, d, current.left(), card, ppi);
    QRect rect = measuredAt(design, d, current, card, ppi, fit.points, fit.condensedPercent);
    if (d.centred)
        rect.moveLeft(centredLeft(design, d, rect.size(), card, ppi, fit));
    return rect;
}

} // namespace

PageContent::Item textItem(const Design &design, const DesignItem &d, const QSize &card, int ppi)
{
    // A centred item is fitted as centred: its left edge follows from its size.
    const TextFit::Result fit = fitted(design, d, d.position.x(), card, ppi);
    PageContent::Item item;
    item.fontName = d.fontName;
    item.fontSize = fit.points;
    item.fontColor = d.color;
    item.bold = d.bold;
    item.measuredFont = fontOf(d, fit.points, fit.condensedPercent, ppi);
    item.fits = fit.fits;
    QRect place(d.position, fit.size);
    if (d.centred)
        place.moveLeft(centredLeft(design, d, fit.size, card, ppi, fit));
    // Too long even at the limits: on the card still, though it cannot be printed thus.
    if (!fit.fits && place.bottom() >= card.height())
        place.moveTop(std::max(0, card.height() - place.height()));
    item.text = {contentOf(design, d), place};
    return item;
}

Design freshDesign(const QSize &card, int ppi, const std::array<DefaultFont, 3> &fonts)
{
    Design design;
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
    layOutAfresh(design, card, ppi);
    return design;
}

void layOutAfresh(Design &design, const QSize &card, int ppi)
{
    int pictures = 0;
    for (DesignItem &item : design.backToFront) {
        if (item.kind == DesignItem::Kind::Picture) {
            item.geometry.moveTopLeft(CardLayout::picturePosition(card, pictures++));
            continue;
        }
        const QRect stood = textItem(design, item, card, ppi).text.geometry;
        if (item.name == Design::InscriptionName) {
            item.position = CardLayout::inscriptionPosition(card, stood.size());
            item.centred = true;
        } else if (item.name == Design::NamesName) {
            item.position = CardLayout::namesPosition(card, stood.size());
            item.centred = true;
        } else {
            item.position = measured(design, item, stood, card, ppi).topLeft();
        }
    }
    keepCentred(design, card, ppi);
}

void keepCentred(Design &design, const QSize &card, int ppi)
{
    for (DesignItem &item : design.backToFront) {
        if (item.kind == DesignItem::Kind::Text && item.centred)
            item.position.setX(textItem(design, item, card, ppi).text.geometry.left());
    }
}

namespace {

// How much of its room the inscription fills along its run, and the fewest characters it is
// sized for (so that 寿 alone is not set huge).
constexpr double InscriptionFill = 0.8;
constexpr double InscriptionMinCharacters = 2.5;
// The names to the inscription, and how much of their room the longest may fill.
constexpr double NamesToInscription = 0.6;
constexpr double NamesFill = 0.85;
constexpr int MinTidyPoints = 8;
constexpr int MaxTidyPoints = 190;  // the largest size the size list offers
constexpr int NamesGapTenths = 40;  // below the knot

int along(const QSize &size, bool vertical) { return vertical ? size.height() : size.width(); }
int across(const QSize &size, bool vertical) { return vertical ? size.width() : size.height(); }

// The largest whole size at which the item's length is at most `length` and its thickness
// at most `thickness`, measured once at a large size (lengths grow with the size).
int pointsFor(const Design &design, const DesignItem &d, int length, int thickness, const QSize &card, int ppi)
{
    constexpr int Reference = 100;
    const QSize at = measuredAt(design, d, QRect(), card, ppi, Reference, 100).size();
    const double byLength = double(Reference) * length / std::max(1, along(at, d.vertical));
    const double byThickness = double(Reference) * thickness / std::max(1, across(at, d.vertical));
    return std::clamp(int(std::min(byLength, byThickness)), MinTidyPoints, MaxTidyPoints);
}

} // namespace

void tidy(Design &design, const QSize &card, int ppi)
{
    DesignItem *inscription = design.item(Design::InscriptionName);
    DesignItem *names = design.item(Design::NamesName);
    if (!inscription || !names)
        return;
    const bool vertical = inscription->vertical;
    const QRect above = LayoutIntent::room(design, Design::InscriptionName, card, ppi);
    const QRect below = LayoutIntent::room(design, Design::NamesName, card, ppi);

    // The inscription: most of its room, sized as if it had at least a few characters.
    // An empty one measures as its stand-in (three spaces) does.
    const qsizetype characters = TextItemLayout::characters(
        design.inscription.isEmpty() ? TextItemLayout::measureFiller() : design.inscription).size();
    const double share = std::min(1.0, characters / InscriptionMinCharacters);
    inscription->fontSize = pointsFor(design, *inscription, int(along(above.size(), vertical) * InscriptionFill * share),
                                      across(above.size(), vertical), card, ppi);
    inscription->centred = true;
    const QSize written = textItem(design, *inscription, card, ppi).text.geometry.size();
    inscription->position.setY(above.top() + (above.height() - written.height()) / 2);

    // The names: clearly smaller, the longest within its room, just below the knot.
    const int gap = Units::tenthsToPixels(NamesGapTenths, ppi);
    const QSize room(below.width(), std::max(1, below.height() - gap));
    names->fontSize = std::min(int(inscription->fontSize * NamesToInscription),
                               pointsFor(design, *names, int(along(room, names->vertical) * NamesFill),
                                         across(room, names->vertical), card, ppi));
    names->fontSize = std::max(names->fontSize, MinTidyPoints);
    names->centred = true;
    names->position.setY(below.top() + gap);
    keepCentred(design, card, ppi);
}

bool standsCentred(const Design &design, const DesignItem &item, const QSize &card, int ppi)
{
    DesignItem asPlaced = item;
    asPlaced.centred = false;
    const QRect placed = textItem(design, asPlaced, card, ppi).text.geometry;
    asPlaced.centred = true;
    // Where custom centres it (the giver under a company line …), or the whole item.
    return std::abs(textItem(design, asPlaced, card, ppi).text.geometry.left() - placed.left()) <= 1
           || LayoutIntent::isCentred(placed, card);
}

void addMissingFixedItems(Design &design, const QSize &card, int ppi)
{
    // Every file Kazaru writes has both: nothing to lay out, no font to look up.
    if (design.item(Design::InscriptionName) && design.item(Design::NamesName))
        return;
    const Design fresh = freshDesign(card, ppi, AppSettings().fonts);
    for (qsizetype i = fresh.backToFront.size() - 1; i >= 0; --i) {
        if (!design.item(fresh.backToFront.at(i).name))
            design.backToFront.prepend(fresh.backToFront.at(i));
    }
}

Design readDesign(const QStringList &lines, const QSize &card, int ppi, QString *error)
{
    Design design = DesignFile::readDesign(lines, Design(), error);
    addMissingFixedItems(design, card, ppi);
    // A design from before items remembered it: what stands on the centre line stays there.
    for (DesignItem &item : design.backToFront) {
        if (item.kind == DesignItem::Kind::Text && !item.centred)
            item.centred = standsCentred(design, item, card, ppi);
    }
    keepCentred(design, card, ppi);
    return design;
}

void measureAfresh(const Design &before, Design &next, const QSize &card, int ppi, const PageContent *beforePage)
{
    if (beforePage && beforePage->backToFront.size() != before.backToFront.size())
        beforePage = nullptr;
    for (DesignItem &item : next.backToFront) {
        const DesignItem *was = before.item(item.name);
        if (item.kind != DesignItem::Kind::Text || !was)
            continue;
        if (was->position != item.position) {
            // Moved by the user (中央 too): meant to be centred where it now stands centred.
            item.centred = standsCentred(next, item, card, ppi);
            continue;
        }
        if (next.showsTextAlike(before, item.name))
            continue;
        // Where it stood: as the card's page measured it, else measured now.
        const qsizetype at = was - before.backToFront.constData();
        QRect stood = beforePage ? beforePage->backToFront.at(at).text.geometry
                                 : textItem(before, *was, card, ppi).text.geometry;
        // Turned between horizontal and vertical: measured from where it stood, turned.
        if (was->vertical != item.vertical)
            stood.setSize(stood.size().transposed());
        item.position = measured(next, item, stood, card, ppi).topLeft();
    }
    keepCentred(next, card, ppi);
}

QRect mizuhikiBand(int kind, const QSize &card)
{
    // Its size is all the card needs: the picture itself is read when it is drawn.
    const QImageReader picture(PageCanvas::resourcePath(Mizuhiki::resourceName(kind)));
    return picture.canRead() ? Mizuhiki::band(card, picture.size()) : QRect();
}

QString unfitText(const PageContent &page)
{
    for (const PageContent::Item &item : page.backToFront) {
        if (item.kind == PageContent::Item::Kind::Text && !item.fits) {
            const TextItemContent &content = item.text.content;
            return content.namesItem ? content.names.join(u'／') : content.moji;
        }
    }
    return {};
}

QString unfitMessage(const QString &text)
{
    return u"「%1」は平体 %2 %、文字の大きさ半分まで縮めても用紙に収まりません。"_s.arg(text).arg(
        TextFit::MinCondensedPercent);
}

PageContent compose(const Design &design, const PrinterPage &paper, int ppi)
{
    const QSize card = CardLayout::shownCardSize(paper, ppi);
    PageContent page;
    page.ppi = ppi;
    page.cardWidth = card.width();
    page.mizuhikiKind = design.mizuhikiKind;
    if (design.mizuhikiKind > 0)
        page.mizuhikiBand = mizuhikiBand(design.mizuhikiKind, card);
    for (const DesignItem &item : design.backToFront)
        page.backToFront.append(pageItem(design, item, card, ppi));
    return page;
}

PageContent::Item pageItem(const Design &design, const DesignItem &item, const QSize &card, int ppi)
{
    if (item.kind == DesignItem::Kind::Text)
        return textItem(design, item, card, ppi);
    PageContent::Item picture;
    picture.kind = PageContent::Item::Kind::Picture;
    picture.picturePath = item.picturePath;
    picture.geometry = item.geometry;
    return picture;
}

std::optional<PageContent> compose(const QStringList &lines, const PrinterPage &paper, int ppi, QString *error)
{
    QString problem;
    const Design design = readDesign(lines, CardLayout::shownCardSize(paper, ppi), ppi, &problem);
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return std::nullopt;
    }
    return compose(design, paper, ppi);
}

} // namespace DesignLayout
