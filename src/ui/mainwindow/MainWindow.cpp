// The main window's life cycle: creation, first show, preparing the work, closing.
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/MainWindowPrivate.h"
#include "core/docs/DesignLayout.h"
#include "core/model/DesignDocument.h"

#include "core/model/Design.h"

#include "ui/card/CardFrame.h"
#include "ui/card/TextItemFrame.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/platform/ColorComboBox.h"
#include "ui/platform/NumberEdit.h"
#include "ui/platform/linux/FileAssociation.h"
#include "ui/print/PrintPreview.h"
#include "ui/docs/DesignFiles.h"
#include "ui/print/CurrentPrinter.h"
#include "ui/print/PrintOffsetController.h"
#include "core/settings/AppSettings.h"
#include "core/settings/SettingsModel.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/WinColor.h"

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

// Builds the main window and carries it from creation to closing. The constructor makes the
// settings model, document and editor, then the controls and their connections, then the printer
// objects, but loads no settings. The first show does that: firstShown calls initWorkspace, which
// loads the settings, sizes the card and puts a fresh design on it, and then opens the design
// named on the command line. The document holds the design while the widgets show it; filling
// inputs under a ProgramFill lets handlers that ask filling() tell this from the user's input.
// Closing copies the design's offsets into the settings and saves them.
MainWindow::MainWindow(const QStringList &arguments, QWidget *parent)
    : WindowBase(parent)
    , d(std::make_unique<MainWindowPrivate>())
{
    setObjectName(u"FrmMain"_s);
    setWindowTitle(u"Kazaru"_s);
    setWindowFlags(Qt::Window);
    setMinimumSize(1024, 380);
    setSizeGripEnabled(false);
    d->m_settings = new SettingsModel(this);
    d->document = new DesignDocument(this);
    d->editor = std::make_unique<CardEditor>(*d->document);
    connect(d->m_settings, &SettingsModel::changed, this, &MainWindow::showSettings);

    // The controls must exist before the connects below, because connecting a null sender only
    // logs a warning and leaves that control without effect.
    buildMenu();
    buildTopPanel();
    buildPopupMenus();
    buildCardFrame();
    connectPanel();
    connectDocumentCommands();
    connectShellCommands();
    connectKanren();
    connect(d->ssbFldCenter, &QToolButton::clicked, this, &MainWindow::centreSelectedItem);
    connect(d->ssbCenterLine, &QToolButton::clicked, this, &MainWindow::showCardGuides);
    connect(d->ssbGridLine, &QToolButton::clicked, this, &MainWindow::showCardGuides);
    connect(d->ssbPrint, &QToolButton::clicked, this, &MainWindow::setUpPrinter);
    connect(d->ssbNewPaper, &QToolButton::clicked, this, &MainWindow::editUserPapers);
    connect(d->actPrintClick, &QAction::triggered, this, &MainWindow::printDesign);
    connect(d->actNameListPrint, &QAction::triggered, this, &MainWindow::printNameList);
    // The handler connected here for the offset fields uses d->offsets, which is created further
    // down. Until then those fields may change only under a ProgramFill.
    connectCalibration();
    connect(d->cmbMizuhiki, &QComboBox::currentIndexChanged, this, &MainWindow::mizuhikiChanged);
    connect(d->actAddAwbS, &QAction::triggered, this, &MainWindow::addSmallAwabi);
    connect(d->actAddAwbM, &QAction::triggered, this, &MainWindow::addMediumAwabi);
    connect(d->accAddAwbL, &QAction::triggered, this, &MainWindow::addLargeAwabi);
    connect(d->actAddPic, &QAction::triggered, this, &MainWindow::addPictureFromFile);
    connect(d->popPar, &QAction::triggered, this, &MainWindow::scaleSelectedPicture);
    // The button is captured by value, since the loop variable is gone by the time of a click;
    // stepPrintOffset gets it to tell the four apart.
    for (QToolButton *offset : {d->spbOfsetUp, d->spbOfsetDown, d->spbOfsetLeft, d->spbOfsetRight})
        connect(offset, &QToolButton::clicked, this, [this, offset] { stepPrintOffset(offset); });

    connectUndo();

    // The printer comes first: the offsets, the files and the preview all share this one object.
    d->plNosiPrinter1 = new CurrentPrinter(this);
    d->offsets = std::make_unique<PrintOffsetController>(*d->editor, *d->plNosiPrinter1);
    d->files = std::make_unique<DesignFiles>(*d->document, *d->plNosiPrinter1);
    d->plPrev1 = new PrintPreview(this);
    d->plPrev1->plSetPrinter = d->plNosiPrinter1;

    // Each parameter in turn: the last one is the design to open.
    for (const QString &argument : arguments)
        d->FstrBootName = argument;
    setAcceptDrops(true);
}

