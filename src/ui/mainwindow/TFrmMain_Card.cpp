// The card: its size from the paper, its place in the frame, and the default layout.
#include "mainwindow/TFrmMain.h"
#include "mainwindow/TFrmMainPrivate.h"

#include "card/CardLayout.h"
#include "docs/DesignPage.h"
#include "card/ItemNames.h"
#include "card/CardBackgroundView.h"
#include "card/TFraSetDisp.h"
#include "card/TImageEL.h"
#include "card/TPaintBoxEL.h"
#include "base/Units.h"
#include "platform/TNumberEdit.h"
#include "print/TplSetPrinter.h"
#include "settings/AppSettings.h"
#include "settings/WinColor.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>

using namespace Qt::StringLiterals;

// Converts lengths at the window's vertical logical DPI, finds and creates the items that are
// direct children of the card panel, and fits the card to the printer's current page. A paper
// change starts in ApplyPaperChange: showPaper resizes the card on screen first, then a single
// design edit stores the new settings and lays the items out for that size. The page comes from
// plNosiPrinter1, so it must already hold the new paper.
int TFrmMain::ppi() const { return logicalDpiY(); }

int TFrmMain::TenthsToPixels(int tenths) const { return Units::tenthsToPixels(tenths, ppi()); }

int TFrmMain::PixelsToTenths(int pixels) const { return Units::pixelsToTenths(pixels, ppi()); }

QList<TPaintBoxEL *> TFrmMain::textItems() const
{
    return d->FraSetDisp1->pnlCard->findChildren<TPaintBoxEL *>(QString(), Qt::FindDirectChildrenOnly);
}

QList<TImageEL *> TFrmMain::pictureItems() const
{
    return d->FraSetDisp1->pnlCard->findChildren<TImageEL *>(QString(), Qt::FindDirectChildrenOnly);
}

TPaintBoxEL *TFrmMain::createTextItem(int number)
{
    auto *item = new TPaintBoxEL(d->FraSetDisp1->pnlCard);
    // itemWidget and removeAddedItem look items up by this name.
    item->setObjectName(ItemNames::textItemName(number));
    attachTextItemHandlers(item);
    // A child added to a parent that is already visible stays hidden until it is shown.
    item->show();
    return item;
}

void TFrmMain::SizeCardToPaper()
{
    // Size before position: CenterCard reads cardSize().
    d->FraSetDisp1->setCardSize(CardLayout::shownCardSize(d->plNosiPrinter1->page(), ppi()));
    d->FraSetDisp1->imgCard->clear();
    d->FraSetDisp1->horizontalScrollBar()->setValue(0);
    d->FraSetDisp1->verticalScrollBar()->setValue(0);
    CenterCard();
    ssbCenterLineClick();
    showCardPage();
}

void TFrmMain::ShowPaperSize()
{
    setPanelText(TextPanel, CardLayout::paperSizeText(d->plNosiPrinter1->page()));
}

void TFrmMain::DeselectItem()
{
    // The cast gives null for no selection and for a picture item, so only a text item is
    // repainted. FActObj itself stays as it was.
    if (auto *item = qobject_cast<TPaintBoxEL *>(d->FActObj)) {
        item->LineColor = colorFromWin(settings().unselectedFrameColor);
        PaintTextItem(item);
    }
}

void TFrmMain::ApplyPaperChange()
{
    showPaper();
    // One step: undoing puts the paper back, the items where they were on it, and the offsets
    // (those kept for the new printer and paper; never set on this pair, they stay as they are).
    const std::optional<PrinterOffsets::Offsets> kept = offsetsOfPrinter();
    editDesign([&](Design &next) {
        next.paper = d->plNosiPrinter1->settingsData();
        // Uses the card size showPaper has just set; laid out earlier, the items would be placed
        // for the old paper.
        DesignPage::layOutAfresh(next, d->FraSetDisp1->cardSize(), ppi());
        if (kept)
            next.setOffsetTenths({kept->horizontalTenths, kept->verticalTenths});
    });
    selectTextItem(d->PaintBoxEL1);
}

void TFrmMain::showPaper()
{
    DeselectItem();
    SizeCardToPaper();
    ShowPaperSize();
    ShowMizuhiki();
}

void TFrmMain::CenterCard()
{
    d->FraSetDisp1->placeCard(
        CardLayout::centeredCardPosition(d->FraSetDisp1->frameSize(), d->FraSetDisp1->cardSize()));
}
