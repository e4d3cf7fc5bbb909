// Building the main window's menu, top panel and card frame.
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/MainWindowPrivate.h"

#include "core/card/Mizuhiki.h"
#include "ui/card/CardFrame.h"
#include "ui/card/TextItemFrame.h"
#include "ui/platform/Named.h"
#include "ui/platform/ColorComboBox.h"
#include "core/settings/NamedColors.h"
#include "ui/platform/FontNameComboBox.h"
#include "ui/platform/PrinterIcon.h"
#include "ui/platform/NumberEdit.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QAbstractItemView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Builds the main window's fixed parts, namely the menu bar, the top panel, the popup menus and
// the card frame, and stores the widgets and actions in d for the other methods. buildTopPanel
// lays its controls out in one row and calls buildPropertyPanel for those that describe the
// selected item. buildMenu has to run before buildTopPanel, because the print button triggers an
// action made there. In the client layout the panel keeps a fixed height and the card frame takes
// the rest. Where a control is connected here, the signal used answers to the user and not to
// setChecked, so showing a design does not edit it.
QToolButton *speedButton(QWidget *parent, const QString &name, const QString &caption, const QString &hint,
                         bool toggle = false)
{
    auto *button = named(new QToolButton(parent), name);
    button->setText(caption);
    button->setCheckable(toggle);
    button->setAutoRaise(false);
    WindowBase::setHint(button, hint);
    return button;
}

// The small buttons squeezed in beside the captions: the panel has no width to spare at
// 1024 pixels.
void makeCompact(QToolButton *button)
{
    // Starting from a copy of the button's own font changes the size alone and keeps family and
    // weight.
    QFont small = button->font();
    small.setPixelSize(11);
    button->setFont(small);
    button->setFixedHeight(19);
}

QFrame *bevelled(QWidget *parent, const QString &name)
{
    auto *frame = named(new QFrame(parent), name);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
}

} // namespace

// The actions used by more than one control are made first. Open1, Save1, Rireki, Print1 and Help2
// are second pointers to those same actions, so hiding or disabling one of them also affects its
// twin.
void MainWindow::buildMenu()
{
    d->mnuMain = named(new QMenuBar(this), u"mnuMain"_s);
    auto action = [this](const QString &name, const QString &caption, const QString &hint = {}) {
        auto *a = new QAction(caption, this);
        a->setObjectName(name);
        // An action without a hint, such as actRireki, is left with none instead of an empty one.
        if (!hint.isEmpty())
            setHint(a, hint);
        return a;
    };

    d->actLoadData = action(u"actLoadData"_s, u"開く(&O)"_s, u"保存したデータから編集情報を呼び出します。"_s);
    d->actSaveData = action(u"actSaveData"_s, u"保存(&S)"_s, u"現在の編集情報を保存します。"_s);
    d->actRireki = action(u"actRireki"_s, u"履歴"_s);
    d->actPrintClick = action(u"actPrintClick"_s, u"印刷(&P)"_s, u"印刷します。"_s);
    d->actHelpOpen = action(u"actHelpOpen"_s, u"ヘルプ(&O)"_s);
    d->actHelpOpen->setShortcut(QKeySequence(Qt::Key_F1));
    // Adding the action to the window itself means F1 does not depend on the help menu holding it.
    addAction(d->actHelpOpen);

    d->File1 = named(d->mnuMain->addMenu(u"ﾌｧｲﾙ(&F)"_s), u"File1"_s);
    d->New1 = action(u"New1"_s, u"新規作成(&N)"_s, u"新規に作成します。現在の内容は破棄されます。"_s);
    d->File1->addAction(d->New1);
    d->Open1 = d->actLoadData;
    d->File1->addAction(d->Open1);
    d->Save1 = d->actSaveData;
    d->File1->addAction(d->Save1);
    d->File1->addSeparator();
    d->Rireki = d->actRireki;
    d->File1->addAction(d->Rireki);
    d->File1->addSeparator();
    d->Exit1 = action(u"Exit1"_s, u"終了(&X)"_s, u"終了します。"_s);
    d->File1->addAction(d->Exit1);
    connect(d->Exit1, &QAction::triggered, this, &MainWindow::exitApplication);

    d->Setting = named(d->mnuMain->addMenu(u"設定(&S)"_s), u"Setting"_s);
    d->N6 = action(u"N6"_s, u"設定画面"_s);
    d->Setting->addAction(d->N6);
    // The separator is kept and named because registerFileType hides it together with Kanren, the
    // one entry below it.
    d->N3 = d->Setting->addSeparator();
    d->N3->setObjectName(u"N3"_s);
    d->Kanren = action(u"Kanren"_s, u"関連付け"_s);
    d->Setting->addAction(d->Kanren);

    d->P1 = named(d->mnuMain->addMenu(u"印刷(&P)"_s), u"P1"_s);
    d->Print1 = d->actPrintClick;
    d->P1->addAction(d->Print1);
    d->actNameListPrint = action(u"actNameListPrint"_s, u"名簿から印刷(&L)..."_s,
                                 u"名簿の一人ずつに、または1枚の用紙に複数面付けして印刷します。"_s);
    d->P1->addAction(d->actNameListPrint);

    d->Help1 = named(d->mnuMain->addMenu(u"ヘルプ(&H)"_s), u"Help1"_s);
    d->Help2 = d->actHelpOpen;
    d->Help1->addAction(d->Help2);
    d->Help1->addSeparator();
    d->About1 = action(u"About1"_s, u"バージョン情報(&A)"_s, u"バージョン情報を表示します。"_s);
    d->Help1->addAction(d->About1);

    // The window's layout must already be set here; it keeps the menu bar above everything it lays
    // out.
    layout()->setMenuBar(d->mnuMain);
}

