// Print position per printer and paper: the 上から/左から pair is kept for each printer and
// paper it was set on and comes back when that printer or paper is chosen again; the
// calibration page measures it.
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/MainWindowPrivate.h"

#include "ui/platform/MessageBoxes.h"
#include "ui/platform/NumberEdit.h"
#include "core/print/CalibrationPage.h"
#include "core/print/PageCanvas.h"
#include "ui/print/CalibrationDialog.h"
#include "ui/print/PrintPreview.h"
#include "ui/print/CurrentPrinter.h"
#include "ui/print/PrintOffsetController.h"
#include "core/settings/AppSettings.h"

#include <QAction>
#include <QMenu>
#include <QPrinter>

using namespace Qt::StringLiterals;

void MainWindow::connectCalibration()
{
    d->actCalibration = new QAction(u"位置調整用紙(&C)..."_s, this);
    d->actCalibration->setObjectName(u"actCalibration"_s);
    setHint(d->actCalibration, u"位置調整用紙を印刷し、測った位置からこのプリンタと用紙の印刷位置を合わせます。"_s);
    d->P1->addAction(d->actCalibration);
    connect(d->actCalibration, &QAction::triggered, this, &MainWindow::calibratePrinter);

    // What the user sets by hand is kept for the printer and paper in use, and is a step of
    // the design.
    for (NumberEdit *field : {d->nedtOfsetX, d->nedtOfsetY}) {
        connect(field, &QDoubleSpinBox::valueChanged, this, [this] {
            if (d->filling())
                return;
            d->offsets->set({d->nedtOfsetX->tenths(), d->nedtOfsetY->tenths()});
        });
    }
}

bool MainWindow::printCalibrationPage(QString *error)
{
    QPrinter *printer = d->plNosiPrinter1->printer();
    if (!printer) {
        *error = u"プリンタがありません。"_s;
        return false;
    }
    const QSizeF sheet = PageCanvas::sheetSize(printer->pageLayout());
    const CalibrationPage page(sheet.toSize(), d->plNosiPrinter1->PrinterName(), d->plNosiPrinter1->PaperName());
    PrintPreview engine;
    engine.plSetPrinter = d->plNosiPrinter1;
    engine.Title = u"Kazaru 位置調整用紙"_s;
    // Printed as a noshi would be, so that what is measured is what is left to correct.
    engine.PrintOffsetX = d->offsets->offsets().horizontalTenths;
    engine.PrintOffsetY = d->offsets->offsets().verticalTenths;
    engine.ProcName = [page](PageCanvas &canvas) { page.draw(canvas); };
    if (engine.printPage(*printer))
        return true;
    *error = engine.errorString();
    return false;
}

void MainWindow::calibratePrinter()
{
    QPrinter *printer = d->plNosiPrinter1->printer();
    if (!printer) {
        MessageBoxes::warning(this, u"プリンタがありません。"_s);
        return;
    }
    CalibrationDialog dialog(d->plNosiPrinter1->PrinterName(), d->plNosiPrinter1->PaperName(),
                           PageCanvas::sheetSize(printer->pageLayout()).toSize(), d->offsets->offsets(), this);
    dialog.OnPrintPage = [this](QString *error) { return printCalibrationPage(error); };
    d->dialogs->work(dialog);
    if (dialog.result() != QDialog::Accepted)
        return;
    // Both at once: kept for this printer and paper, and one step of the design.
    d->offsets->set(dialog.offsets());
}
