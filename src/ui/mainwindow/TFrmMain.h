#pragma once

#include "platform/TFrmOBase.h"
#include "model/DesignStep.h"
#include "settings/SettingsModel.h"

#include <QCursor>
#include <QPoint>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
struct DesignItem;
class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QMouseEvent;
class QDragEnterEvent;
class QDropEvent;
class QWheelEvent;
class TColorComboBox;
class TFontNameComboBox;
class TFraSetDisp;
class TImageEL;
class TNumberEdit;
class TPaintBoxEL;
class TplSetPrinter;
struct TextItemContent;

// The main window: the menu, the top panel with the property panel, the card frame with
// every item, and the status bar. Its operations are split by subsystem into files beside
// that subsystem's code (TFrmMain_*.cpp); each is a thin shell over the core.
class TFrmMain : public TFrmOBase
{
    Q_OBJECT
public:
    // `arguments`: the command-line parameters without the program name.
    explicit TFrmMain(const QStringList &arguments, QWidget *parent = nullptr);
    ~TFrmMain() override;

    // Start-up and closing.
    void InitWorkspace();
    // The settings, loaded at start-up and saved when the window closes. A change (the
    // settings dialog's OK) reaches the word lists and the frame colours by itself.
    const AppSettings &settings() const;
    SettingsModel &settingsModel() { return *FSettings; }
    void Exit1Click();

    // Card and items.
    int TenthsToPixels(int tenths) const;
    int PixelsToTenths(int pixels) const;
    int ppi() const;
    void SizeCardToPaper();
    void ShowPaperSize();
    void ResetItemLayout();
    void DeselectItem();
    void ApplyPaperChange();
    void showPaper();  // the card sized to the printer's paper, its items laid out afresh
    void CenterCard();
    QList<TPaintBoxEL *> textItems() const;
    QList<TImageEL *> pictureItems() const;

    // Text items on screen.
    void MeasureTextItem(TPaintBoxEL *item);
    void PaintTextItem(TPaintBoxEL *item);
    void FraSetDisp1PaintBoxEL1Paint(TPaintBoxEL *item, QPainter &painter);

    // Selecting and moving items.
    void FraSetDisp1PaintBoxEL1MouseDown(QWidget *sender, QMouseEvent *event);
    void FraSetDisp1PaintBoxEL1MouseMove(QWidget *sender, QMouseEvent *event);
    void FraSetDisp1PaintBoxEL1MouseUp(QWidget *sender, QMouseEvent *event);
    void FraSetDisp1PaintBoxEL1MouseLeave(QWidget *sender);
    void imgMouseDown(QWidget *sender, QMouseEvent *event);
    void imgMouseMove(QWidget *sender, QMouseEvent *event);
    void imgMouseUp(QWidget *sender, QMouseEvent *event);
    void imgMouseLeave(QWidget *sender);
    void FraSetDisp1imgCardMouseDown(QMouseEvent *event);
    void ssbFldCenterClick();
    void actSetBringExecute();
    void actDelFldExecute();
    void ssbCenterLineClick();
    void FormMouseWheel(QWheelEvent *event);
    void attachTextItemHandlers(TPaintBoxEL *item);
    void attachPictureItemHandlers(TImageEL *item);

    // Property panel.
    void ShowItemProperties(QWidget *item);
    void rbOmoteSyu1Click(QRadioButton *sender);
    void actFldProSetExecute(QObject *sender);
    void ApplyPanelToItem(TPaintBoxEL *item);
    void ssbAllFontClick();
    void actAddFldExecute();

    // Mizuhiki layer and picture items (TFrmMain_Pictures.cpp).
    void ShowMizuhiki();
    void cmbMizuhikiChange();
    void AddPictureItem(const QString &path);
    void showPictureOn(TImageEL *item);  // the picture of the item's PicPath on the card
    void actAddAwbSExecute();
    void actAddAwbMExecute();
    void accAddAwbLExecute();
    void actAddPicExecute();
    void FormDropFiles(const QStringList &paths);
    void popParClick();
    // The picture open dialog and the scale dialog; tests replace them.
    std::function<QString(QWidget *)> OnChoosePicture;
    std::function<void(class TFrmSetPar &)> OnShowScaleDialog;

    // Printer and paper (TFrmMain_Paper.cpp).
    void ssbPrintClick();
    void ssbNewPaperClick();
    void restorePrinterSettings();  // start-up: the saved printer settings, or the system's printer