// Defined here, where MainWindowPrivate is a complete type; the unique_ptr in the header could not
// delete it from a forward declaration.
MainWindow::~MainWindow() = default;

void MainWindow::showEvent(QShowEvent *event)
{
    WindowBase::showEvent(event);
    if (d->m_shown)
        return;
    // Set before the call, so that another show event arriving while firstShown runs cannot start
    // it a second time.
    d->m_shown = true;
    firstShown();
}

void MainWindow::firstShown()
{
    d->edtDummy->setFixedWidth(0);
    setWindowState(windowState() | Qt::WindowMaximized);
    // Offered only while no application opens designs from the file manager.
    const bool associated = FileAssociation::IsAssociated();
    d->Kanren->setVisible(!associated);
    d->N3->setVisible(!associated);
    setPanelText(TextPanel, u"Kazaru"_s);
    // Must precede openBootDesign: it sets the history folder and shows the fresh design that an
    // opened one replaces.
    initWorkspace();
    centreCard();
    d->svCur = cursor();
    openBootDesign();
}

const AppSettings &MainWindow::settings() const { return d->m_settings->values(); }

SettingsModel &MainWindow::settingsModel() { return *d->m_settings; }

// Returns a copy, so changing it leaves the document as it is; changes go through editDesign.
Design MainWindow::design() const { return d->document->design(); }

QString MainWindow::selectedItem() const { return d->m_actObj ? d->m_actObj->objectName() : QString(); }

CardFrame *MainWindow::card() const { return d->FraSetDisp1; }

QWidget *MainWindow::itemOnCard(const QString &name) const { return itemWidget(name); }

QStringList MainWindow::history() const { return d->files->history(); }

void MainWindow::readHistory() { d->files->readHistory(); }

QString MainWindow::bootDesign() const { return d->FstrBootName; }

QString MainWindow::lastDesignPath() const { return d->m_loadFileName; }

CurrentPrinter &MainWindow::printer() const { return *d->plNosiPrinter1; }

PrintPreview &MainWindow::preview() const { return *d->plPrev1; }

UserDialogs &MainWindow::userDialogs() const { return *d->dialogs; }

// A null pointer is ignored and the present dialogs stay, because userDialogs() dereferences them
// unchecked. Do not keep a reference from userDialogs() across this call.
void MainWindow::setUserDialogs(std::unique_ptr<UserDialogs> dialogs)
{
    if (dialogs)
        d->dialogs = std::move(dialogs);
}

