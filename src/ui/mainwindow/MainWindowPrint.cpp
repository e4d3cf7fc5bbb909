// The print command, the page drawing and the print offset buttons.
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/MainWindowPrivate.h"

#include "ui/card/CardFrame.h"
#include "ui/card/PictureItemFrame.h"
#include "ui/card/TextItemFrame.h"
#include "core/base/Units.h"
#include "core/docs/DesignLayout.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/platform/NumberEdit.h"
#include "core/print/PageCanvas.h"
#include "core/print/PageContent.h"
#include "ui/print/NameListDialog.h"
#include "core/settings/AppSettings.h"
#include "core/print/SheetLayout.h"
#include "ui/print/PrintPreview.h"
#include "ui/docs/DesignFiles.h"
#include "ui/print/CurrentPrinter.h"
#include "ui/print/PrintOffsetController.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QPrinter>
#include <QScopeGuard>
#include <cmath>

using namespace Qt::StringLiterals;

void MainWindow::printDesign()
{
    if (!MessageBoxes::confirm(this, u"印刷します。\r\nよろしいですか？"_s))
        return;
    if (!keepPrintedDesign())
        return;
    preparePrintEngine();
    d->plPrev1->ShowModal(this);
}

void MainWindow::printNameList()
{
    // The sheet the user chose there is the one the preview offers next.
    const auto remember = qScopeGuard([this] {
        if (d->plNosiPrinter1->sheetChoice().isOn())
            d->lastSheetChoice = d->plNosiPrinter1->sheetChoice();
    });
    NameListDialog dialog(committedDesign(), *d->plNosiPrinter1, ppi(), this);
    dialog.setHistory(historyFolder(), settings().historySize);
    d->dialogs->work(dialog);
    d->files->readHistory();
}

void MainWindow::preparePrintEngine()
{
    d->plPrev1->plSetPrinter = d->plNosiPrinter1;
    d->plPrev1->Title = u"Kazaru"_s;
    d->plPrev1->PageCount = 1;
    // Given to the engine, not set while drawing: the preview is modal, so they hold for it.
    d->plPrev1->PrintOffsetX = d->offsets->offsets().horizontalTenths;
    d->plPrev1->PrintOffsetY = d->offsets->offsets().verticalTenths;
    d->plPrev1->ProcName = [this](PageCanvas &canvas) { drawPrintPage(canvas); };

    // Several on a larger sheet when the printer settings say so: the sheet filled with the
    // design, the offsets moving the whole sheet.
    QRectF printable;
    const SheetLayout places = d->plNosiPrinter1->sheetLayout(&printable);
    d->plPrev1->OnSheet = places.perSheet() > 1;
    d->plPrev1->Printable.reset();
    if (d->plPrev1->OnSheet) {
        d->plPrev1->Printable = printable;
        d->plPrev1->ProcName = [this, places](PageCanvas &canvas) {
            const PageContent page = printedPage();
            places.draw(canvas, places.perSheet(), [&page](int, PageCanvas &place) { page.draw(place); });
        };
    }
    // Offered in the preview where a sheet holds at least two of the paper.
    d->plPrev1->OnChooseSheet = nullptr;
    if (d->plPrev1->OnSheet || sheetWouldHoldSeveral()) {
        d->plPrev1->OnChooseSheet = [this](bool on) {
            if (on)
                d->plNosiPrinter1->setSheetChoice(d->lastSheetChoice);
            else
                d->plNosiPrinter1->setSheetChoice(SheetChoice());
            preparePrintEngine();
        };
    }
}

bool MainWindow::sheetWouldHoldSeveral() const
{
    const QPrinter *paper = d->plNosiPrinter1->printer();
    if (!paper)
        return false;
    const SheetChoice &sheet = d->lastSheetChoice;
    const SheetLayout places(QSizeF(sheet.widthMicrons / 100.0, sheet.heightMicrons / 100.0), QRectF(),
                             PageCanvas::sheetSize(paper->pageLayout()), sheet.gapTenths);
    return places.perSheet() > 1;
}

PageContent MainWindow::printedPage()
{
    // From the design, as the command line prints it: the card shows the same design.
    return DesignLayout::compose(committedDesign(), d->plNosiPrinter1->page(), ppi());
}

void MainWindow::drawPrintPage(PageCanvas &canvas) { printedPage().draw(canvas); }

void MainWindow::stepPrintOffset(QToolButton *sender)
{
    // The buttons' tags: 1 up, 2 down, 3 left, 4 right.
    using Step = PrintOffsetController::Step;
    static const Step steps[] = {Step::Up, Step::Down, Step::Left, Step::Right};
    const int tag = sender->property("tag").toInt();
    if (tag >= 1 && tag <= 4)
        d->offsets->step(steps[tag - 1]);
}
