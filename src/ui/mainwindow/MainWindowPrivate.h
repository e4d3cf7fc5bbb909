#pragma once

#include "core/docs/CardEditor.h"
#include "core/model/Design.h"
#include "core/print/PageContent.h"
#include "core/settings/OccasionTable.h"
#include "core/settings/PrinterOffsets.h"
#include "ui/docs/DesignFiles.h"
#include "ui/mainwindow/UserDialogs.h"
#include "ui/print/PrintOffsetController.h"

#include <QCursor>
#include <QPoint>
#include <QStringList>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;
class DesignDocument;
class SettingsModel;
class ColorComboBox;
class FontNameComboBox;
class CardFrame;
class PictureItemFrame;
class NumberEdit;
class TextItemFrame;
class PrintPreview;
class CurrentPrinter;

// The main window's controls and the state behind them, seen only by its own files.
struct MainWindowPrivate {
    QString FstrBootName;
    QString RepFile;          // the printer settings kept between sessions
    QString m_loadFileName;    // what the open dialog proposes: the design loaded last
    // The sheet the preview offers for several noshi: the one chosen last, A4 at first.
    SheetChoice lastSheetChoice{QStringLiteral("A4"), 210000, 297000, SheetChoice::DefaultGapTenths};
    QWidget *m_actObj = nullptr;
    // While the program fills the panel or the card (a ProgramFill is alive), the controls'
    // change signals apply nothing back to the items.
    bool filling() const { return FblnCancel; }
    class ProgramFill
    {
    public:
        explicit ProgramFill(MainWindowPrivate &window)
            : m_guard(window.FblnCancel)
            , m_was(window.FblnCancel)
        {
            m_guard = true;
        }
        ~ProgramFill() { m_guard = m_was; }
        ProgramFill(const ProgramFill &) = delete;
        ProgramFill &operator=(const ProgramFill &) = delete;

    private:
        bool &m_guard;
        bool m_was;
    };
    bool m_shown = false;
    bool m_paperTableReported = false;  // the bad lines of Papers.txt have been named this run
    std::unique_ptr<UserDialogs> dialogs = std::make_unique<UserDialogs>();
    DesignDocument *document = nullptr;
    std::unique_ptr<CardEditor> editor;  // every edit of the design, and the page the card shows  // the design as of the last edit, and its steps
    SettingsModel *m_settings = nullptr;
    QCursor svCur;

    // Mouse drag and resize state.
    bool isDrag = false;
    int isHRsz = 0;  // 0 none, 1 left edge, 2 right edge
    int isVRsz = 0;  // 0 none, 1 top edge, 2 bottom edge
    QPoint CurrentPos;  // where the button went down, in the item's pixels
    QPoint BefPos;      // the mouse on the screen after the previous mouse event
    int gesture = 0;    // counts presses of the button on an item: one press, one undo step

    CardFrame *FraSetDisp1 = nullptr;
    TextItemFrame *PaintBoxEL1 = nullptr;
    TextItemFrame *PaintBoxEL2 = nullptr;
    CurrentPrinter *plNosiPrinter1 = nullptr;
    PrintPreview *plPrev1 = nullptr;

    // Menu.
    QMenuBar *mnuMain = nullptr;
    QMenu *File1 = nullptr, *Setting = nullptr, *P1 = nullptr, *Help1 = nullptr;
    QAction *New1 = nullptr, *Open1 = nullptr, *Save1 = nullptr, *Rireki = nullptr, *Exit1 = nullptr;
    QAction *N6 = nullptr, *N3 = nullptr, *Kanren = nullptr, *Print1 = nullptr;
    QAction *Help2 = nullptr, *About1 = nullptr;
    QAction *actLoadData = nullptr, *actSaveData = nullptr, *actRireki = nullptr;
    QAction *actPrintClick = nullptr, *actHelpOpen = nullptr, *actNameListPrint = nullptr;
    QAction *actFldProSet = nullptr;
    QAction *actUndo = nullptr, *actRedo = nullptr;

    // Pop-up menus of the card.
    QMenu *pmnuFld = nullptr, *pmnuDispPar = nullptr, *pmnuAdd = nullptr;
    QAction *actDelFld = nullptr, *actSetBring = nullptr, *actAddFld = nullptr, *actAddPic = nullptr;
    QAction *actAddAwbS = nullptr, *actAddAwbM = nullptr, *accAddAwbL = nullptr, *popPar = nullptr;
    QAction *mnuDelFld = nullptr;  // "項目削除" in the text items' menu
    // 縦中横 there, for the item clicked: "数字を縦中横にする", longer numbers, capitals.
    QAction *actUprightDigits = nullptr;
    QAction *actUprightLongNumbers = nullptr;
    QAction *actUprightCapitals = nullptr;

    // Top panel.
    QFrame *Panel1 = nullptr;
    QLabel *lblFldName = nullptr;
    QFrame *pnlFld = nullptr;
    QFrame *grpOmoteSyu = nullptr;
    QRadioButton *rbOmoteSyu1 = nullptr, *rbOmoteSyu2 = nullptr, *rbOmoteSyu3 = nullptr;
    QComboBox *cmbOmote = nullptr;
    QComboBox *cmbYouto = nullptr;   // 用途: dresses the design for an occasion
    OccasionTable occasions;
    QAction *actRegionalCondolence = nullptr;
    QAction *actCalibration = nullptr;  // 印刷 → 位置調整用紙
    std::unique_ptr<DesignFiles> files;  // the design's pair of files and the history
    std::unique_ptr<PrintOffsetController> offsets;  // the 上から/左から pair, the design's and each printer's
    QPlainTextEdit *memNagaki = nullptr;
    QWidget *pnlNameCustoms = nullptr;  // under the caption while the names are selected
    QToolButton *ssbOthers = nullptr, *ssbCouple = nullptr;  // 外一同, 夫婦: customs of 連名
    QToolButton *ssbTitle = nullptr;  // 肩書: the names' first line is a company name or title
    QFrame *grpSoroe = nullptr;
    QRadioButton *rbSoroe1 = nullptr, *rbSoroe2 = nullptr, *rbSoroe3 = nullptr;
    QLabel *lblGyokan = nullptr;
    NumberEdit *nedtGSpace = nullptr;
    QComboBox *cmbMoji = nullptr;
    FontNameComboBox *fcmbFldFont = nullptr;
    QComboBox *cmbFontSize = nullptr;
    ColorComboBox *ccmbFontColor = nullptr;
    QToolButton *ssbBold = nullptr, *ssbIta = nullptr, *ssbTate = nullptr, *ssbAllFont = nullptr;
    QFrame *Panel2 = nullptr;
    QToolButton *ssbFldCenter = nullptr, *ssbCenterLine = nullptr, *ssbGridLine = nullptr;
    QLabel *lblFit = nullptr;  // 平体 80 % and the like, beside the size
    QToolButton *ssbTidy = nullptr;  // 整える
    QAction *actTidy = nullptr;
    QComboBox *cmbMizuhiki = nullptr;
    QToolButton *spbOfsetUp = nullptr, *spbOfsetDown = nullptr, *spbOfsetLeft = nullptr, *spbOfsetRight = nullptr;
    NumberEdit *nedtOfsetY = nullptr, *nedtOfsetX = nullptr;
    QToolButton *ssbPrint = nullptr, *ssbNewPaper = nullptr;
    QToolButton *bbtnPrint = nullptr;
    QLineEdit *edtDummy = nullptr;

private:
    bool FblnCancel = false;  // only a ProgramFill sets it
};
