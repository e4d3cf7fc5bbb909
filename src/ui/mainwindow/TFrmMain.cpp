// The main window's life cycle: creation, first show, preparing the work, closing.
#include "mainwindow/TFrmMain.h"
#include "mainwindow/TFrmMainPrivate.h"
#include "docs/DesignPage.h"
#include "model/DesignDocument.h"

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
#include <cmath>

using namespace Qt::StringLiterals;

// Builds the main window, prepares the work on its first show and saves the settings when it
// closes. The constructor creates the settings model and the document, then the controls, and only
// then connects them, since the connections need all of these to exist. The first show event leads
// through FormShow to InitWorkspace, which loads the settings, sizes the card and starts a fresh
// design; the design named on the command line is opened after that. On closing, the design's
// print offsets go back into the settings, from which the next start reads them.
TFrmMain::TFrmMain(const QStringList &arguments, QWidget *parent)
    : TFrmOBase(parent)
    , d(std::make_unique<TFrmMainPrivate>())
{
    setObjectName(u"FrmMain"_s);
    setWindowTitle(u"Kazaru"_s);
    setWindowFlags(Qt::Window);
    setMinimumSize(1024, 380);
    setSizeGripEnabled(false);
    d->FSettings = new SettingsModel(this);
    d->document = new DesignDocument(this);
    connect(d->FSettings, &SettingsModel::changed, this, &TFrmMain::showSettings);

    buildMenu();
    buildTopPanel();
    buildPopupMenus();
    buildCardFrame();
    connectPanel();
    connectDocumentCommands();
    connectShellCommands();
    connectKanren();
    connect(d->ssbFldCenter, &QToolButton::clicked, this, &TFrmMain::ssbFldCenterClick);
    connect(d->ssbCenterLine, &QToolButton::clicked, this, &TFrmMain::ssbCenterLineClick);
    connect(d->ssbGridLine, &QToolButton::clicked, this, &TFrmMain::ssbCenterLineClick);
    connect(d->ssbPrint, &QToolButton::clicked, this, &TFrmMain::ssbPrintClick);
    connect(d->ssbNewPaper, &QToolButton::clicked, this, &TFrmMain::ssbNewPaperClick);
    connect(d->actPrintClick, &QAction::triggered, this, &TFrmMain::actPrintClickExecute);
    connect(d->actNameListPrint, &QAction::triggered, this, &TFrmMain::actNameListPrintExecute);
    connectCalibration();
    connect(d->cmbMizuhiki, &QComboBox::currentIndexChanged, this, &TFrmMain::cmbMizuhikiChange);
    connect(d->actAddAwbS, &QAction::triggered, this, &TFrmMain::actAddAwbSExecute);
    connect(d->actAddAwbM, &QAction::triggered, this, &TFrmMain::actAddAwbMExecute);
    connect(d->accAddAwbL, &QAction::triggered, this, &TFrmMain::accAddAwbLExecute);
    connect(d->actAddPic, &QAction::triggered, this, &TFrmMain::actAddPicExecute);
    connect(d->popPar, &QAction::triggered, this, &TFrmMain::popParClick);
    for (QToolButton *offset : {d->spbOfsetUp, d->spbOfsetDown, d->spbOfsetLeft, d->spbOfsetRight})
        connect(offset, &QToolButton::clicked, this, [this, offset] { spbOfsetUpClick(offset); });

    connectUndo();

    d->plNosiPrinter1 = new TplSetPrinter(this);
    d->plPrev1 = new TplPrev(this);
    d->plPrev1->plSetPrinter = d->plNosiPrinter1;

    // Each parameter in turn: the last one is the design to open.
    for (const QString &argument : arguments)
        d->FstrBootName = argument;
    setAcceptDrops(true);
}

// Defined here, where TFrmMainPrivate is a complete type, as the unique_ptr needs in order to
// delete it.
TFrmMain::~TFrmMain() = default;

void TFrmMain::showEvent(QShowEvent *event)
{
    TFrmOBase::showEvent(event);
    if (d->FShown)
        return;
    // Set before the work starts, so that another show event, during it or later, does not prepare
    // the workspace again and replace the design.
    d->FShown = true;
    FormShow();
}

void TFrmMain::FormShow()
{
    d->edtDummy->setFixedWidth(0);
    setWindowState(windowState() | Qt::WindowMaximized);
    // Offered only while no application opens designs from the file manager.
    const bool associated = FileAssociation::IsAssociated();
    d->Kanren->setVisible(!associated);
    d->N3->setVisible(!associated);
    setPanelText(TextPanel, u"Kazaru"_s);
    // Must come before openBootDesign: it resets the document to a fresh design, which would wipe
    // out an opened one.
    InitWorkspace();
    CenterCard();
    d->svCur = cursor();
    openBootDesign();
}

const AppSettings &TFrmMain::settings() const { return d->FSettings->values(); }

SettingsModel &TFrmMain::settingsModel() { return *d->FSettings; }

Design TFrmMain::design() const { return d->document->design(); }

// An empty name means that nothing is selected.
QString TFrmMain::selectedItem() const { return d->FActObj ? d->FActObj->objectName() : QString(); }