// Fills one grid of two rows and four columns: choices on the left, then the spacing, the text
// fields and the font controls. Controls for different items share cells, so the panel is only as
// wide as one set of them.
void MainWindow::buildPropertyPanel(QFrame *panel)
{
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(2, 0, 2, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);

    d->grpOmoteSyu = named(new QFrame(panel), u"grpOmoteSyu"_s);
    setHint(d->grpOmoteSyu, u"表書き種類|表書き種類を選択して下さい。"_s);
    // The radio buttons stand one above the other: the panel is short, and a row of them
    // would not leave the font controls their width at 1024 pixels.
    auto *kinds = new QVBoxLayout(d->grpOmoteSyu);
    kinds->setContentsMargins(0, 0, 0, 0);
    kinds->setSpacing(1);
    auto *kindGroup = new QButtonGroup(d->grpOmoteSyu);
    const QString kindNames[3] = {u"慶事"_s, u"仏事"_s, u"その他"_s};
    // These are the addresses of the members, so that the loop can store each new button in d.
    QRadioButton **kindButtons[3] = {&d->rbOmoteSyu1, &d->rbOmoteSyu2, &d->rbOmoteSyu3};
    // Three counts meet in this loop: object names and Design::kind start at 1, the tag and the
    // group id at 0. For i = 2 the button is rbOmoteSyu3 with tag 2 and id 2, and clicking it sets
    // kind 3, which showDesignChange turns back into the third button.
    for (int i = 0; i < 3; ++i) {
        *kindButtons[i] = named(new QRadioButton(kindNames[i], d->grpOmoteSyu), u"rbOmoteSyu%1"_s.arg(i + 1));
        (*kindButtons[i])->setProperty("tag", i);
        kindGroup->addButton(*kindButtons[i], i);
        kinds->addWidget(*kindButtons[i]);
        QRadioButton *button = *kindButtons[i];
        // clicked comes from the user and not from setChecked, so the default set below and the
        // choice made by showDesignChange start no edit. That is why showDesignChange calls
        // showInscriptionKind itself. The button and i are captured by value, since both are gone
        // once the loop moves on.
        connect(button, &QRadioButton::clicked, this, [this, button, i] {
            showInscriptionKind(button);
            editDesign([i](Design &next) { next.kind = i + 1; });
        });
    }
    d->rbOmoteSyu1->setChecked(true);

    d->grpSoroe = named(new QFrame(panel), u"grpSoroe"_s);
    setHint(d->grpSoroe, u"連名文字揃え|連名がある場合の文字揃えを選択して下さい。"_s);
    auto *aligns = new QVBoxLayout(d->grpSoroe);
    aligns->setContentsMargins(0, 0, 0, 0);
    aligns->setSpacing(1);
    auto *alignGroup = new QButtonGroup(d->grpSoroe);
    // The screen order is top, even, bottom, so the numbers run 2, 1, 3. showDesignChange ties
    // rbSoroe1 to Center, rbSoroe2 to Left and rbSoroe3 to Right; renumbering the buttons by
    // position would show the wrong alignment.
    d->rbSoroe2 = named(new QRadioButton(u"上揃え"_s, d->grpSoroe), u"rbSoroe2"_s);
    d->rbSoroe1 = named(new QRadioButton(u"均等揃え"_s, d->grpSoroe), u"rbSoroe1"_s);
    d->rbSoroe3 = named(new QRadioButton(u"下揃え"_s, d->grpSoroe), u"rbSoroe3"_s);
    for (QRadioButton *b : {d->rbSoroe2, d->rbSoroe1, d->rbSoroe3}) {
        alignGroup->addButton(b);
        aligns->addWidget(b);
    }
    d->rbSoroe1->setChecked(true);

    // 行間 above its field.
    auto *spacing = new QWidget(panel);
    auto *spacingColumn = new QGridLayout(spacing);
    spacingColumn->setContentsMargins(0, 0, 0, 0);
    spacingColumn->setHorizontalSpacing(2);
    spacingColumn->setVerticalSpacing(2);
    d->lblGyokan = named(new QLabel(u"行間"_s, spacing), u"lblGyokan"_s);
    d->nedtGSpace = named(new NumberEdit(spacing), u"nedtGSpace"_s);
    // Millimetres, as the label beside the field says. The 5 stands until a design's nameSpacing
    // is shown here.
    d->nedtGSpace->setRange(0, 99.9);
    d->nedtGSpace->setValue(5);
    // 肩書 at the end of 行間's row.
    d->ssbTitle = speedButton(spacing, u"ssbTitle"_s, u"肩書"_s,
                              u"会社名・肩書|1行目を会社名や肩書として、名前の右に小さく書きます。"_s, true);
    makeCompact(d->ssbTitle);
    auto *spacingCaption = new QHBoxLayout;
    spacingCaption->setSpacing(2);
    spacingCaption->addWidget(d->lblGyokan);
    // The stretch takes the spare width, which holds the caption at the left and the button at the
    // right end.
    spacingCaption->addStretch();
    spacingCaption->addWidget(d->ssbTitle);
    // The caption row spans both columns because the field and its unit take one each in the row
    // below.
    spacingColumn->addLayout(spacingCaption, 0, 0, 1, 2);
    spacingColumn->addWidget(d->nedtGSpace, 1, 0);
    spacingColumn->addWidget(new QLabel(u"㎜"_s, spacing), 1, 1);

    d->cmbOmote = named(new QComboBox(panel), u"cmbOmote"_s);
    d->cmbOmote->setEditable(true);
    d->cmbOmote->setInsertPolicy(QComboBox::NoInsert);  // the lists change only from their files
    d->cmbOmote->setMinimumWidth(140);
    setHint(d->cmbOmote, u"表書き|表書きの文字を選択、または入力して下さい。"_s);
    d->memNagaki = named(new QPlainTextEdit(panel), u"memNagaki"_s);
    // Each line of this field is one line of names, so a long name must not wrap and look like
    // two.
    d->memNagaki->setLineWrapMode(QPlainTextEdit::NoWrap);
    d->memNagaki->setFixedWidth(108);
    setHint(d->memNagaki, u"名前|名前を入力して下さい。"_s);
    d->cmbMoji = named(new QComboBox(panel), u"cmbMoji"_s);
    d->cmbMoji->setEditable(true);
    d->cmbMoji->setInsertPolicy(QComboBox::NoInsert);
    // An editable combo box completes typed text from its list by default. Without a completer,
    // what the user types here stays as typed.
    d->cmbMoji->setCompleter(nullptr);
    d->cmbMoji->setMinimumWidth(140);
    setHint(d->cmbMoji, u"項目文字|項目の文字を選択、または入力して下さい。"_s);

    d->fcmbFldFont = named(new FontNameComboBox(panel), u"fcmbFldFont"_s);
    // Long family names must not widen the panel; the list itself shows them whole.
    d->fcmbFldFont->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    d->fcmbFldFont->setMinimumContentsLength(9);
    // The popup's width is set apart from the box's own, from the widest entry plus 24 pixels. It
    // is measured once, so entries added later do not widen it.
    d->fcmbFldFont->view()->setMinimumWidth(d->fcmbFldFont->view()->sizeHintForColumn(0) + 24);
    setHint(d->fcmbFldFont, u"フォント|文字のフォントを選択してください。"_s);
    d->cmbFontSize = named(new QComboBox(panel), u"cmbFontSize"_s);
    // The steps between sizes are uneven, so a size cannot be worked out from its index; the
    // entry's text is the size.
    for (int size : {6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 40, 48, 52, 56, 64, 72, 80, 88,
                     96, 104, 112, 120, 128, 136, 142, 150, 158, 166, 174, 182, 190})
        d->cmbFontSize->addItem(QString::number(size));
    setHint(d->cmbFontSize, u"フォントサイズ|使用するフォントサイズを選択します。"_s);
    d->ccmbFontColor = named(new ColorComboBox(panel), u"ccmbFontColor"_s);
    for (const NamedColor &color : NamedColors::fontColors())
        d->ccmbFontColor->addColor(color.name, color.color);
    setHint(d->ccmbFontColor, u"文字色|文字色を選択してください。"_s);

    d->ssbBold = speedButton(panel, u"ssbBold"_s, u"B"_s, u"太字|太字にする場合押してください。"_s, true);
    QFont bold = d->ssbBold->font();
    bold.setBold(true);
    d->ssbBold->setFont(bold);
    d->ssbIta = speedButton(panel, u"ssbIta"_s, u"I"_s, u"斜体|斜体にする場合押してください。"_s, true);
    QFont italic = d->ssbIta->font();
    italic.setItalic(true);
    d->ssbIta->setFont(italic);
    d->ssbTate = speedButton(panel, u"ssbTate"_s, u"縦"_s, u"縦書|縦書きにする場合押してください。"_s, true);
    // Unlike the three buttons before it this one does not stay down: it is a command, not a
    // property of the text.
    d->ssbAllFont = speedButton(panel, u"ssbAllFont"_s, u"全"_s,
                                u"全フォント設定|全てのフォントを現在選択されているフォントに設定します。"_s);

    // grpOmoteSyu and grpSoroe share this cell, as cmbOmote, cmbMoji and memNagaki share the one
    // in column 2. The grid does not choose between them: they lie on top of each other unless all
    // but one are hidden.
    grid->addWidget(d->grpOmoteSyu, 0, 0, 2, 1);
    grid->addWidget(d->grpSoroe, 0, 0, 2, 1);
    grid->addWidget(spacing, 0, 1, 2, 1);
    grid->addWidget(d->cmbOmote, 0, 2);
    grid->addWidget(d->cmbMoji, 0, 2);
    // The names need several lines, so this field takes both rows and also covers the cell of
    // cmbYouto.
    grid->addWidget(d->memNagaki, 0, 2, 2, 1);
    // Called before the next line, which needs d->cmbYouto to place it under the inscription
    // field.
    buildOccasionChoice(panel);
    grid->addWidget(d->cmbYouto, 1, 2);
    auto *fontRow = new QHBoxLayout;
    fontRow->setSpacing(2);
    // The stretch of 1 gives spare width to the font name; the size box beside it keeps its own.
    // The colour box has the same role in the row below.
    fontRow->addWidget(d->fcmbFldFont, 1);
    fontRow->addWidget(d->cmbFontSize);
    auto *styleRow = new QHBoxLayout;
    styleRow->setSpacing(2);
    styleRow->addWidget(d->ccmbFontColor, 1);
    for (QToolButton *b : {d->ssbBold, d->ssbIta, d->ssbTate, d->ssbAllFont})
        styleRow->addWidget(b);
    grid->addLayout(fontRow, 0, 3);
    grid->addLayout(styleRow, 1, 3);
}

