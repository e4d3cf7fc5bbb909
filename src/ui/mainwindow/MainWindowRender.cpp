// Text items on screen: sized and drawn from the design's items.
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/MainWindowPrivate.h"

#include "ui/card/CardFrame.h"
#include "ui/card/TextItemFrame.h"
#include "core/docs/DesignLayout.h"
#include "core/model/DesignDocument.h"
#include "ui/print/CurrentPrinter.h"

#include <QPainter>

using namespace Qt::StringLiterals;

MainWindow::UpdateLock::UpdateLock(QWidget *window)
    : m_window(window)
    // Only the widget's own lock is ours to put back. Inside a frozen window it reports
    // updates off as well; putting that back would lock it for good.
    , m_wasEnabled(!window->testAttribute(Qt::WA_ForceUpdatesDisabled))
{
    m_window->setUpdatesEnabled(false);
}

MainWindow::UpdateLock::~UpdateLock() { m_window->setUpdatesEnabled(m_wasEnabled); }

void MainWindow::measureTextItem(TextItemFrame *item, const DesignItem &shown, const Design &design)
{
    // Sized for its content where the design has it, as the page draws it: as the card's page
    // measured it when that page is the design's.
    const ComposedPage &page = d->editor->composedPage();
    const PageContent::Item *onPage
        = page.holds(design, d->editor->paper(), d->editor->ppi()) ? page.item(shown.name) : nullptr;
    item->setGeometry(onPage ? onPage->text.geometry
                             : DesignLayout::textItem(design, shown, d->FraSetDisp1->cardSize(), ppi()).text.geometry);
    item->update();
}

void MainWindow::paintTextItem(TextItemFrame *item)
{
    if (item)
        item->repaint();
}

void MainWindow::paintTextFrame(TextItemFrame *item, QPainter &painter)
{
    if (!item)
        return;
    // The card's own: the item's frame, over the text the card's page shows under it.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(item->LineColor, 0));
    painter.drawRect(0, 0, item->width() - 1, item->height() - 1);
}
