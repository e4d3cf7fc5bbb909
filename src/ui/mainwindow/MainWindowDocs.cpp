// Design files and the history: new, open, save, the printed designs kept.
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/MainWindowPrivate.h"

#include "core/card/ItemNames.h"
#include "ui/card/CardFrame.h"
#include "ui/card/PictureItemFrame.h"
#include "ui/card/TextItemFrame.h"
#include "core/docs/DesignFile.h"
#include "core/model/DesignDocument.h"
#include "core/docs/DesignLayout.h"
#include "core/docs/History.h"
#include "core/model/Design.h"
#include "ui/docs/DesignFiles.h"
#include "ui/docs/HistoryDialog.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/platform/NumberEdit.h"
#include "ui/print/CurrentPrinter.h"
#include "core/settings/AppSettings.h"
#include "core/settings/TextFile.h"
#include "core/settings/WinColor.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>

using namespace Qt::StringLiterals;

// Carries out the document commands: starting a design, opening one, saving one and picking one
// from the history. Opening from the menu, the history, the start-up name or another start ends in
// loadDesign, while newDesign builds its design here; both hand the result to startStepsAfresh, so
// undo never reaches back into the previous design. Saving and the history go through d->files,
// whose error text reaches the user by reportFileError. openBootDesign reads the history, and
// showHistory lists what was read.
void MainWindow::connectDocumentCommands()
{
    connect(d->New1, &QAction::triggered, this, &MainWindow::newDesign);
    connect(d->actLoadData, &QAction::triggered, this, &MainWindow::openDesign);
    connect(d->actSaveData, &QAction::triggered, this, &MainWindow::saveDesignAs);
    connect(d->actRireki, &QAction::triggered, this, &MainWindow::showHistory);
}

// No separator is put between the two parts, so dataFolder has to end in one for the folder to lie
// inside it.
QString MainWindow::historyFolder() const { return settings().dataFolder + u"Rireki"_s; }

void MainWindow::reportFileError(const QString &text)
{
    MessageBoxes::show(this, {u"Kazaru"_s, text, QMessageBox::Critical, QMessageBox::Ok});
}

void MainWindow::removeAddedItems()
{
    const QObjectList children = d->FraSetDisp1->pnlCard->children();  // a copy: deleting changes the list
    for (QObject *child : children) {
        // Other children of the card are passed over here; which text items must stay is decided
        // in removeAddedItem.
        if (qobject_cast<PictureItemFrame *>(child) || qobject_cast<TextItemFrame *>(child))
            removeAddedItem(child->objectName());
    }
}

void MainWindow::removeAddedItem(const QString &name)
{
    QWidget *item = itemWidget(name);
    // The two built-in items are text items as well, so only comparing the pointers tells them
    // from added ones. An unknown name gives a null item, both casts give null, and nothing is
    // deleted.
    const bool added = qobject_cast<PictureItemFrame *>(item)
                       || (qobject_cast<TextItemFrame *>(item) && item != d->PaintBoxEL1 && item != d->PaintBoxEL2);
    if (!added)
        return;
    // The selection must let go of the item first, or m_actObj would point at a deleted widget.
    if (d->m_actObj == item)
        d->m_actObj = nullptr;
    delete item;
}

void MainWindow::newDesign()
{
    if (!MessageBoxes::confirm(this, u"入力中のデータはクリアされます。\r\nよろしいですか？"_s))
        return;
    // A new card in the settings' fonts; the kind, mizuhiki, spacing and offsets stay.
    Design fresh = d->document->design();
    fresh.inscription.clear();
    fresh.names.clear();
    fresh.namesAlignment = ItemAlignment::Right;
    // Only the item list is taken from the fresh layout, so the paper and namesTitle of the copied
    // design stay too.
    fresh.backToFront = DesignLayout::freshDesign(d->FraSetDisp1->cardSize(), ppi(), settings().fonts).backToFront;
    {
        // A new design, not an edit of this one.
        const MainWindowPrivate::ProgramFill fill(*d);
        UpdateLock freeze(this);
        d->cmbMoji->clearEditText();
        startStepsAfresh(fresh);
        showDesign(fresh);
    }
    selectTextItem(d->PaintBoxEL1);
}

void MainWindow::openDesign()
{
    const QString path = d->dialogs->designToOpen(this, d->m_loadFileName);
    if (!path.isEmpty())
        loadDesign(path);
}

void MainWindow::saveDesignAs()
{
    const QString path = d->dialogs->designToSave(this);
    if (path.isEmpty())
        return;
    // This looks for the folder's path inside the chosen one, so its subfolders are refused as
    // well.
    if (path.contains(historyFolder())) {
        MessageBoxes::show(this, {u"警告"_s, u"履歴用フォルダには保存できません。"_s, QMessageBox::Warning,
                                  QMessageBox::Ok});
        return;
    }
    saveDesign(path, false);
}

QStringList MainWindow::designLines() const { return DesignFile::designLines(d->document->design()); }

// False means the write failed, and that is reported even when quiet. A declined overwrite or a
// missing printer returns true. With quiet set, an existing file is replaced without a question.
bool MainWindow::saveDesign(const QString &path, bool quiet)
{
    const QString design = DesignFile::designPath(path);
    if (!quiet && QFileInfo::exists(design) && !MessageBoxes::confirm(this, u"上書きします。\r\nよろしいですか？"_s))
        return true;
    QString error;
    switch (d->files->save(path, &error)) {
    case DesignFiles::Saved::NoPrinter:
        if (!quiet)
            MessageBoxes::warning(this, u"保存に失敗しました。"_s);
        return true;
    case DesignFiles::Saved::Failed:
        reportFileError(error);
        return false;
    case DesignFiles::Saved::Written:
        break;
    }
    if (!quiet)
        MessageBoxes::information(this, u"正常に保存しました。"_s);
    return true;
}

bool MainWindow::keepPrintedDesign()
{
    QString error;
    if (d->files->keepPrinted(&error))
        return true;
    reportFileError(error);
    return false;
}

void MainWindow::showHistory()
{
    if (d->files->history().isEmpty()) {
        MessageBoxes::information(this, u"履歴はありません。"_s);
        return;
    }
    HistoryDialog dialog(d->files->history(), this);
    dialog.move(x() + (width() - dialog.width()) / 2, y() + (height() - dialog.height()) / 2);
    // The index is a position in history(), so it is checked at both ends before it is used.
    if (dialog.exec() == QDialog::Accepted && dialog._Index() >= 0 && dialog._Index() < d->files->history().size())
        loadDesign(d->files->history().at(dialog._Index()));
}

void MainWindow::openBootDesign()
{
    d->files->readHistory();
    if (!d->FstrBootName.isEmpty())
        loadDesign(d->FstrBootName);
}

void MainWindow::openDesignFromAnotherStart(const QString &path)
{
    // Not under a dialog the user is busy with (the preview, a file dialog): try again later.
    if (QApplication::activeModalWidget()) {
        // The path is copied into the lambda because the reference may be gone in 300 ms. With
        // this as context, the retry is dropped if the window is destroyed first.
        QTimer::singleShot(300, this, [this, path] { openDesignFromAnotherStart(path); });
        return;
    }
    loadDesign(path);
}