    // Designs and history (TFrmMain_Docs.cpp).
    void connectDocumentCommands();
    // Before the preview: the design into the history folder and the list refilled. False
    // when that failed (the failure has been reported); the print command then stops.
    bool keepPrintedDesign();
    // Start-up: the history list from its folder, then the design named on the command line.
    void openBootDesign();
    // A later start was asked to open this design: it opens here, once no dialog is up.
    void openDesignFromAnotherStart(const QString &path);
    void New1Click();
    void actLoadDataExecute();
    void actSaveDataExecute();
    void actRirekiExecute();
    // Writes the pair "<path>.kzru" and "<path>.kzrp" (the last extension replaced). Quiet:
    // no question and no message but a file system's error. False only when such an error
    // was reported.
    bool SaveDesign(const QString &path, bool quiet);
    void LoadDesign(const QString &path);  // `path`: the design file
    void ListHistory(const QString &folder);
    bool SaveToHistory();  // false when a file system's error was reported
    QString historyFolder() const;
    // The file dialogs; tests stand in for them. An empty result is Cancel.
    std::function<QString(QWidget *parent, const QString &proposed)> OnChooseDesignToOpen;
    std::function<QString(QWidget *parent)> OnChooseDesignToSave;
    QString FLoadFileName;  // what the open dialog proposes: the design loaded last
    // The steps of the load and the save.
    QStringList designLines() const;  // the design file's lines for the card as it is
    void removeAddedItems();          // every extra text item and picture item
    void reportFileError(const QString &text);
    // Undo and redo (TFrmMain_Undo.cpp). recordStep: what changed since the last step
    // becomes one (kind and key: a DesignStep's, for merging keystrokes and nudges).
    void connectUndo();
    void recordStep(DesignStep::Kind kind = DesignStep::Kind::Other, const QString &key = {});
    void startStepsAfresh();  // a new or opened design: nothing to undo
    void showStep(const Design &design);
    QAction *actUndo = nullptr;
    QAction *actRedo = nullptr;

    Design currentDesign() const;              // the design as the card and the panel have it
    void showDesign(const Design &design);     // puts a design on the card and the panel
    // Only what differs from `from` (the design the card shows now; nullptr: unknown).
    void showDesignChange(const Design *from, const Design &to);
    void showItem(const DesignItem &item, const Design &design);  // creates or updates its widget
    void showPicture(const DesignItem &item);
    QWidget *itemWidget(const QString &name) const;
    void removeAddedItem(const QString &name);

    // Settings dialog, help and About (TFrmMain_Shell.cpp).
    void connectShellCommands();
    void N6Click();              // the settings dialog
    void showSettings();         // the word lists in the combos and the frame colours, as set
    void actHelpOpenExecute();   // the manual beside the executable, in the user's browser
    void About1Click();
    static QString helpFile();   // <folder of the executable>/help/index.html
    void connectKanren();        // the 関連付け item (TFrmMain_Kanren.cpp)
    void KanrenClick();          // registers the design type; on success the item and N3 hide

    // Printing (TFrmMain_Print.cpp).
    void actPrintClickExecute();
    void DrawPrintPage(class PageCanvas &canvas);
    // The engine set up for this design: printer, title, offsets, the page to draw.
    void preparePrintEngine();
    // The page the card makes, as the print engine draws it.
    struct PrintedPage printedPage() const;
    void spbOfsetUpClick(QToolButton *sender);
    class TplPrev *plPrev1 = nullptr;

    // Read by tests and the other subsystems.
    QString FstrBootName;
    QString RepFile;
    QStringList FstrlBring;   // z-order: index 0 is the frontmost item
    QStringList FstrlRireki;  // history entries, newest first
    QWidget *FActObj = nullptr;
    bool FblnFst = true;
    bool FblnCancel = false;
    bool FShowingStep = false;
    class QUndoStack *FSteps = nullptr;
    std::unique_ptr<Design> FStepBaseline;  // the design as of the last step
    std::optional<PrinterSettingsData> FPaper;  // the printer settings the card was sized to
    TPaintBoxEL *PBEL = nullptr;  // the text item created last
    TImageEL *IMG = nullptr;      // the picture item created last

    // Mouse drag and resize state.
    bool isDrag = false;
    int isHRsz = 0;  // 0 none, 1 left edge, 2 right edge
    int isVRsz = 0;  // 0 none, 1 top edge, 2 bottom edge
    QPoint CurrentPos;  // where the button went down, in the item's pixels
    QPoint BefPos;      // the mouse on the screen after the previous mouse event

