#pragma once

#include "core/base/PrinterPage.h"
#include "core/model/Design.h"
#include "core/print/PageContent.h"

#include <QRect>
#include <optional>

// The page of the design the card shows, kept with what it was composed from, so that the
// next change composes only what it changed: a text item that shows alike on the same paper
// and under the same mizuhiki keeps its measures, and only the others are measured.
class ComposedPage
{
public:
    // The page of `design` on `paper` at `ppi`, reusing what the last page measured.
    const PageContent &update(const Design &design, const PrinterPage &paper, int ppi);

    const PageContent &page() const { return m_page; }
    // Whether the page is that of `design` as the card shows it now.
    bool holds(const Design &design, const PrinterPage &paper, int ppi) const;
    // The page's item of that name, when the page holds it.
    const PageContent::Item *item(const QString &name) const;

private:
    std::optional<Design> m_design;
    PrinterPage m_paper;
    int m_ppi = 0;
    PageContent m_page;
};
