// The settings dialog, the help and the About dialog.
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/MainWindowPrivate.h"

#include "ui/docs/DesignFiles.h"
#include "core/settings/SettingsModel.h"

#include "ui/card/TextItemFrame.h"
#include "ui/platform/MessageBoxes.h"
#include "core/settings/AppSettings.h"
#include "ui/settings/SettingsDialog.h"
#include "core/settings/WinColor.h"
#include "ui/shell/AboutDialog.h"
#include "ui/shell/UrlOpener.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRadioButton>
#include <QUrl>

using namespace Qt::StringLiterals;

// Opens the settings, help and About windows from their menu actions, and brings the main window
// in line with the settings in force. The dialogs are modal and live on the stack, so each is gone
// when its method returns. showSettings reads the values from the settings model and refreshes the
// history, the word lists and the frame colours.
void MainWindow::connectShellCommands()
{
    connect(d->N6, &QAction::triggered, this, &MainWindow::showSettingsDialog);
    connect(d->actHelpOpen, &QAction::triggered, this, &MainWindow::openHelp);
    connect(d->About1, &QAction::triggered, this, &MainWindow::showAbout);
}

void MainWindow::showSettingsDialog()
{
    SettingsDialog dialog(*d->m_settings, this);
    // Centred over the window: at x 100 and 1024 wide, a dialog 400 wide goes to 100 + 312 = 412.
    dialog.move(x() + (width() - dialog.width()) / 2, y() + (height() - dialog.height()) / 2);
    dialog.exec();
}

void MainWindow::showSettings()
{
    const AppSettings &settings = d->m_settings->values();
    d->files->setHistory(historyFolder(), settings.historySize);
    // New lists under what is typed: refilling must not reach the selected item.
    {
        const MainWindowPrivate::ProgramFill fill(*d);
        const QString typed = d->cmbMoji->currentText();
        d->cmbMoji->clear();
        d->cmbMoji->addItems(settings.moji);
        // Filling an empty combo box selects its first entry; this undoes that before the typed
        // text is put back.
        d->cmbMoji->setCurrentIndex(-1);
        d->cmbMoji->setEditText(typed);
    }
    for (QRadioButton *kind : {d->rbOmoteSyu1, d->rbOmoteSyu2, d->rbOmoteSyu3}) {
        if (kind->isChecked())
            showInscriptionKind(kind);
    }

    // Every text item gets the unselected colour first, then the selected one is painted over. The
    // other order would lose its highlight. A selected picture fails the cast and is left alone.
    for (TextItemFrame *item : textItems()) {
        item->LineColor = colorFromWin(settings.unselectedFrameColor);
        paintTextItem(item);
    }
    if (auto *selected = qobject_cast<TextItemFrame *>(d->m_actObj)) {
        selected->LineColor = colorFromWin(settings.selectedFrameColor);
        paintTextItem(selected);
    }
}

QString MainWindow::helpFile() { return QCoreApplication::applicationDirPath() + u"/help/index.html"_s; }

void MainWindow::openHelp()
{
    const QString path = helpFile();
    // Checked beforehand so that a missing file gets its own message, apart from a failure to open
    // it.
    if (!QFileInfo(path).isFile()) {
        MessageBoxes::warning(this, u"ヘルプファイルが見つかりません。\r\n%1"_s.arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (!UrlOpener::open(QUrl::fromLocalFile(path)))
        MessageBoxes::warning(this, u"ヘルプを表示できませんでした。\r\n%1"_s.arg(QDir::toNativeSeparators(path)));
}

void MainWindow::showAbout()
{
    AboutDialog dialog(d->m_settings->values().supportAddress, this);
    dialog.setName(u"Kazaru"_s);
    dialog.move(x() + (width() - dialog.width()) / 2, y() + (height() - dialog.height()) / 2);
    dialog.exec();
}