// Fills a row of fixed height from left to right: caption, property panel, card tools, offset
// arrows and fields, paper buttons, print button. The stretch at the end keeps them together at
// the left in a wide window.
void MainWindow::buildTopPanel()
{
    d->Panel1 = bevelled(this, u"Panel1"_s);
    d->Panel1->setFixedHeight(73);
    auto *row = new QHBoxLayout(d->Panel1);
    row->setContentsMargins(3, 2, 3, 2);
    row->setSpacing(3);

    d->lblFldName = named(new QLabel(d->Panel1), u"lblFldName"_s);
    d->lblFldName->setFixedSize(84, 48);
    d->lblFldName->setAlignment(Qt::AlignCenter);
    // A label paints the Window colour of its palette only with this switched on; otherwise the
    // white set below would not show.
    d->lblFldName->setAutoFillBackground(true);
    QPalette white = d->lblFldName->palette();
    white.setColor(QPalette::Window, Qt::white);
    d->lblFldName->setPalette(white);
    QFont labelFont = d->lblFldName->font();
    labelFont.setBold(true);
    labelFont.setPixelSize(16);
    d->lblFldName->setFont(labelFont);
    setHint(d->lblFldName, u"選択項目名|現在選択されている項目名です。"_s);
    // Along the caption's foot: how the selected text is set to keep within its room
    // (平体 80 %・41 pt), where it takes no room from the panel.
    d->lblFit = named(new QLabel(d->lblFldName), u"lblFit"_s);
    QFont fitFont = d->lblFit->font();
    fitFont.setPixelSize(10);
    d->lblFit->setFont(fitFont);
    d->lblFit->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    // lblFit is in no layout, so its place is set by hand. The fixed size above makes the caption
    // 84 by 48, so this label is 84 by 46 and its bottom-aligned text ends 2 pixels above the
    // foot. A new caption size carries over here only if it is set before this line.
    d->lblFit->setGeometry(0, 0, d->lblFldName->width(), d->lblFldName->height() - 2);
    setHint(d->lblFit, u"文字の詰め|項目に収まるよう文字を詰めた割合と、縮めた大きさです。"_s);
    // Under the names' caption, the customs of several givers.
    d->pnlNameCustoms = new QWidget(d->Panel1);
    auto *customs = new QHBoxLayout(d->pnlNameCustoms);
    customs->setContentsMargins(0, 0, 0, 0);
    customs->setSpacing(1);
    d->ssbOthers = speedButton(d->pnlNameCustoms, u"ssbOthers"_s, u"外一同"_s,
                               u"外一同|4名以上の連名を、代表者の名前と「外一同」にします。"_s);
    d->ssbCouple = speedButton(d->pnlNameCustoms, u"ssbCouple"_s, u"夫婦"_s,
                               u"夫婦連名|二人目の名前を、一人目の名（姓を除いたところ）の下にそろえます。"_s);
    for (QToolButton *button : {d->ssbOthers, d->ssbCouple}) {
        makeCompact(button);
        // Together the two buttons fill the caption's width: ssbOthers keeps its natural size and
        // ssbCouple takes what is left.
        customs->addWidget(button, button == d->ssbCouple ? 1 : 0);
    }
    d->pnlNameCustoms->setFixedWidth(d->lblFldName->width());
    // Hidden, it takes no room, and the stretches above and below centre the caption alone. Once
    // shown, caption and buttons are centred as one block.
    d->pnlNameCustoms->hide();
    auto *caption = new QVBoxLayout;
    caption->setSpacing(1);
    caption->addStretch();
    caption->addWidget(d->lblFldName);
    caption->addWidget(d->pnlNameCustoms);
    caption->addStretch();
    row->addLayout(caption);

    d->pnlFld = named(new QFrame(d->Panel1), u"pnlFld"_s);
    buildPropertyPanel(d->pnlFld);
    row->addWidget(d->pnlFld);

    // The mizuhiki kind above the centring and the two guide buttons.
    auto *cardTools = new QGridLayout;
    cardTools->setHorizontalSpacing(2);
    cardTools->setVerticalSpacing(2);
    d->cmbMizuhiki = named(new QComboBox(d->Panel1), u"cmbMizuhiki"_s);
    // The longest kinds need not widen the panel: the list shows them whole.
    d->cmbMizuhiki->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With this policy the width comes from six characters and not from the longest entry. The
    // loop at the end of this method makes that width the smallest allowed, so the policy also
    // keeps a long kind from becoming the lower limit.
    d->cmbMizuhiki->setMinimumContentsLength(6);
    // showDesignChange uses Design::mizuhikiKind as the index into this list. Sorting the entries
    // or putting one in front would make stored designs show a different kind.
    d->cmbMizuhiki->addItems(Mizuhiki::names());
    setHint(d->cmbMizuhiki, u"水引種類|印刷する水引を選択します。"_s);
    // The list spans the two columns over the centring and centre line buttons, which leaves the
    // third column for ssbTidy.
    cardTools->addWidget(d->cmbMizuhiki, 0, 0, 1, 2);

    d->Panel2 = bevelled(d->Panel1, u"Panel2"_s);
    auto *centre = new QVBoxLayout(d->Panel2);
    centre->setContentsMargins(1, 1, 1, 1);
    d->ssbFldCenter = speedButton(d->Panel2, u"ssbFldCenter"_s, u"中央"_s, u"中央セット|選択されている項目を中央に移動します。"_s);
    centre->addWidget(d->ssbFldCenter);
    // Beside the mizuhiki: the card laid out as a shop would, for its paper and cord.
    d->ssbTidy = speedButton(d->Panel1, u"ssbTidy"_s, u"整える"_s,
                             u"整える|表書きと名前を用紙に合わせた大きさにして、中央に配置します。"_s);
    cardTools->addWidget(d->ssbTidy, 0, 2);
    cardTools->addWidget(d->Panel2, 1, 0);
    d->ssbCenterLine = speedButton(d->Panel1, u"ssbCenterLine"_s, u"中央線"_s, u"中央線表示|中央線を表示します。"_s, true);
    d->ssbGridLine = speedButton(d->Panel1, u"ssbGridLine"_s, u"グリッド"_s, u"グリッド表示|グリッド線を表示します。"_s, true);
    cardTools->addWidget(d->ssbCenterLine, 1, 1);
    cardTools->addWidget(d->ssbGridLine, 1, 2);
    row->addLayout(cardTools);

    auto *offsets = new QGridLayout;
    offsets->setSpacing(1);
    // Makes a button with an arrow in place of a caption, so the hint alone names the direction in
    // words: 上 gives 印刷位置調整(上).
    auto arrow = [this](const QString &name, Qt::ArrowType type, const QString &direction) {
        auto *b = speedButton(d->Panel1, name, QString(),
                              u"印刷位置調整(%1)|全体の印刷位置を調整します。"_s.arg(direction));
        b->setArrowType(type);
        return b;
    };
    d->spbOfsetUp = arrow(u"spbOfsetUp"_s, Qt::UpArrow, u"上"_s);
    d->spbOfsetDown = arrow(u"spbOfsetDown"_s, Qt::DownArrow, u"下"_s);
    d->spbOfsetLeft = arrow(u"spbOfsetLeft"_s, Qt::LeftArrow, u"左"_s);
    d->spbOfsetRight = arrow(u"spbOfsetRight"_s, Qt::RightArrow, u"右"_s);
    // One handler tells the four apart by their tags.
    d->spbOfsetUp->setProperty("tag", 1);
    d->spbOfsetDown->setProperty("tag", 2);
    d->spbOfsetLeft->setProperty("tag", 3);
    d->spbOfsetRight->setProperty("tag", 4);
    // The four stand as a cross on a grid of three by three, each on the side it points to, with
    // the middle cell empty.
    offsets->addWidget(d->spbOfsetUp, 0, 1);
    offsets->addWidget(d->spbOfsetLeft, 1, 0);
    offsets->addWidget(d->spbOfsetRight, 1, 2);
    offsets->addWidget(d->spbOfsetDown, 2, 1);
    row->addLayout(offsets);

    auto *offsetFields = new QGridLayout;
    offsetFields->setVerticalSpacing(2);
    // Both fields share one range, 10 mm to either side of zero, and one width, so the rows line
    // up.
    auto offsetField = [this](const QString &name) {
        auto *edit = named(new NumberEdit(d->Panel1), name);
        edit->setRange(-10, 10);
        edit->setReadOnlyField(true);
        edit->setFixedWidth(46);
        return edit;
    };
    // Y is the distance from the top and X the one from the left, as the labels say. The vertical
    // one comes first, so the two are easily swapped when the rows are edited.
    d->nedtOfsetY = offsetField(u"nedtOfsetY"_s);
    d->nedtOfsetX = offsetField(u"nedtOfsetX"_s);
    offsetFields->addWidget(new QLabel(u"上から"_s, d->Panel1), 0, 0);
    offsetFields->addWidget(d->nedtOfsetY, 0, 1);
    offsetFields->addWidget(new QLabel(u"㎜"_s, d->Panel1), 0, 2);
    offsetFields->addWidget(new QLabel(u"左から"_s, d->Panel1), 1, 0);
    offsetFields->addWidget(d->nedtOfsetX, 1, 1);
    offsetFields->addWidget(new QLabel(u"㎜"_s, d->Panel1), 1, 2);
    row->addLayout(offsetFields);

    auto *paper = new QVBoxLayout;
    d->ssbPrint = speedButton(d->Panel1, u"ssbPrint"_s, u"プリンタ設定"_s,
                              u"プリンタ設定|用紙、印刷品質等を設定します。適応する用紙サイズがない場合は追加設定して下さい。"_s);
    d->ssbNewPaper = speedButton(d->Panel1, u"ssbNewPaper"_s, u"用紙追加"_s, u"用紙追加|新しい用紙サイズを追加設定します。"_s);
    paper->addWidget(d->ssbPrint);
    paper->addWidget(d->ssbNewPaper);
    row->addLayout(paper);

    d->bbtnPrint = named(new QToolButton(d->Panel1), u"bbtnPrint"_s);
    d->bbtnPrint->setText(u"印　刷"_s);
    setHint(d->bbtnPrint, u"印刷します。"_s);
    // The button sets off the menu's action and does no work of its own, so both ways of printing
    // run the same handler. actPrintClick must exist by now; with a null receiver the connection
    // would not be made.
    connect(d->bbtnPrint, &QToolButton::clicked, d->actPrintClick, &QAction::trigger);
    d->bbtnPrint->setIcon(printerIcon());
    d->bbtnPrint->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    d->bbtnPrint->setFixedHeight(60);
    row->addWidget(d->bbtnPrint);

    d->edtDummy = named(new QLineEdit(d->Panel1), u"edtDummy"_s);
    // With no width and no frame the field cannot be seen, yet unlike a hidden widget it can still
    // hold the keyboard focus.
    d->edtDummy->setFixedWidth(0);
    d->edtDummy->setFrame(false);
    row->addWidget(d->edtDummy);
    row->addStretch();

    // Nothing in the panel is made narrower than its caption or its text: at the window's
    // smallest width every control is still whole.
    for (QWidget *control : d->Panel1->findChildren<QWidget *>()) {
        if (qobject_cast<QAbstractButton *>(control) || qobject_cast<QLabel *>(control)
            || qobject_cast<QComboBox *>(control)) {
            QSizePolicy policy = control->sizePolicy();
            // Minimum makes the size hint the lower limit and still lets the control grow. Fixed,
            // the default of a QToolButton, already rules out shrinking and is kept, so those
            // buttons do not start to stretch.
            policy.setHorizontalPolicy(policy.horizontalPolicy() == QSizePolicy::Fixed ? QSizePolicy::Fixed
                                                                                       : QSizePolicy::Minimum);
            control->setSizePolicy(policy);
        }
    }

    clientLayout()->addWidget(d->Panel1);
}

