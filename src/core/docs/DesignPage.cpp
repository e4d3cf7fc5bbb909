#include "docs/DesignPage.h"

#include "card/CardLayout.h"
#include "card/Mizuhiki.h"
#include "base/Units.h"
#include "docs/DesignFile.h"
#include "model/Design.h"
#include "print/PageCanvas.h"
#include "render/EngineTextMetrics.h"
#include "render/TextItemLayout.h"

#include <QImageReader>
#include <cmath>

using namespace Qt::StringLiterals;

namespace DesignPage {

PrintedPage::Item textItem(const Design &design, const DesignItem &d, const QSize &card, int ppi)
{
    PrintedPage::Item item;
    item.fontName = d.fontName;
    item.fontSize = d.fontSize;
    item.fontColor = d.color;
    item.bold = d.bold;
    item.measuredFont = FontSpec{d.fontName, qreal(Units::pointsToPixels(d.fontSize, ppi)), d.bold, d.italic,
                                 d.vertical, d.uprightRuns};

    TextItemContent content;
    content.namesItem = d.name == Design::NamesName;
    content.moji = d.name == Design::InscriptionName ? design.inscription : d.text;
    if (content.namesItem)
        content.names = design.names;  // the lines the names field holds
    content.vertical = d.vertical;
    content.italic = d.italic;
    content.alignment = content.namesItem ? design.namesAlignment : ItemAlignment::Left;
    content.titleLine = content.namesItem && design.namesTitle;
    const EngineTextMetrics title(item.measuredFont.scaled(TextItemLayout::TitleScale));
    const int spacingPixels = Units::tenthsToPixels(int(std::lround(design.nameSpacing * 10)), ppi);
    const QSize size =
        TextItemLayout::measure(content, EngineTextMetrics(item.measuredFont), QRect(), spacingPixels, card, &title)
            .size();
    item.text = {content, QRect(d.position, size)};
    return item;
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
    QString problem;
    const Design design = DesignFile::readDesign(lines, Design(), &problem);
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return std::nullopt;
    }
    return compose(design, paper, ppi);
}

} // namespace DesignPage
