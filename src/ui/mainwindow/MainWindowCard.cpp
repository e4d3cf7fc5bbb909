// The card: its size from the paper, its place in the frame, and the default layout.
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/MainWindowPrivate.h"

#include "core/card/CardLayout.h"
#include "core/docs/DesignLayout.h"
#include "core/card/ItemNames.h"
#include "ui/card/CardBackgroundView.h"
#include "ui/card/CardFrame.h"
#include "ui/card/PictureItemFrame.h"
#include "ui/card/TextItemFrame.h"
#include "core/base/Units.h"
#include "ui/platform/NumberEdit.h"
#include "ui/print/CurrentPrinter.h"
#include "ui/print/PrintOffsetController.h"
#include "core/settings/AppSettings.h"
#include "core/settings/WinColor.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>

using namespace Qt::StringLiterals;

// Keeps the card matched to the printer's paper and finds or creates the items on it.
// sizeCardToPaper passes the printer's page to the editor and gives the resulting size to the
// frame; both start-up and showPaper go through it. applyPaperChange shows the new paper first and
// edits the design afterwards, because the layout reads the card size just set.
int MainWindow::ppi() const { return logicalDpiY(); }

int MainWindow::tenthsToPixels(int tenths) const { return Units::tenthsToPixels(tenths, ppi()); }

int MainWindow::pixelsToTenths(int pixels) const { return Units::pixelsToTenths(pixels, ppi()); }

// Searches the card's direct children, so there is no separate list to maintain. The order is that
// of the children, which raising a widget changes.
QList<TextItemFrame *> MainWindow::textItems() const
{
    return d->FraSetDisp1->pnlCard->findChildren<TextItemFrame *>(QString(), Qt::FindDirectChildrenOnly);
}

QList<PictureItemFrame *> MainWindow::pictureItems() const
{
    return d->FraSetDisp1->pnlCard->findChildren<PictureItemFrame *>(QString(), Qt::FindDirectChildrenOnly);
}

// The card owns the new widget. The number must not be in use, or two items would share a name.
TextItemFrame *MainWindow::createTextItem(int number)
{
    auto *item = new TextItemFrame(d->FraSetDisp1->pnlCard);
    item->setObjectName(ItemNames::textItemName(number));
    attachTextItemHandlers(item);
    // A child added to a parent already on screen stays hidden until shown.
    item->show();
    return item;
}

void MainWindow::sizeCardToPaper()
{
    // Must come first: the editor's card size follows from this page and resolution.
    d->editor->setCard(d->plNosiPrinter1->page(), ppi());
    d->FraSetDisp1->setCardSize(d->editor->cardSize());
    d->FraSetDisp1->imgCard->clear();
    d->FraSetDisp1->horizontalScrollBar()->setValue(0);
    d->FraSetDisp1->verticalScrollBar()->setValue(0);
    centreCard();
    showCardGuides();
    showCardPage();
}

void MainWindow::showPaperSize()
{
    setPanelText(TextPanel, CardLayout::paperSizeText(d->plNosiPrinter1->page()));
}

// Only takes the selected colour off a text item's frame; m_actObj stays set, so selectedItem()
// still names it. With a picture or nothing selected, the cast gives null and nothing happens.
void MainWindow::deselectItem()
{
    if (auto *item = qobject_cast<TextItemFrame *>(d->m_actObj)) {
        item->LineColor = colorFromWin(settings().unselectedFrameColor);
        paintTextItem(item);
    }
}

void MainWindow::applyPaperChange()
{
    showPaper();
    // One step: undoing puts the paper back, the items where they were on it, and the offsets
    // (those kept for the new printer and paper; never set on this pair, they stay as they are).
    const std::optional<PrinterOffsets::Offsets> kept = d->offsets->keptForPrinter();
    editDesign([&](Design &next) {
        next.paper = d->plNosiPrinter1->settingsData();
        DesignLayout::layOutAfresh(next, d->FraSetDisp1->cardSize(), ppi());
        if (kept)
            next.setOffsetTenths({kept->horizontalTenths, kept->verticalTenths});
    });
    selectTextItem(d->PaintBoxEL1);
}

void MainWindow::showPaper()
{
    deselectItem();
    sizeCardToPaper();
    showPaperSize();
    showMizuhiki();
}

// Depends on both the frame's and the card's size, so call it again after either changes.
void MainWindow::centreCard()
{
    d->FraSetDisp1->placeCard(
        CardLayout::centeredCardPosition(d->FraSetDisp1->frameSize(), d->FraSetDisp1->cardSize()));
}
