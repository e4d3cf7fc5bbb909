// Design files and the history: new, open, save, the printed designs kept.
#include "mainwindow/TFrmMain.h"

#include "card/ItemNames.h"
#include "card/TFraSetDisp.h"
#include "card/TImageEL.h"
#include "card/TPaintBoxEL.h"
#include "docs/DesignFile.h"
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

const QString DesignFilter = u"熨斗紙データ (*.kzru)"_s;

QString chooseDesignToOpen(QWidget *parent, const QString &proposed)
{
    QFileDialog dialog(parent, u"熨斗紙データ読込"_s);
    dialog.setNameFilter(DesignFilter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!proposed.isEmpty())
        dialog.selectFile(proposed);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString chooseDesignToSave(QWidget *parent)
{
    QFileDialog dialog(parent, u"熨斗紙データ保存"_s);
    dialog.setNameFilter(DesignFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(u"kzru"_s);
    // SaveDesign asks before overwriting, and only about the design file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setSizeGripEnabled(true);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

int checkedOf(std::initializer_list<const QRadioButton *> buttons)
{
    int number = 1;
    for (const QRadioButton *button : buttons) {
        if (button->isChecked())
            return number;
        ++number;
    }
    return 1;
}

} // namespace

void TFrmMain::connectDocumentCommands()
{
    connect(New1, &QAction::triggered, this, &TFrmMain::New1Click);
    connect(actLoadData, &QAction::triggered, this, &TFrmMain::actLoadDataExecute);
    connect(actSaveData, &QAction::triggered, this, &TFrmMain::actSaveDataExecute);
    connect(actRireki, &QAction::triggered, this, &TFrmMain::actRirekiExecute);
}

QString TFrmMain::historyFolder() const { return settings().dataFolder + u"Rireki"_s; }

void TFrmMain::reportFileError(const QString &text)
{
    MessageBoxes::show(this, {u"Kazaru"_s, text, QMessageBox::Critical, QMessageBox::Ok});
}

void TFrmMain::removeAddedItems()
{
    const QObjectList children = FraSetDisp1->pnlCard->children();  // a copy: deleting changes the list
    for (QObject *child : children) {
        if (qobject_cast<TImageEL *>(child) || qobject_cast<TPaintBoxEL *>(child))
            removeAddedItem(child->objectName());
    }
}

void TFrmMain::removeAddedItem(const QString &name)
{
    QWidget *item = itemWidget(name);
    const bool added = qobject_cast<TImageEL *>(item)
                       || (qobject_cast<TPaintBoxEL *>(item) && item != PaintBoxEL1 && item != PaintBoxEL2);
    if (!added)
        return;
    FstrlBring.removeOne(name);
    if (FActObj == item)
        FActObj = nullptr;
    if (PBEL == item)
        PBEL = nullptr;
    if (IMG == item)
        IMG = nullptr;
    delete item;
}

void TFrmMain::New1Click()
{
    if (!MessageBoxes::confirm(this, u"入力中のデータはクリアされます。\r\nよろしいですか？"_s))
        return;
    cmbMoji->clearEditText();
    memNagaki->clear();
    cmbOmote->clearEditText();
    DeselectItem();
    removeAddedItems();
    PaintBoxEL1->Moji.clear();
    PaintBoxEL2->Moji.clear();
    // The first-time layout: the default fonts of the settings, the inscription selected.
    FblnFst = true;
    ResetItemLayout();
    startStepsAfresh();
}

void TFrmMain::actLoadDataExecute()
{
    const QString path = (OnChooseDesignToOpen ? OnChooseDesignToOpen : chooseDesignToOpen)(this, FLoadFileName);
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

Design TFrmMain::currentDesign() const
{
    Design design;
    design.kind = checkedOf({rbOmoteSyu1, rbOmoteSyu2, rbOmoteSyu3});
    // The item's own, as the card shows and the page prints it (the radio buttons show it
    // only once the names item has been selected).
    design.namesAlignment = PaintBoxEL2->Alignment();
    design.nameSpacing = nedtGSpace->value();
    design.mizuhikiKind = cmbMizuhiki->currentIndex();
    design.offsetX = nedtOfsetX->value();
    design.offsetY = nedtOfsetY->value();
    design.inscription = cmbOmote->currentText();
    design.names = TextFile::splitLines(memNagaki->toPlainText());
    design.paper = FPaper;
    for (qsizetype i = FstrlBring.size() - 1; i >= 0; --i) {
        QWidget *widget = FraSetDisp1->pnlCard->findChild<QWidget *>(FstrlBring.at(i), Qt::FindDirectChildrenOnly);
        DesignItem item;
        item.name = FstrlBring.at(i);
        if (auto *text = qobject_cast<TPaintBoxEL *>(widget)) {
            item.position = text->pos();
            item.fontName = text->FontName;
            item.fontSize = text->FontSize;
            item.color = text->FontColor;
            item.vertical = text->Tate();
            item.italic = text->Ita();
            item.bold = text->Bold();
            if (text != PaintBoxEL1 && text != PaintBoxEL2)
                item.text = text->Moji;
        } else if (auto *picture = qobject_cast<TImageEL *>(widget)) {
            item.kind = DesignItem::Kind::Picture;
            item.geometry = picture->geometry();
            item.picturePath = picture->PicPath;
        } else {
            continue;
        }
        design.backToFront.append(item);
    }
    return design;
}

QStringList TFrmMain::designLines() const { return DesignFile::designLines(currentDesign()); }

bool TFrmMain::SaveDesign(const QString &path, bool quiet)
{
    const QString design = DesignFile::designPath(path);
    const QString settings = DesignFile::printerSettingsPath(path);
    if (!quiet && QFileInfo::exists(design) && !MessageBoxes::confirm(this, u"上書きします。\r\nよろしいですか？"_s))
        return true;
    if (!plNosiPrinter1->SaveToFile(settings)) {
        if (plNosiPrinter1->printer()) {  // the printer is there: the file could not be written
            reportFileError(u"%1\r\n%2"_s.arg(plNosiPrinter1->errorString(), QDir::toNativeSeparators(settings)));
            return false;
        }
        if (!quiet)
            MessageBoxes::warning(this, u"保存に失敗しました。"_s);
        return true;
    }
    QString error;
    if (!DesignFile::writeLines(design, designLines(), &error)) {
        reportFileError(error);
        return false;
    }
    if (!quiet)
        MessageBoxes::information(this, u"正常に保存しました。"_s);
    return true;
}

void TFrmMain::ListHistory(const QString &folder) { FstrlRireki = History::list(folder); }

bool TFrmMain::SaveToHistory()
{
    // Without a printer nothing was printed, and there is nothing to keep.
    const std::optional<PrinterSettingsData> printerSettings = plNosiPrinter1->settingsData();
    if (!printerSettings)
        return true;
    QString error;
    if (!History::keep(historyFolder(), settings().historySize, currentDesign(), *printerSettings, &error)) {
        reportFileError(error);
        return false;
    }
    return true;
}

bool TFrmMain::keepPrintedDesign()
{
    if (!SaveToHistory())
        return false;
    ListHistory(historyFolder());
    return true;
}

void TFrmMain::actRirekiExecute()
{
    if (FstrlRireki.isEmpty()) {
        MessageBoxes::information(this, u"履歴はありません。"_s);
        return;
    }
    TFrmRireki dialog(FstrlRireki, this);
    dialog.move(x() + (width() - dialog.width()) / 2, y() + (height() - dialog.height()) / 2);
    if (dialog.exec() == QDialog::Accepted && dialog._Index() >= 0 && dialog._Index() < FstrlRireki.size())
        LoadDesign(FstrlRireki.at(dialog._Index()));
}

void TFrmMain::openBootDesign()
{
    ListHistory(historyFolder());
    if (!FstrBootName.isEmpty())
        LoadDesign(FstrBootName);
}

void TFrmMain::openDesignFromAnotherStart(const QString &path)
{
    // Not under a dialog the user is busy with (the preview, a file dialog): try again later.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(300, this, [this, path] { openDesignFromAnotherStart(path); });
        return;
    }
    LoadDesign(path);
}