TFraSetDisp *TFrmMain::card() const { return d->FraSetDisp1; }

QWidget *TFrmMain::itemOnCard(const QString &name) const { return itemWidget(name); }

QStringList TFrmMain::history() const { return d->FstrlRireki; }

QString TFrmMain::bootDesign() const { return d->FstrBootName; }

QString TFrmMain::lastDesignPath() const { return d->FLoadFileName; }

TplSetPrinter &TFrmMain::printer() const { return *d->plNosiPrinter1; }

TplPrev &TFrmMain::preview() const { return *d->plPrev1; }

// The order matters: the settings come first, then the printer, then the card sized to its paper,
// and last the fresh design, which is laid out for that card size.
void TFrmMain::InitWorkspace()
{
    AppSettings loaded;
    loaded.dataFolder = SettingsStore::defaultDataFolder();
    // A new machine has no data folder yet: make it, with its history folder and word lists.
    SettingsStore::prepareDataFolder(loaded.dataFolder);

    if (!SettingsStore::LoadSettings(loaded)) {
        MessageBoxes::warning(this, u"INIの取得に失敗しました。"_s);
        // Queued, so the window closes only after control is back in the event loop; the rest of
        // this method still runs, with the values that loaded holds.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
    {
        // Laid out below as a whole: the change need not be shown on its own first.
        const QSignalBlocker quiet(d->FSettings);
        d->FSettings->setValues(loaded);
    }
    const AppSettings &settings = d->FSettings->values();

    d->cmbMoji->clear();
    d->cmbMoji->addItems(settings.moji);

    d->FstrlRireki.clear();  // filled from the history folder with the design files

    // The name is appended as it is, so dataFolder has to end with a separator.
    d->RepFile = settings.dataFolder + u"Kazaru.plv"_s;
    loadPrinterOffsets();
    restorePrinterSettings();

    SizeCardToPaper();
    ShowPaperSize();

    rbOmoteSyu1Click(d->rbOmoteSyu1);

    for (TPaintBoxEL *item : {d->PaintBoxEL1, d->PaintBoxEL2})
        item->LineColor = colorFromWin(settings.unselectedFrameColor);
    Design fresh = DesignPage::freshDesign(d->FraSetDisp1->cardSize(), ppi(), settings.fonts);
    fresh.paper = d->plNosiPrinter1->settingsData();
    {
        // The pair in force from the settings: not a change to keep for the printer.
        const TFrmMainPrivate::ProgramFill fill(*d);
        d->cmbMizuhiki->setCurrentIndex(0);
        // Settings hold the offsets as decimals, the design takes whole tenths: 1.2 becomes 12.
        // Rounding matters because a product such as 2.9999 would be cut to 2 by a plain cast.
        fresh.setOffsetTenths(QPoint(int(std::lround(settings.horizontalOffset * 10)),
                                     int(std::lround(settings.verticalOffset * 10))));
        // The document gets the design before the card shows it, so the undo steps start from what
        // is on screen.
        startStepsAfresh(fresh);
        showDesign(fresh);
    }
    ShowMizuhiki();
    // Comes after showDesign, so the panel is filled from the fresh design.
    selectTextItem(d->PaintBoxEL1);
    loadOccasions();
}

void TFrmMain::Exit1Click() { close(); }

void TFrmMain::closeEvent(QCloseEvent *event)
{
    // Refusing leaves the window open with nothing saved.
    if (!MessageBoxes::confirm(this, u"終了します。\r\nよろしいですか？"_s)) {
        event->ignore();
        return;
    }
    // The offsets are kept with the design while working, so they are copied back before the save;
    // InitWorkspace reads them at the next start.
    d->FSettings->edit([this](AppSettings &settings) {
        settings.verticalOffset = d->document->design().offsetY;
        settings.horizontalOffset = d->document->design().offsetX;
    });
    // A failed save is reported but does not keep the window open.
    if (!SettingsStore::SaveSettings(d->FSettings->values())) {
        MessageBoxes::show(this, {u"警告"_s, u"設定の更新に失敗しました。"_s, QMessageBox::Information,
                                  QMessageBox::Yes | QMessageBox::No});
    }
    event->accept();
}

// Swaps the word list of cmbOmote for the one that belongs to the button's tag, 0 to 2; another
// tag leaves the list empty. The sender must not be null.
void TFrmMain::rbOmoteSyu1Click(QRadioButton *sender)
{
    const AppSettings &settings = d->FSettings->values();
    // Read before clear(), which empties the edit field along with the list.
    const QString text = d->cmbOmote->currentText();
    // Clearing and refilling make the combo box report changes; the guard marks them as the
    // program's, not the user's.
    const TFrmMainPrivate::ProgramFill fill(*d);
    d->cmbOmote->clear();
    switch (sender->property("tag").toInt()) {
    case 0: d->cmbOmote->addItems(settings.keiji); break;
    case 1: d->cmbOmote->addItems(settings.butuji); break;
    case 2: d->cmbOmote->addItems(settings.sonota); break;
    default: break;
    }
    // Changing the list keeps what is typed or shown.
    d->cmbOmote->setCurrentIndex(-1);
    d->cmbOmote->setEditText(text);
}

