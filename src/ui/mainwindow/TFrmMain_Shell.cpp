// The settings dialog, the help and the About dialog.
#include "mainwindow/TFrmMain.h"
#include "mainwindow/TFrmMainPrivate.h"
#include "settings/SettingsModel.h"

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
    connect(d->N6, &QAction::triggered, this, &TFrmMain::N6Click);
    connect(d->actHelpOpen, &QAction::triggered, this, &TFrmMain::actHelpOpenExecute);
    connect(d->About1, &QAction::triggered, this, &TFrmMain::About1Click);
}

void TFrmMain::N6Click()
{
    TFrmSeting dialog(*d->FSettings, this);
    dialog.move(x() + (width() - dialog.width()) / 2, y() + (height() - dialog.height()) / 2);
    dialog.exec();
}

void TFrmMain::showSettings()
{
    const AppSettings &settings = d->FSettings->values();
    // New lists under what is typed: refilling must not reach the selected item.
    {
        const TFrmMainPrivate::ProgramFill fill(*d);
        const QString typed = d->cmbMoji->currentText();
        d->cmbMoji->clear();
        d->cmbMoji->addItems(settings.moji);
        d->cmbMoji->setCurrentIndex(-1);
        d->cmbMoji->setEditText(typed);
    }
    for (QRadioButton *kind : {d->rbOmoteSyu1, d->rbOmoteSyu2, d->rbOmoteSyu3}) {
        if (kind->isChecked())
            rbOmoteSyu1Click(kind);
    }

    for (TPaintBoxEL *item : textItems()) {
        item->LineColor = colorFromWin(settings.unselectedFrameColor);
        PaintTextItem(item);
    }
    if (auto *selected = qobject_cast<TPaintBoxEL *>(d->FActObj)) {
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
    TFrmVer dialog(d->FSettings->values().supportAddress, this);
    dialog.setName(u"Kazaru"_s);
    dialog.move(x() + (width() - dialog.width()) / 2, y() + (height() - dialog.height()) / 2);
    dialog.exec();
}
