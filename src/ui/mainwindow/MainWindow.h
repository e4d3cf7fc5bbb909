#pragma once

#include "ui/platform/WindowBase.h"
#include "core/model/DesignStep.h"
#include "core/print/PageContent.h"
#include "core/settings/PrinterOffsets.h"

#include <QStringList>
#include <functional>
#include <memory>

class QAction;
struct AppSettings;
struct DesignItem;
class PageCanvas;
class QMouseEvent;
class QDragEnterEvent;
class QDropEvent;
class QPainter;
class QRadioButton;
class QToolButton;
class QWheelEvent;
class SettingsModel;
class CardFrame;
class CalibrationDialog;
class PictureScaleDialog;
class NameListDialog;
class PictureItemFrame;
class TextItemFrame;
class PrintPreview;
class CurrentPrinter;
class UserDialogs;
struct TextItemContent;
struct MainWindowPrivate;

// The main window: the menu, the top panel with the property panel, the card frame with
// every item, and the status bar. Its operations are split by subsystem into files beside
// that subsystem's code (MainWindow*.cpp); each is a thin shell over the core. The controls
// and the state behind them are its own (MainWindowPrivate); from outside it offers what the
// user can do and what the card shows.
class MainWindow : public WindowBase
{
    Q_OBJECT
public:
    // `arguments`: the command-line parameters without the program name.
    explicit MainWindow(const QStringList &arguments, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The settings, loaded at start-up and saved when the window closes. A change (the
    // settings dialog's OK) reaches the word lists and the frame colours by itself.
    const AppSettings &settings() const;
    SettingsModel &settingsModel();

    // What the window shows.
    Design design() const;                 // the design being edited, as saved and printed
    QString selectedItem() const;          // the selected item's name; empty when none is
    CardFrame *card() const;             // the card frame; the items are its card's children
    QWidget *itemOnCard(const QString &name) const;  // an item by its name, or nullptr
    QList<TextItemFrame *> textItems() const;
    QList<PictureItemFrame *> pictureItems() const;
    QStringList history() const;           // the history entries' design files, newest first
    void readHistory();                    // the history folder read again
    QString historyFolder() const;
    QString bootDesign() const;            // the design named on the command line
    QString lastDesignPath() const;        // what the open dialog proposes: the design loaded last
    CurrentPrinter &printer() const;        // the printer and paper the card is sized to
    PrintPreview &preview() const;
    // Where the window hands over to the person: the file choices and its dialogs. Tests
    // put in their own.
    UserDialogs &userDialogs() const;
    void setUserDialogs(std::unique_ptr<UserDialogs> dialogs);
    // The card's scale: tenths of a millimetre on paper against the card's pixels.
    int tenthsToPixels(int tenths) const;
    int pixelsToTenths(int pixels) const;
    int ppi() const;
    PageContent printedPage();             // the page of the design, as the printer draws it
    QStringList designLines() const;       // the design file's lines for the card as it is

    // Start-up and closing.
    void initWorkspace();
    void exitApplication();
    // Start-up: the history list from its folder, then the design named on the command line.
    void openBootDesign();
    // A later start was asked to open this design: it opens here, once no dialog is up.
    void openDesignFromAnotherStart(const QString &path);

    // Designs and history (MainWindowDocs.cpp).
    void newDesign();
    void openDesign();
    void saveDesignAs();
    void showHistory();
    void loadDesign(const QString &path);  // `path`: the design file
    // Writes the pair "<path>.kzru" and "<path>.kzrp" (the last extension replaced). Quiet:
    // no question and no message but a file system's error. False only when such an error
    // was reported.
    bool saveDesign(const QString &path, bool quiet);
    // Before the preview: the design into the history folder and the list refilled. False
    // when that failed (the failure has been reported); the print command then stops.
    bool keepPrintedDesign();

    // Items on the card.
    void addTextItem();   // a new extra text item, selected
    void deleteSelectedItem();   // the selected extra item deleted
    void bringSelectedToFront(); // the selected item brought to the front
    void centreSelectedItem();  // the selected item centred across the card
    void tidyCard();           // 整える: inscription and names sized for the paper and centred, one step
    // 縦中横 for the selected text item: short numbers, longer ones too, or two or three
    // capitals upright in one cell of a column.
    void setUprightRun(UprightRun run, bool on);
    void setNamesTitle(bool on);  // the names' first line a company name or title, set smaller
    void addPictureItem(const QString &path);
    void dropFiles(const QStringList &paths);
    // An item moved, and a picture resized, to `bounds` in card pixels as the mouse would,
    // as one step (or merged into the step of `kind` and `key` before it); unlike the mouse,
    // even off the card (only a text item's top-left counts).
    void placeItem(const QString &name, const QRect &bounds, DesignStep::Kind kind = DesignStep::Kind::Other,
                   const QString &key = {});

    // Paper and printing.
    void applyPaperChange();
    void printDesign();
    // 名簿から印刷: the design for every row of a name list, or several on one sheet.
    void printNameList();
    // The engine set up for this design: printer, title, offsets, the page to draw.
    void preparePrintEngine();

    // 位置調整用紙 (MainWindowCalibration.cpp): prints the calibration page and sets the
    // offsets from what the user measured on it, for this printer and paper.
    void calibratePrinter();

    // The customs of several givers' names (MainWindowCustoms.cpp), each one step: the
    // first name and 外一同, or a couple's second given name set under the first's; the
    // givers are the lines under a company or title line when there is one.
    void writeRepresentativeAndOthers();
    void alignCouple();

    // 用途 (MainWindowCustoms.cpp): the mizuhiki, kind, inscription and ink the occasion
    // asks for, as one step. False when the table has no such occasion.
    bool chooseOccasion(const QString &name);
    QStringList occasionNames() const;

    static QString helpFile();  // <folder of the executable>/help/index.html

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void keyPressedInWindow(QKeyEvent *event) override;

private:
    // Update lock while the card is put together: nothing half-done reaches the screen.
    class UpdateLock
    {
    public:
        explicit UpdateLock(QWidget *window);
        ~UpdateLock();
    private:
        QWidget *m_window;
        bool m_wasEnabled;
    };

    void firstShown();
    // True when the sheet last chosen for several noshi holds two or more of the paper.
    bool sheetWouldHoldSeveral() const;
    void buildMenu();
    void buildTopPanel();
    void buildPropertyPanel(class QFrame *panel);
    void buildCardFrame();
    void buildPopupMenus();
    void connectPanel();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void selectTextItem(TextItemFrame *item);
    QSize cardBounds() const;
    void setScreenCursor(Qt::CursorShape shape);
    void restoreScreenCursor();
    bool arrowKeysMoveItem() const;
    void addAwabi(const QString &name);
    TextItemFrame *createTextItem(int number);

    // Card and items.
    void sizeCardToPaper();
    void showPaperSize();
    void deselectItem();
    void showPaper();  // the card sized to the printer's paper, its items laid out afresh
    void centreCard();

    // Text items on screen.
    void measureTextItem(TextItemFrame *item, const DesignItem &shown, const Design &design);
    void paintTextItem(TextItemFrame *item);
    void paintTextFrame(TextItemFrame *item, QPainter &painter);

    // Selecting and moving items.
    void textFramePressed(QWidget *sender, QMouseEvent *event);
    void textFrameMoved(QWidget *sender, QMouseEvent *event);
    void textFrameReleased(QWidget *sender, QMouseEvent *event);
    void textFrameLeft(QWidget *sender);
    void pictureFramePressed(QWidget *sender, QMouseEvent *event);
    void pictureFrameMoved(QWidget *sender, QMouseEvent *event);
    void pictureFrameReleased(QWidget *sender, QMouseEvent *event);
    void pictureFrameLeft(QWidget *sender);
    void cardPressed(QMouseEvent *event);
    void showCardGuides();
    void scrollCardByWheel(QWheelEvent *event);
    void attachTextItemHandlers(TextItemFrame *item);
    void attachPictureItemHandlers(PictureItemFrame *item);

    // Property panel.
    void showItemProperties(QWidget *item);
    // The selected item's caption; the names' customs beside it when `names`.
    void showSelectedItemName(const QString &caption, bool names = false);
    void showInscriptionKind(QRadioButton *sender);
    void applyPanelToSelected(QObject *sender);  // the panel's values into the selected text item
    // What `control` shows into the item of that name (actFldProSet: every control).
    void applyPanelToItem(Design &design, const QString &name, const QObject *control) const;
    void applyFontToAllTexts();

    // Offsets per printer and paper (MainWindowCalibration.cpp).
    void connectCalibration();
    bool printCalibrationPage(QString *error);

    // Occasions (MainWindowCustoms.cpp).
    void buildOccasionChoice(class QFrame *panel);
    void loadOccasions();  // the data folder's table into the 用途 list
    void offerInscriptions(const QStringList &words);  // at the top of the inscription list

    // Names and 縦中横 (MainWindowCustoms.cpp).
    // The givers' lines rewritten by `rewrite`, as one step.
    void rewriteGivers(QStringList (*rewrite)(const QStringList &));
    void showUprightRuns(UprightRuns upright);  // the item menu's 縦中横 ticks
    void offerNameCustoms();                   // the 連名 buttons for the names as they are

    // Mizuhiki layer and picture items (MainWindowPictures.cpp).
    void showMizuhiki();
    void showCardPage();  // the design's page on the card, under the items' frames
    void showFit();       // how the selected text is set to keep within its room
    void mizuhikiChanged();
    void showPictureOn(PictureItemFrame *item);  // the picture of the item's PicPath on the card
    // New picture items for the files, in front, as one step; the last one selected.
    void addPictureItems(const QStringList &paths);
    void selectPictureItem(PictureItemFrame *picture);
    void addSmallAwabi();
    void addMediumAwabi();
    void addLargeAwabi();
    void addPictureFromFile();
    void scaleSelectedPicture();

    // Printer and paper (MainWindowPaper.cpp).
    void setUpPrinter();
    void editUserPapers();
    void restorePrinterSettings();  // start-up: the saved printer settings, or the system's printer

    // Designs and history (MainWindowDocs.cpp).
    void connectDocumentCommands();
    void removeAddedItems();  // every extra text item and picture item
    void reportFileError(const QString &text);

    // Edits and undo (MainWindowUndo.cpp). Every change the user makes is an edit of the
    // design: `change` made to the design as it stands, the texts it touched measured afresh
    // where they stood, as one step (kind and key: a DesignStep's, for merging keystrokes and
    // nudges); the card and the panel then show it.
    void connectUndo();
    void editDesign(const std::function<void(Design &)> &change, DesignStep::Kind kind = DesignStep::Kind::Other,
                    const QString &key = {});
    QString gestureKey(const QString &name) const;  // the undo key of the current press on an item
    void startStepsAfresh(const Design &design);  // a new or opened design: nothing to undo
    void showStep(const Design &before, const Design &after);  // an undone or redone step
    // The design as the document holds it: what is saved and printed.
    Design committedDesign();

    void showDesign(const Design &design);  // puts a design on the card and the panel
    // Only what differs from `from` (the design the card shows now; nullptr: unknown).
    void showDesignChange(const Design *from, const Design &to);
    void showItem(const DesignItem &item, const Design &design);  // creates or updates its widget
    void showPicture(const DesignItem &item);
    QWidget *itemWidget(const QString &name) const;
    void removeAddedItem(const QString &name);

    // Settings dialog, help and About (MainWindowShell.cpp).
    void connectShellCommands();
    void showSettingsDialog();              // the settings dialog
    void showSettings();         // the word lists in the combos and the frame colours, as set
    void openHelp();   // the manual beside the executable, in the user's browser
    void showAbout();
    void connectKanren();        // the 関連付け item (MainWindowKanren.cpp)
    void registerFileType();          // registers the design type; on success the item and N3 hide

    // Printing (MainWindowPrint.cpp).
    void drawPrintPage(PageCanvas &canvas);
    void stepPrintOffset(QToolButton *sender);

    std::unique_ptr<MainWindowPrivate> d;
};
