// The settings dialog, the help and the About dialog.
#include "mainwindow/TFrmMain.h"

#include "card/TPaintBoxEL.h"
#include "platform/MessageBoxes.h"
#include "settings/AppSettings.h"
#include "settings/TFrmSeting.h"
#include "settings/WinColor.h"
#include "shell/TFrmVer.h"
#include "shell/UrlOpener.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRadioButton>
#include <QUrl>

using namespace Qt::StringLiterals;

void TFrmMain::connectShellCommands()
{
    connect(N6, &QAction::triggered, this, &TFrmMain::N6Click);
    connect(actHelpOpen, &QAction::triggered, this, &TFrmMain::actHelpOpenExecute);
    connect(About1, &QAction::triggered, this, &TFrmMain::About1Click);
}

void TFrmMain::N6Click()
{
    TFrmSeting dialog(*FSettings, this);
    dialog.move(x() + (width() - dialog.width()) / 2, y() + (height() - dialog.height()) / 2);
    dialog.exec();
}

void TFrmMain::showSettings()
{
    const AppSettings &settings = FSettings->values();
    // New lists under what is typed: refilling must not reach the selected item.
    const bool wasCancel = FblnCancel;
    FblnCancel = true;
    const QString typed = cmbMoji->currentText();
    cmbMoji->clear();
    cmbMoji->addItems(settings.moji);
    cmbMoji->setCurrentIndex(-1);
    cmbMoji->setEditText(typed);
    FblnCancel = wasCancel;
    for (QRadioButton *kind : {rbOmoteSyu1, rbOmoteSyu2, rbOmoteSyu3}) {
        if (kind->isChecked())
            rbOmoteSyu1Click(kind);
    }

    for (TPaintBoxEL *item : textItems()) {
        item->LineColor = colorFromWin(settings.unselectedFrameColor);
        PaintTextItem(item);
    }
    if (auto *selected = qobject_cast<TPaintBoxEL *>(FActObj)) {
        selected->LineColor = colorFromWin(settings.selectedFrameColor);
        PaintTextItem(selected);
    }
}

QString TFrmMain::helpFile() { return QCoreApplication::applicationDirPath() + u"/help/index.html"_s; }

void TFrmMain::actHelpOpenExecute()
{
    const QString path = helpFile();
    if (!QFileInfo(path).isFile()) {
        MessageBoxes::warning(this, u"ヘルプファイルが見つかりません。\r\n%1"_s.arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (!UrlOpener::open(QUrl::fromLocalFile(path)))
        MessageBoxes::warning(this, u"ヘルプを表示できませんでした。\r\n%1"_s.arg(QDir::toNativeSeparators(path)));
}

void TFrmMain::About1Click()
{
    TFrmVer dialog(FSettings->values().supportAddress, this);
    dialog.setName(u"Kazaru"_s);
    dialog.move(x() + (width() - dialog.width()) / 2, y() + (height() - dialog.height()) / 2);
    dialog.exec();
}