// The order matters: settings are loaded before anything reads them, the printer is restored
// before the card takes its paper's size, and the card is sized before the fresh design is laid
// out on it.
void MainWindow::initWorkspace()
{
    AppSettings loaded;
    loaded.dataFolder = SettingsStore::defaultDataFolder();
    // A new machine has no data folder yet: make it, with its history folder and word lists.
    SettingsStore::prepareDataFolder(loaded.dataFolder);

    if (!SettingsStore::LoadSettings(loaded)) {
        MessageBoxes::warning(this, u"INIの取得に失敗しました。"_s);
        // Queued because the window is still inside its show event. The rest of the start-up runs
        // first, with whatever `loaded` then holds, and closeEvent asks its question as usual.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
    {
        // Laid out below as a whole: the change need not be shown on its own first.
        const QSignalBlocker quiet(d->m_settings);
        d->m_settings->setValues(loaded);
    }
    const AppSettings &settings = d->m_settings->values();

    // Filled here because the blocked signal above kept showSettings from running.
    d->cmbMoji->clear();
    d->cmbMoji->addItems(settings.moji);

    d->files->setHistory(historyFolder(), settings.historySize);  // read when the window shows

    d->RepFile = settings.dataFolder + u"Kazaru.plv"_s;
    d->offsets->load(settings.dataFolder);
    restorePrinterSettings();

    sizeCardToPaper();
    showPaperSize();

    showInscriptionKind(d->rbOmoteSyu1);

    for (TextItemFrame *item : {d->PaintBoxEL1, d->PaintBoxEL2})
        item->LineColor = colorFromWin(settings.unselectedFrameColor);
    Design fresh = DesignLayout::freshDesign(d->FraSetDisp1->cardSize(), ppi(), settings.fonts);
    fresh.paper = d->plNosiPrinter1->settingsData();
    {
        // The pair in force from the settings: not a change to keep for the printer.
        const MainWindowPrivate::ProgramFill fill(*d);
        d->cmbMizuhiki->setCurrentIndex(0);
        // Converts the settings' offsets to tenths, horizontal as x and vertical as y. lround
        // takes the nearest whole number, halves away from zero: 1.5 becomes 15, and -0.25 becomes
        // -3.
        fresh.setOffsetTenths(QPoint(int(std::lround(settings.horizontalOffset * 10)),
                                     int(std::lround(settings.verticalOffset * 10))));
        startStepsAfresh(fresh);
        showDesign(fresh);
    }
    showMizuhiki();
    selectTextItem(d->PaintBoxEL1);
    loadOccasions();
}

// Goes through close(), so closeEvent still asks for confirmation and saves.
void MainWindow::exitApplication() { close(); }

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Asked before anything is written: a refusal leaves the settings untouched and the window
    // open.
    if (!MessageBoxes::confirm(this, u"終了します。\r\nよろしいですか？"_s)) {
        event->ignore();
        return;
    }
    // The next start reads these values back in initWorkspace for its fresh design.
    d->m_settings->edit([this](AppSettings &settings) {
        settings.verticalOffset = d->document->design().offsetY;
        settings.horizontalOffset = d->document->design().offsetX;
    });
    // A failed save is reported but does not keep the window open.
    if (!SettingsStore::SaveSettings(d->m_settings->values())) {
        MessageBoxes::show(this, {u"警告"_s, u"設定の更新に失敗しました。"_s, QMessageBox::Information,
                                  QMessageBox::Yes | QMessageBox::No});
    }
    event->accept();
}

// Refills the inscription list from the button's "tag" property: 0, 1 and 2 pick a word list, and
// another value leaves it empty. offerInscriptions calls this first and then puts an occasion's
// words on top.
void MainWindow::showInscriptionKind(QRadioButton *sender)
{
    const AppSettings &settings = d->m_settings->values();
    // Read before clear(), which also empties the edit line.
    const QString text = d->cmbOmote->currentText();
    const MainWindowPrivate::ProgramFill fill(*d);
    d->cmbOmote->clear();
    switch (sender->property("tag").toInt()) {
    case 0: d->cmbOmote->addItems(settings.keiji); break;
    case 1: d->cmbOmote->addItems(settings.butuji); break;
    case 2: d->cmbOmote->addItems(settings.sonota); break;
    default: break;
    }
    // Changing the list keeps what is typed or shown.
    d->cmbOmote->setCurrentIndex(-1);
    // Comes last, since setting the index to -1 empties the edit line. Without that index the
    // first added word would stay selected.
    d->cmbOmote->setEditText(text);
}

