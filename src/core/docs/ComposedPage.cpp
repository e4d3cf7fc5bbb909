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
    // Asked again for the page it already holds (the card after an edit that composed it).
    if (holds(design, paper, ppi))
        return m_page;
    // A text's measures depend on the item, the inscription or the names, the mizuhiki (its
    // room), the card and the screen: nothing else of the design.
    const bool sameGround = m_design && m_paper == paper && m_ppi == ppi && m_design->mizuhikiKind == design.mizuhikiKind
                            && m_page.backToFront.size() == m_design->backToFront.size();
    if (!sameGround) {
        m_page = DesignLayout::compose(design, paper, ppi);
    } else {
        const QSize card = CardLayout::shownCardSize(paper, ppi);
        PageContent page = m_page;
        page.backToFront.clear();
        for (const DesignItem &item : design.backToFront) {
            const qsizetype was = item.kind == DesignItem::Kind::Text ? indexOf(*m_design, item.name) : -1;
            if (was >= 0 && design.showsTextAlike(*m_design, item.name))
                page.backToFront.append(m_page.backToFront.at(was));
            else
                page.backToFront.append(DesignLayout::pageItem(design, item, card, ppi));
        }
        m_page = std::move(page);
    }
    m_design = design;
    m_paper = paper;
    m_ppi = ppi;
    return m_page;
}

bool ComposedPage::holds(const Design &design, const PrinterPage &paper, int ppi) const
{
    return m_design && m_paper == paper && m_ppi == ppi && *m_design == design;
}

const PageContent::Item *ComposedPage::item(const QString &name) const
{
    const qsizetype index = m_design ? indexOf(*m_design, name) : -1;
    return index >= 0 && index < m_page.backToFront.size() ? &m_page.backToFront.at(index) : nullptr;
}
