// The main window's life cycle: creation, first show, preparing the work, closing.
#include "mainwindow/TFrmMain.h"

#include "model/Design.h"

#include "card/TFraSetDisp.h"
#include "card/TPaintBoxEL.h"
#include "platform/MessageBoxes.h"
#include "platform/TColorComboBox.h"
#include "platform/TNumberEdit.h"
#include "platform/linux/FileAssociation.h"
#include "print/TplPrev.h"
#include "print/TplSetPrinter.h"
#include "settings/AppSettings.h"
#include "settings/SettingsModel.h"
#include "settings/SettingsStore.h"
#include "settings/WinColor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmMain::TFrmMain(const QStringList &arguments, QWidget *parent)
    : TFrmOBase(parent)
{
    setObjectName(u"FrmMain"_s);
    setWindowTitle(u"Kazaru"_s);
    setWindowFlags(Qt::Window);
    setMinimumSize(1024, 380);
    setSizeGripEnabled(false);
    FSettings = new SettingsModel(this);
    connect(FSettings, &SettingsModel::changed, this, &TFrmMain::showSettings);

    buildMenu();
    buildTopPanel();
    buildPopupMenus();
    buildCardFrame();
    connectPanel();
    connectDocumentCommands();
    connectShellCommands();
    connectKanren();
    connect(ssbFldCenter, &QToolButton::clicked, this, &TFrmMain::ssbFldCenterClick);
    connect(ssbCenterLine, &QToolButton::clicked, this, &TFrmMain::ssbCenterLineClick);
    connect(ssbGridLine, &QToolButton::clicked, this, &TFrmMain::ssbCenterLineClick);
    connect(ssbPrint, &QToolButton::clicked, this, &TFrmMain::ssbPrintClick);
    connect(ssbNewPaper, &QToolButton::clicked, this, &TFrmMain::ssbNewPaperClick);
    connect(actPrintClick, &QAction::triggered, this, &TFrmMain::actPrintClickExecute);
    connect(cmbMizuhiki, &QComboBox::currentIndexChanged, this, &TFrmMain::cmbMizuhikiChange);
    connect(actAddAwbS, &QAction::triggered, this, &TFrmMain::actAddAwbSExecute);
    connect(actAddAwbM, &QAction::triggered, this, &TFrmMain::actAddAwbMExecute);
    connect(accAddAwbL, &QAction::triggered, this, &TFrmMain::accAddAwbLExecute);
    connect(actAddPic, &QAction::triggered, this, &TFrmMain::actAddPicExecute);
    connect(popPar, &QAction::triggered, this, &TFrmMain::popParClick);
    for (QToolButton *offset : {spbOfsetUp, spbOfsetDown, spbOfsetLeft, spbOfsetRight})
        connect(offset, &QToolButton::clicked, this, [this, offset] { spbOfsetUpClick(offset); });

    connectUndo();

    plNosiPrinter1 = new TplSetPrinter(this);
    plPrev1 = new TplPrev(this);
    plPrev1->plSetPrinter = plNosiPrinter1;

    FblnFst = true;
    // Each parameter in turn: the last one is the design to open.
    for (const QString &argument : arguments)
        FstrBootName = argument;
    setAcceptDrops(true);
}

TFrmMain::~TFrmMain() = default;

void TFrmMain::showEvent(QShowEvent *event)
{
    TFrmOBase::showEvent(event);
    if (FShown)
        return;
    FShown = true;
    FormShow();
}

void TFrmMain::FormShow()
{
    edtDummy->setFixedWidth(0);
    setWindowState(windowState() | Qt::WindowMaximized);
    // Offered only while no application opens designs from the file manager.
    const bool associated = FileAssociation::IsAssociated();
    Kanren->setVisible(!associated);
    N3->setVisible(!associated);
    setPanelText(TextPanel, u"Kazaru"_s);
    InitWorkspace();
    CenterCard();
    svCur = cursor();
    openBootDesign();
}

const AppSettings &TFrmMain::settings() const { return FSettings->values(); }

void TFrmMain::InitWorkspace()
{
    AppSettings loaded;
    loaded.dataFolder = SettingsStore::defaultDataFolder();
    // A new machine has no data folder yet: make it, with its history folder and word lists.
    SettingsStore::prepareDataFolder(loaded.dataFolder);

    if (!SettingsStore::LoadSettings(loaded)) {
        MessageBoxes::warning(this, u"INIの取得に失敗しました。"_s);
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
    {
        // Laid out below as a whole: the change need not be shown on its own first.
        const QSignalBlocker quiet(FSettings);
        FSettings->setValues(loaded);
    }
    const AppSettings &settings = FSettings->values();

    cmbMoji->clear();
    cmbMoji->addItems(settings.moji);

    FstrlRireki.clear();  // filled from the history folder with the design files

    RepFile = settings.dataFolder + u"Kazaru.plv"_s;
    restorePrinterSettings();

    SizeCardToPaper();
    ShowPaperSize();

    rbOmoteSyu1Click(rbOmoteSyu1);

    FstrlBring = {u"PaintBoxEL1"_s, u"PaintBoxEL2"_s};

    cmbMizuhiki->setCurrentIndex(0);
    ShowMizuhiki();

    nedtOfsetY->setValue(settings.verticalOffset);
    nedtOfsetX->setValue(settings.horizontalOffset);

    ccmbFontColor->setSelectedColor(colorFromWin(settings.fonts[0].color));
    startStepsAfresh();
}

void TFrmMain::Exit1Click() { close(); }

void TFrmMain::closeEvent(QCloseEvent *event)
{
    if (!MessageBoxes::confirm(this, u"終了します。\r\nよろしいですか？"_s)) {
        event->ignore();
        return;
    }
    FSettings->edit([this](AppSettings &settings) {
        settings.verticalOffset = nedtOfsetY->value();
        settings.horizontalOffset = nedtOfsetX->value();
    });
    if (!SettingsStore::SaveSettings(FSettings->values())) {
        MessageBoxes::show(this, {u"警告"_s, u"設定の更新に失敗しました。"_s, QMessageBox::Information,
                                  QMessageBox::Yes | QMessageBox::No});
    }
    event->accept();
}

void TFrmMain::rbOmoteSyu1Click(QRadioButton *sender)
{
    const AppSettings &settings = FSettings->values();
    const QString text = cmbOmote->currentText();
    const bool wasCancel = FblnCancel;
    FblnCancel = true;
    cmbOmote->clear();
    switch (sender->property("tag").toInt()) {
    case 0: cmbOmote->addItems(settings.keiji); break;
    case 1: cmbOmote->addItems(settings.butuji); break;
    case 2: cmbOmote->addItems(settings.sonota); break;
    default: break;
    }
    // Changing the list keeps what is typed or shown.
    cmbOmote->setCurrentIndex(-1);
    cmbOmote->setEditText(text);
    FblnCancel = wasCancel;
}