    TFraSetDisp *FraSetDisp1 = nullptr;
    TPaintBoxEL *PaintBoxEL1 = nullptr;
    TPaintBoxEL *PaintBoxEL2 = nullptr;
    TplSetPrinter *plNosiPrinter1 = nullptr;

    // Menu.
    QMenuBar *mnuMain = nullptr;
    QMenu *File1 = nullptr, *Setting = nullptr, *P1 = nullptr, *Help1 = nullptr;
    QAction *New1 = nullptr, *Open1 = nullptr, *Save1 = nullptr, *Rireki = nullptr, *Exit1 = nullptr;
    QAction *N6 = nullptr, *N3 = nullptr, *Kanren = nullptr, *Print1 = nullptr;
    QAction *Help2 = nullptr, *About1 = nullptr;
    QAction *actLoadData = nullptr, *actSaveData = nullptr, *actRireki = nullptr;
    QAction *actPrintClick = nullptr, *actHelpOpen = nullptr;
    QAction *actFldProSet = nullptr;

    // Pop-up menus of the card.
    QMenu *pmnuFld = nullptr, *pmnuDispPar = nullptr, *pmnuAdd = nullptr;
    QAction *actDelFld = nullptr, *actSetBring = nullptr, *actAddFld = nullptr, *actAddPic = nullptr;
    QAction *actAddAwbS = nullptr, *actAddAwbM = nullptr, *accAddAwbL = nullptr, *popPar = nullptr;
    QAction *mnuDelFld = nullptr;  // "項目削除" in the text items' menu

    // Top panel.
    QFrame *Panel1 = nullptr;
    QLabel *lblFldName = nullptr;
    QFrame *pnlFld = nullptr;
    QFrame *grpOmoteSyu = nullptr;
    QRadioButton *rbOmoteSyu1 = nullptr, *rbOmoteSyu2 = nullptr, *rbOmoteSyu3 = nullptr;
    QComboBox *cmbOmote = nullptr;
    QPlainTextEdit *memNagaki = nullptr;
    QFrame *grpSoroe = nullptr;
    QRadioButton *rbSoroe1 = nullptr, *rbSoroe2 = nullptr, *rbSoroe3 = nullptr;
    QLabel *lblGyokan = nullptr;
    TNumberEdit *nedtGSpace = nullptr;
    QComboBox *cmbMoji = nullptr;
    TFontNameComboBox *fcmbFldFont = nullptr;
    QComboBox *cmbFontSize = nullptr;
    TColorComboBox *ccmbFontColor = nullptr;
    QToolButton *ssbBold = nullptr, *ssbIta = nullptr, *ssbTate = nullptr, *ssbAllFont = nullptr;
    QFrame *Panel2 = nullptr;
    QToolButton *ssbFldCenter = nullptr, *ssbCenterLine = nullptr, *ssbGridLine = nullptr;
    QComboBox *cmbMizuhiki = nullptr;
    QToolButton *spbOfsetUp = nullptr, *spbOfsetDown = nullptr, *spbOfsetLeft = nullptr, *spbOfsetRight = nullptr;
    TNumberEdit *nedtOfsetY = nullptr, *nedtOfsetX = nullptr;
    QToolButton *ssbPrint = nullptr, *ssbNewPaper = nullptr;
    QToolButton *bbtnPrint = nullptr;
    QLineEdit *edtDummy = nullptr;

    // Update lock while an item is measured: nothing half-done reaches the screen.
    class UpdateLock
    {
    public:
        explicit UpdateLock(QWidget *window);
        ~UpdateLock();
    private:
        QWidget *FWindow;
        bool FWasEnabled;
    };

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void FormKeyDown(QKeyEvent *event) override;

private:
    void FormShow();
    void buildMenu();
    void buildTopPanel();
    void buildPropertyPanel(QFrame *panel);
    void buildCardFrame();
    void buildPopupMenus();
    void connectPanel();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void selectTextItem(TPaintBoxEL *item);
    QSize cardBounds() const;
    void setScreenCursor(Qt::CursorShape shape);
    void restoreScreenCursor();
    bool arrowKeysMoveItem() const;
    void addAwabi(const QString &name);
    TPaintBoxEL *createTextItem(int number);
    TextItemContent contentOf(const TPaintBoxEL *item) const;
    int nameSpacingPixels() const;

    bool FShown = false;
    QCursor svCur;
    SettingsModel *FSettings = nullptr;
};