// Makes the actions first, then the three menus that hold them: pmnuFld for text items,
// pmnuDispPar for pictures, pmnuAdd for adding. actSetBring is one action shown in two menus.
// Deleting has two actions, mnuDelFld and actDelFld, because the captions differ; both lead to
// deleteSelectedItem.
void MainWindow::buildPopupMenus()
{
    auto action = [this](const QString &name, const QString &caption) {
        auto *a = new QAction(caption, this);
        a->setObjectName(name);
        return a;
    };
    d->actFldProSet = action(u"actFldProSet"_s, QString());
    d->actDelFld = action(u"actDelFld"_s, u"画像削除"_s);
    d->actSetBring = action(u"actSetBring"_s, u"前面に移動"_s);
    d->actAddFld = action(u"actAddFld"_s, u"項目追加"_s);
    d->actAddPic = action(u"actAddPic"_s, u"画像追加"_s);
    d->actAddAwbS = action(u"actAddAwbS"_s, u"簡易鮑（小）"_s);
    d->actAddAwbM = action(u"actAddAwbM"_s, u"簡易鮑（中）"_s);
    d->accAddAwbL = action(u"accAddAwbL"_s, u"簡易鮑（大）"_s);
    d->popPar = action(u"popPar"_s, u"画像拡大率指定"_s);
    connect(d->actDelFld, &QAction::triggered, this, &MainWindow::deleteSelectedItem);
    connect(d->actSetBring, &QAction::triggered, this, &MainWindow::bringSelectedToFront);
    connect(d->actAddFld, &QAction::triggered, this, &MainWindow::addTextItem);

    d->pmnuFld = named(new QMenu(this), u"pmnuFld"_s);
    d->mnuDelFld = d->pmnuFld->addAction(u"項目削除"_s);
    d->mnuDelFld->setObjectName(u"mnuDelFld"_s);
    connect(d->mnuDelFld, &QAction::triggered, this, &MainWindow::deleteSelectedItem);
    d->pmnuFld->addSeparator();
    d->pmnuFld->addAction(d->actSetBring);
    d->pmnuFld->addSeparator();
    // Makes one checkable entry of the text item menu. The entries go in as they are made, so the
    // order of the three calls below is their order in the menu.
    const auto uprightAction = [this](const QString &name, const QString &caption, const QString &hint,
                                      UprightRun run) {
        QAction *toggle = d->pmnuFld->addAction(caption);
        toggle->setObjectName(name);
        toggle->setCheckable(true);
        setHint(toggle, hint);
        // triggered passes the new state of the mark and is not sent by setChecked, so a mark can
        // be set to match an item without changing it. run is captured by value, which lets one
        // handler serve all three entries.
        connect(toggle, &QAction::triggered, this, [this, run](bool on) { setUprightRun(run, on); });
        return toggle;
    };
    // The first two entries split numbers by length, as their hints say: the 20 in 20周年 falls
    // under Digits, the 100 in 100周年 under LongNumbers. Each has its own mark, so either can be on
    // without the other.
    d->actUprightDigits = uprightAction(u"actUprightDigits"_s, u"数字を縦中横にする"_s,
                                        u"縦書きで、1～2桁の半角数字を横に並べて1文字分に収めます（20周年、第3回）。"_s,
                                        UprightRun::Digits);
    d->actUprightLongNumbers = uprightAction(u"actUprightLongNumbers"_s, u"3桁以上の数字も縦中横にする"_s,
                                             u"縦書きで、3桁以上の半角数字も1文字分に詰めて収めます（100周年）。"_s,
                                             UprightRun::LongNumbers);
    d->actUprightCapitals = uprightAction(u"actUprightCapitals"_s, u"英大文字2～3字を縦中横にする"_s,
                                          u"縦書きで、2～3字の半角英大文字を横に並べて1文字分に収めます（JA、NHK）。"_s,
                                          UprightRun::Capitals);

    d->pmnuDispPar = named(new QMenu(this), u"pmnuDispPar"_s);
    d->pmnuDispPar->addAction(d->popPar);
    d->pmnuDispPar->addSeparator();
    d->pmnuDispPar->addAction(d->actDelFld);
    d->pmnuDispPar->addSeparator();
    d->pmnuDispPar->addAction(d->actSetBring);

    d->pmnuAdd = named(new QMenu(this), u"pmnuAdd"_s);
    d->pmnuAdd->addAction(d->actAddFld);
    d->pmnuAdd->addAction(d->actAddPic);
    d->pmnuAdd->addSeparator();
    d->pmnuAdd->addAction(d->actAddAwbS);
    d->pmnuAdd->addAction(d->actAddAwbM);
    d->pmnuAdd->addAction(d->accAddAwbL);
}

// Makes the card's frame and the two text items a card always has, the inscription and the names.
void MainWindow::buildCardFrame()
{
    d->FraSetDisp1 = new CardFrame(this);
    // These are plain callbacks, not signals: each holds one handler, and setting it again
    // replaces this one.
    d->FraSetDisp1->OnResize = [this] { centreCard(); };
    d->FraSetDisp1->OnCardMouseDown = [this](QMouseEvent *event) { cardPressed(event); };
    // The stretch of 1 gives the card all the height that the fixed top panel leaves.
    clientLayout()->addWidget(d->FraSetDisp1, 1);
    // Both items must exist before a design is loaded or started, because loadDesign and newDesign
    // end by selecting PaintBoxEL1. removeAddedItem knows the two by these pointers, so they have
    // to stay the same widgets as long as the window lives.
    d->PaintBoxEL1 = createTextItem(1);
    setHint(d->PaintBoxEL1, u"表書き"_s);
    d->PaintBoxEL2 = createTextItem(2);
    setHint(d->PaintBoxEL2, u"名前"_s);
    d->PaintBoxEL1->Tag = d->PaintBoxEL2->Tag = 1;  // never deleted
}
