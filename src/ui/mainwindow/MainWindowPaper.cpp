// Choosing the printer and the paper, and registering user paper sizes.
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/MainWindowPrivate.h"

#include "ui/platform/MessageBoxes.h"
#include "core/print/PaperSizeTable.h"
#include "ui/print/PaperSizeDialog.h"
#include "core/print/CupsServerProbe.h"
#include "ui/print/PrinterSetupDialog.h"
#include "ui/print/CurrentPrinter.h"
#include "core/settings/AppSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>

using namespace Qt::StringLiterals;

namespace {

// A print server that does not answer would hold the window in the printer's papers: said,
// and nothing changes.
bool printServerAnswers(MainWindow *window)
{
    if (window->printer().printServerAnswers())
        return true;
    MessageBoxes::warning(window, CupsServerProbe::silentServerMessage());
    return false;
}

} // namespace

void MainWindow::restorePrinterSettings()
{
    // The settings last chosen with the printer-setup button; an unreadable file counts
    // as none.
    if (QFileInfo::exists(d->RepFile) && d->plNosiPrinter1->LoadFromFile(d->RepFile))
        return;
    d->plNosiPrinter1->useSystemPrinter();
    d->plNosiPrinter1->setOrientation(QPageLayout::Landscape);
}

void MainWindow::setUpPrinter()
{
    if (!printServerAnswers(this))
        return;
    // The dialog starts from the settings last chosen here, even when a design has
    // brought others; cancelling leaves those in effect.
    d->plNosiPrinter1->LoadFromFile(d->RepFile);
    if (!PrinterSetupDialog::setUp(this, *d->plNosiPrinter1))
        return;
    d->plNosiPrinter1->CallSetting();
    if (!d->plNosiPrinter1->SaveToFile(d->RepFile)) {
        // As a run-time error would: said, and the rest of the change not made.
        MessageBoxes::warning(this, u"ファイル %1 を作成できません。"_s.arg(QDir::toNativeSeparators(d->RepFile)));
        return;
    }
    d->plNosiPrinter1->GetPrinterInfo(false);
    applyPaperChange();
}

void MainWindow::editUserPapers()
{
    if (!printServerAnswers(this))
        return;
    // Read afresh each time: a shop may add a size while Kazaru runs.
    const PaperSizeTable catalogue =
        PaperSizeTable::load(settings().dataFolder + PaperSizeTable::FileName);
    // Told once a run, not at every opening: the sizes that could be read are offered anyway.
    if (!catalogue.skipped().isEmpty() && !d->m_paperTableReported) {
        d->m_paperTableReported = true;
        const QString text =
            DataTable::skippedLinesMessage(u"用紙の一覧"_s, PaperSizeTable::FileName, catalogue.skipped());
        MessageBoxes::show(this, {u"Kazaru"_s, text, QMessageBox::Warning, QMessageBox::Ok});
    }
    QString paperName;
    int paperWidth = 0;
    int paperHeight = 0;
    int tran = -1;
    bool confirmed = false;
    {
        PaperSizeDialog dialog(this);
        dialog.FblnSetFlg = false;
        dialog.FplPrinter = d->plNosiPrinter1;
        dialog.setCatalogue(catalogue);
        dialog.move(x() + (width() - dialog.width()) / 2, y() + (height() - dialog.height()) / 2);
        dialog.exec();
        paperName = dialog.FstrPaperName;
        paperWidth = dialog.FintPaperWidth;
        paperHeight = dialog.FintPaperHeight;
        tran = dialog.FintTran;
        confirmed = dialog.FblnSetFlg;
    }
    if (!confirmed)
        return;

    if (tran == 0) {
        if (d->plNosiPrinter1->SetUserPaper(paperName, paperWidth, paperHeight)) {
            d->plNosiPrinter1->GetPrinterInfo(false);
            applyPaperChange();
        } else {
            MessageBoxes::information(this, u"登録できませんでした。\r\nプリンタによって登録できない機種があります。\r\n"
                                            u"ヘルプを参照し、プリンタの設定より登録してください。"_s);
        }
    } else if (tran == 1) {
        if (paperName == d->plNosiPrinter1->PaperName()) {
            MessageBoxes::show(this, {u"情報"_s, u"現在選択され使用している用紙は削除できません。"_s,
                                      QMessageBox::Warning, QMessageBox::Ok});
        } else if (!d->plNosiPrinter1->DeleteUserPaper(paperName)) {
            MessageBoxes::information(this, u"削除できませんでした。\r\nプリンタによって削除できない機種があります。\r\n"
                                            u"ヘルプを参照し、プリンタの設定より削除してください。"_s);
        }
    }
}
