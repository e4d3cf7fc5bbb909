// Design files and the history: new, open, save, the printed designs kept.
#include "mainwindow/TFrmMain.h"
#include "mainwindow/TFrmMainPrivate.h"

#include "card/ItemNames.h"
#include "card/TFraSetDisp.h"
#include "card/TImageEL.h"
#include "card/TPaintBoxEL.h"
#include "docs/DesignFile.h"
#include "model/DesignDocument.h"
#include "docs/DesignPage.h"
#include "docs/History.h"
#include "model/Design.h"
#include "docs/TFrmRireki.h"
#include "platform/MessageBoxes.h"
#include "platform/TNumberEdit.h"
#include "print/TplSetPrinter.h"
#include "settings/AppSettings.h"
#include "settings/TextFile.h"
#include "settings/WinColor.h"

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

namespace {

// Carries the commands that start, open, save and archive a design. Opening by dialog, history
// list, command line or a later start ends in LoadDesign. Saving writes a pair of files, the
// printer settings and the design lines. The print command goes through keepPrintedDesign, which
// puts a copy into the history folder and then rereads FstrlRireki, the list behind the history
// dialog.
const QString DesignFilter = u"熨斗紙データ (*.kzru)"_s;

QString chooseDesignToOpen(QWidget *parent, const QString &proposed)
{
    QFileDialog dialog(parent, u"熨斗紙データ読込"_s);
    dialog.setNameFilter(DesignFilter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!proposed.isEmpty())
        dialog.selectFile(proposed);
    // value(0) yields an empty string for an empty list, which the caller treats like Cancel.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString chooseDesignToSave(QWidget *parent)
{
    QFileDialog dialog(parent, u"熨斗紙データ保存"_s);
    dialog.setNameFilter(DesignFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added only when the typed name has no extension: "gift" comes back as "gift.kzru".
    dialog.setDefaultSuffix(u"kzru"_s);
    // SaveDesign asks before overwriting, and only about the design file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setSizeGripEnabled(true);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

} // namespace

void TFrmMain::connectDocumentCommands()
{
    connect(d->New1, &QAction::triggered, this, &TFrmMain::New1Click);
    connect(d->actLoadData, &QAction::triggered, this, &TFrmMain::actLoadDataExecute);
    connect(d->actSaveData, &QAction::triggered, this, &TFrmMain::actSaveDataExecute);
    connect(d->actRireki, &QAction::triggered, this, &TFrmMain::actRirekiExecute);
}

// Joined without a separator, so dataFolder has to end in one: "data/" gives "data/Rireki".
QString TFrmMain::historyFolder() const { return settings().dataFolder + u"Rireki"_s; }

void TFrmMain::reportFileError(const QString &text)
{
    MessageBoxes::show(this, {u"Kazaru"_s, text, QMessageBox::Critical, QMessageBox::Ok});
}

void TFrmMain::removeAddedItems()
{
    const QObjectList children = d->FraSetDisp1->pnlCard->children();  // a copy: deleting changes the list
    for (QObject *child : children) {
        // Both fixed text items pass this test too; removeAddedItem is what spares them.
        if (qobject_cast<TImageEL *>(child) || qobject_cast<TPaintBoxEL *>(child))
            removeAddedItem(child->objectName());
    }
}

void TFrmMain::removeAddedItem(const QString &name)
{
    QWidget *item = itemWidget(name);
    // An unknown name gives a null widget, both casts fail, and the method returns without doing
    // anything.
    const bool added = qobject_cast<TImageEL *>(item)
                       || (qobject_cast<TPaintBoxEL *>(item) && item != d->PaintBoxEL1 && item != d->PaintBoxEL2);
    if (!added)
        return;
    // Cleared before the delete, or DeselectItem would later cast a dangling pointer.
    if (d->FActObj == item)
        d->FActObj = nullptr;
    // Deleted at once, not with deleteLater, so itemWidget no longer finds the name and a new item
    // can take it.
    delete item;
}

void TFrmMain::New1Click()
{
    if (!MessageBoxes::confirm(this, u"入力中のデータはクリアされます。\r\nよろしいですか？"_s))
        return;
    // A new card in the settings' fonts; the kind, mizuhiki, spacing and offsets stay.
    Design fresh = d->document->design();
    fresh.inscription.clear();
    fresh.names.clear();
    fresh.namesAlignment = ItemAlignment::Right;
    // Only the items are taken from the fresh design; its other fields are dropped in favour of
    // those copied above.
    fresh.backToFront = DesignPage::freshDesign(d->FraSetDisp1->cardSize(), ppi(), settings().fonts).backToFront;
    {
        // A new design, not an edit of this one.
        const TFrmMainPrivate::ProgramFill fill(*d);
        UpdateLock freeze(this);
        d->cmbMoji->clearEditText();
        startStepsAfresh(fresh);
        // showDesign compares with no earlier design, so the added items go and every field is
        // shown again.
        showDesign(fresh);
    }
    // Selected after the block, when the fill marker and the update lock have been released.
    selectTextItem(d->PaintBoxEL1);
}

void TFrmMain::actLoadDataExecute()
{
    const QString path = (OnChooseDesignToOpen ? OnChooseDesignToOpen : chooseDesignToOpen)(this, d->FLoadFileName);
    if (!path.isEmpty())
        LoadDesign(path);
}

void TFrmMain::actSaveDataExecute()
{
    const QString path = (OnChooseDesignToSave ? OnChooseDesignToSave : chooseDesignToSave)(this);
    if (path.isEmpty())
        return;
    if (path.contains(historyFolder())) {
        MessageBoxes::show(this, {u"警告"_s, u"履歴用フォルダには保存できません。"_s, QMessageBox::Warning,
                                  QMessageBox::Ok});
        return;
    }
    SaveDesign(path, false);
}

QStringList TFrmMain::designLines() const { return DesignFile::designLines(d->document->design()); }

// True does not prove that files were written: a declined overwrite and a missing printer return
// it as well. The printer settings go first, so when they cannot be written the design file is
// left untouched.
bool TFrmMain::SaveDesign(const QString &path, bool quiet)
{
    const QString design = DesignFile::designPath(path);
    const QString settings = DesignFile::printerSettingsPath(path);
    // The order of the tests matters: a quiet save never reaches the question.
    if (!quiet && QFileInfo::exists(design) && !MessageBoxes::confirm(this, u"上書きします。\r\nよろしいですか？"_s))
        return true;
    if (!d->plNosiPrinter1->SaveToFile(settings)) {
        if (d->plNosiPrinter1->printer()) {  // the printer is there: the file could not be written
            reportFileError(u"%1\r\n%2"_s.arg(d->plNosiPrinter1->errorString(), QDir::toNativeSeparators(settings)));
            return false;
        }
        // No printer, hence no settings to store. This is not a file error, so a quiet save passes
        // over it in silence.
        if (!quiet)
            MessageBoxes::warning(this, u"保存に失敗しました。"_s);
        return true;
    }
    QString error;
    if (!DesignFile::writeLines(design, DesignFile::designLines(committedDesign()), &error)) {
        reportFileError(error);
        return false;
    }
    if (!quiet)
        MessageBoxes::information(this, u"正常に保存しました。"_s);
    return true;
}

void TFrmMain::ListHistory(const QString &folder) { d->FstrlRireki = History::list(folder); }

bool TFrmMain::SaveToHistory()
{
    // Without a printer nothing was printed, and there is nothing to keep.
    const std::optional<PrinterSettingsData> printerSettings = d->plNosiPrinter1->settingsData();
    if (!printerSettings)
        return true;
    QString error;
    if (!History::keep(historyFolder(), settings().historySize, committedDesign(), *printerSettings, &error)) {
        reportFileError(error);
        return false;
    }
    return true;
}

bool TFrmMain::keepPrintedDesign()
{
    // On failure the list keeps its earlier entries, and the false result stops the print command.
    if (!SaveToHistory())
        return false;
    ListHistory(historyFolder());
    return true;
}

void TFrmMain::actRirekiExecute()
{
    if (d->FstrlRireki.isEmpty()) {
        MessageBoxes::information(this, u"履歴はありません。"_s);
        return;
    }
    TFrmRireki dialog(d->FstrlRireki, this);
    // Centres the dialog over this window: with x 100, width 1000 and a dialog 400 wide, it lands
    // at 100 + 300 = 400.
    dialog.move(x() + (width() - dialog.width()) / 2, y() + (height() - dialog.height()) / 2);
    // The dialog can be accepted with an index outside the list, such as -1, and at() requires a
    // valid one.
    if (dialog.exec() == QDialog::Accepted && dialog._Index() >= 0 && dialog._Index() < d->FstrlRireki.size())
        LoadDesign(d->FstrlRireki.at(dialog._Index()));
}

void TFrmMain::openBootDesign()
{
    // Filled before the load, so the history is available even when no design was named or the
    // named one fails to open.
    ListHistory(historyFolder());
    if (!d->FstrBootName.isEmpty())
        LoadDesign(d->FstrBootName);
}

void TFrmMain::openDesignFromAnotherStart(const QString &path)
{
    // Not under a dialog the user is busy with (the preview, a file dialog): try again later.
    if (QApplication::activeModalWidget()) {
        // The path is captured by value because the reference may be gone when the timer fires.
        // Each retry tests again, so the wait repeats every 300 ms until no modal dialog is left;
        // with this as context, the call is dropped if the window is destroyed first.
        QTimer::singleShot(300, this, [this, path] { openDesignFromAnotherStart(path); });
        return;
    }
    LoadDesign(path);
}
