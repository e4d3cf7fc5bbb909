#include "core/docs/ComposedPage.h"

#include "core/card/CardLayout.h"
#include "core/docs/DesignLayout.h"

namespace {

qsizetype indexOf(const Design &design, const QString &name)
{
    for (qsizetype i = 0; i < design.backToFront.size(); ++i) {
        if (design.backToFront.at(i).name == name)
            return i;
    }
    return -1;
}

} // namespace

const PageContent &ComposedPage::update(const Design &design, const PrinterPage &paper, int ppi)
{
    // A text's measures depend on the item, the inscription or the names, the mizuhiki (its
    // room), the card and the screen: nothing else of the design.
    const bool sameGround = FDesign && FPaper == paper && FPpi == ppi && FDesign->mizuhikiKind == design.mizuhikiKind
                            && FPage.backToFront.size() == FDesign->backToFront.size();
    if (!sameGround) {
        FPage = DesignLayout::compose(design, paper, ppi);
    } else {
        const QSize card = CardLayout::shownCardSize(paper, ppi);
        PageContent page = FPage;
        page.backToFront.clear();
        for (const DesignItem &item : design.backToFront) {
            const qsizetype was = item.kind == DesignItem::Kind::Text ? indexOf(*FDesign, item.name) : -1;
            if (was >= 0 && design.showsTextAlike(*FDesign, item.name))
                page.backToFront.append(FPage.backToFront.at(was));
            else
                page.backToFront.append(DesignLayout::pageItem(design, item, card, ppi));
        }
        FPage = std::move(page);
    }
    FDesign = design;
    FPaper = paper;
    FPpi = ppi;
    return FPage;
}

bool ComposedPage::holds(const Design &design, const PrinterPage &paper, int ppi) const
{
    return FDesign && FPaper == paper && FPpi == ppi && *FDesign == design;
}

const PageContent::Item *ComposedPage::item(const QString &name) const
{
    const qsizetype index = FDesign ? indexOf(*FDesign, name) : -1;
    return index >= 0 && index < FPage.backToFront.size() ? &FPage.backToFront.at(index) : nullptr;
}
