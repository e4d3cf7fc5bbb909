// Building the main window's menu, top panel and card frame.
#include "mainwindow/TFrmMain.h"

#include "card/TFraSetDisp.h"
#include "card/TPaintBoxEL.h"
#include "platform/TColorComboBox.h"
#include "settings/NamedColors.h"
#include "platform/TFontNameComboBox.h"
#include "platform/PrinterIcon.h"
#include "platform/TNumberEdit.h"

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

// Creates the main window's menus, top panel, popup menus and card frame, and stores the widgets
// and actions in members that the window's other methods read. buildMenu has to run before
// buildTopPanel, because the print button there triggers the print action made with the menu.
// buildTopPanel calls buildPropertyPanel itself to fill the frame that shows the selected item's
// values. The top panel and the card frame go into the same client layout in the order of the
// calls. A few controls are connected while they are built, and the property fields get their
// connections later in connectPanel.
template<typename W> W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    // The pointer comes back with its own type, so creating, naming and storing a widget fit in
    // one expression.
    return widget;
}

// Makes a captioned button that stays pressed only when toggle is true; otherwise it is a plain
// push button and isChecked() stays false. The hint setter is called with its class name because
// this is a free function.
QToolButton *speedButton(QWidget *parent, const QString &name, const QString &caption, const QString &hint,
                         bool toggle = false)
{
    auto *button = named(new QToolButton(parent), name);
    button->setText(caption);
    button->setCheckable(toggle);
    button->setAutoRaise(false);
    TFrmOBase::setHint(button, hint);
    return button;
}

QFrame *bevelled(QWidget *parent, const QString &name)
{
    auto *frame = named(new QFrame(parent), name);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
}

} // namespace

// Several menu entries are second names for shared actions: Open1 and actLoadData, for example,
// point to one QAction. Disabling or retitling one changes the other, and its object name stays
// "actLoadData", so a search for "Open1" finds nothing.
void TFrmMain::buildMenu()
{
    mnuMain = named(new QMenuBar(this), u"mnuMain"_s);
    // The window is the parent of each action and deletes it, so a menu that shows an action does
    // not own it. Without a hint the action keeps Qt's default tooltip.
    auto action = [this](const QString &name, const QString &caption, const QString &hint = {}) {
        auto *a = new QAction(caption, this);
        a->setObjectName(name);
        if (!hint.isEmpty())
            setHint(a, hint);
        return a;
    };

    actLoadData = action(u"actLoadData"_s, u"開く(&O)"_s, u"保存したデータから編集情報を呼び出します。"_s);
    actSaveData = action(u"actSaveData"_s, u"保存(&S)"_s, u"現在の編集情報を保存します。"_s);
    actRireki = action(u"actRireki"_s, u"履歴"_s);
    actPrintClick = action(u"actPrintClick"_s, u"印刷(&P)"_s, u"印刷します。"_s);
    actHelpOpen = action(u"actHelpOpen"_s, u"ヘルプ(&O)"_s);
    actHelpOpen->setShortcut(QKeySequence(Qt::Key_F1));
    // Adding the action to the window as well ties F1 to the window itself, so the key does not
    // depend on the menu entry added below.
    addAction(actHelpOpen);

    File1 = named(mnuMain->addMenu(u"ﾌｧｲﾙ(&F)"_s), u"File1"_s);
    New1 = action(u"New1"_s, u"新規作成(&N)"_s, u"新規に作成します。現在の内容は破棄されます。"_s);
    File1->addAction(New1);
    Open1 = actLoadData;
    File1->addAction(Open1);
    Save1 = actSaveData;
    File1->addAction(Save1);
    File1->addSeparator();
    Rireki = actRireki;
    File1->addAction(Rireki);
    File1->addSeparator();
    Exit1 = action(u"Exit1"_s, u"終了(&X)"_s, u"終了します。"_s);
    File1->addAction(Exit1);
    // Exit is the only action connected in this method; the others are just created and placed.
    connect(Exit1, &QAction::triggered, this, &TFrmMain::Exit1Click);

    Setting = named(mnuMain->addMenu(u"設定(&S)"_s), u"Setting"_s);
    N6 = action(u"N6"_s, u"設定画面"_s);
    Setting->addAction(N6);
    // A separator is a QAction too. This one is kept in a member and named, unlike the other
    // separators, so it can be reached later.
    N3 = Setting->addSeparator();
    N3->setObjectName(u"N3"_s);
    Kanren = action(u"Kanren"_s, u"関連付け"_s);
    Setting->addAction(Kanren);

    P1 = named(mnuMain->addMenu(u"印刷(&P)"_s), u"P1"_s);
    Print1 = actPrintClick;
    P1->addAction(Print1);

    Help1 = named(mnuMain->addMenu(u"ヘルプ(&H)"_s), u"Help1"_s);
    Help2 = actHelpOpen;
    Help1->addAction(Help2);
    Help1->addSeparator();
    About1 = action(u"About1"_s, u"バージョン情報(&A)"_s, u"バージョン情報を表示します。"_s);
    Help1->addAction(About1);

    // The window must already have a layout here, since layout() is used without a check. The
    // layout then keeps the bar above its contents.
    layout()->setMenuBar(mnuMain);
}

// Fills the panel with a grid of four columns: kind or alignment, line spacing, text, and font.
// Controls for different items share cells, and ShowItemProperties decides which of them are
// visible. The panel must not have a layout yet.
void TFrmMain::buildPropertyPanel(QFrame *panel)
{
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(2, 0, 2, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);

    grpOmoteSyu = named(new QFrame(panel), u"grpOmoteSyu"_s);
    setHint(grpOmoteSyu, u"表書き種類|表書き種類を選択して下さい。"_s);
    // The radio buttons stand one above the other: the panel is short, and a row of them
    // would not leave the font controls their width at 1024 pixels.
    auto *kinds = new QVBoxLayout(grpOmoteSyu);
    kinds->setContentsMargins(0, 0, 0, 0);
    kinds->setSpacing(1);
    auto *kindGroup = new QButtonGroup(grpOmoteSyu);
    const QString kindNames[3] = {u"慶事"_s, u"仏事"_s, u"その他"_s};
    // Addresses of the member pointers, so that the loop can fill the members themselves. With i =
    // 0 it creates rbOmoteSyu1, named "rbOmoteSyu1", with tag 0 and group id 0; with i = 2 it
    // creates rbOmoteSyu3 with tag 2.
    QRadioButton **kindButtons[3] = {&rbOmoteSyu1, &rbOmoteSyu2, &rbOmoteSyu3};
    for (int i = 0; i < 3; ++i) {
        *kindButtons[i] = named(new QRadioButton(kindNames[i], grpOmoteSyu), u"rbOmoteSyu%1"_s.arg(i + 1));
        (*kindButtons[i])->setProperty("tag", i);
        kindGroup->addButton(*kindButtons[i], i);
        kinds->addWidget(*kindButtons[i]);
        // The lambda needs its own copy of the pointer, because kindButtons is a local array that
        // is gone by the time a button is clicked.
        QRadioButton *button = *kindButtons[i];
        connect(button, &QRadioButton::clicked, this, [this, button] { rbOmoteSyu1Click(button); });
    }
    // setChecked does not emit clicked, so choosing the start value does not run rbOmoteSyu1Click.
    rbOmoteSyu1->setChecked(true);

    grpSoroe = named(new QFrame(panel), u"grpSoroe"_s);
    setHint(grpSoroe, u"連名文字揃え|連名がある場合の文字揃えを選択して下さい。"_s);
    auto *aligns = new QVBoxLayout(grpSoroe);
    aligns->setContentsMargins(0, 0, 0, 0);
    aligns->setSpacing(1);
    auto *alignGroup = new QButtonGroup(grpSoroe);
    rbSoroe2 = named(new QRadioButton(u"上揃え"_s, grpSoroe), u"rbSoroe2"_s);
    rbSoroe1 = named(new QRadioButton(u"均等揃え"_s, grpSoroe), u"rbSoroe1"_s);
    rbSoroe3 = named(new QRadioButton(u"下揃え"_s, grpSoroe), u"rbSoroe3"_s);
    // The order here is the order on screen, top to bottom, and differs from the member numbers.
    // ShowItemProperties and ApplyPanelToItem pair rbSoroe1 with Center, rbSoroe2 with Left and
    // rbSoroe3 with Right, so renumbering the members would change the meaning.
    for (QRadioButton *b : {rbSoroe2, rbSoroe1, rbSoroe3}) {
        alignGroup->addButton(b);
        aligns->addWidget(b);
    }
    rbSoroe1->setChecked(true);

    // 行間 above its field.
    auto *spacing = new QWidget(panel);
    auto *spacingColumn = new QGridLayout(spacing);
    spacingColumn->setContentsMargins(0, 0, 0, 0);
    spacingColumn->setHorizontalSpacing(2);
    spacingColumn->setVerticalSpacing(2);
    lblGyokan = named(new QLabel(u"行間"_s, spacing), u"lblGyokan"_s);
    // The field, its label and its unit share one parent made just for them. ShowItemProperties
    // hides all three through nedtGSpace->parentWidget(), so moving the field directly into the
    // panel would make that call hide the whole panel.
    nedtGSpace = named(new TNumberEdit(spacing), u"nedtGSpace"_s);
    // The value is in millimetres. nameSpacingPixels rounds it to whole tenths, so the starting 5
    // becomes 50 tenths before it is turned into pixels.
    nedtGSpace->setRange(0, 99.9);
    nedtGSpace->setValue(5);
    spacingColumn->addWidget(lblGyokan, 0, 0, 1, 2);
    spacingColumn->addWidget(nedtGSpace, 1, 0);
    spacingColumn->addWidget(new QLabel(u"㎜"_s, spacing), 1, 1);

    cmbOmote = named(new QComboBox(panel), u"cmbOmote"_s);
    cmbOmote->setEditable(true);
    cmbOmote->setInsertPolicy(QComboBox::NoInsert);  // the lists change only from their files
    cmbOmote->setMinimumWidth(140);
    setHint(cmbOmote, u"表書き|表書きの文字を選択、または入力して下さい。"_s);
    memNagaki = named(new QPlainTextEdit(panel), u"memNagaki"_s);
    // Without wrapping, a line on screen is exactly a line the user typed, which matters because
    // the text is later split into lines for the names.
    memNagaki->setLineWrapMode(QPlainTextEdit::NoWrap);
    memNagaki->setFixedWidth(108);
    setHint(memNagaki, u"名前|名前を入力して下さい。"_s);
    cmbMoji = named(new QComboBox(panel), u"cmbMoji"_s);
    cmbMoji->setEditable(true);
    cmbMoji->setInsertPolicy(QComboBox::NoInsert);
    // Making the box editable installs a completer that can fill in the rest of a word while the
    // user types, and each text change is applied to the item at once. It has to be removed after
    // setEditable(true), since that call creates it. cmbOmote keeps its completer.
    cmbMoji->setCompleter(nullptr);
    cmbMoji->setMinimumWidth(140);
    setHint(cmbMoji, u"項目文字|項目の文字を選択、または入力して下さい。"_s);

    fcmbFldFont = named(new TFontNameComboBox(panel), u"fcmbFldFont"_s);
    // Long family names must not widen the panel; the list itself shows them whole.
    fcmbFldFont->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    fcmbFldFont->setMinimumContentsLength(9);
    // The width comes from the entries present now, plus 24 pixels, so fonts added to the list
    // later are not taken into account.
    fcmbFldFont->view()->setMinimumWidth(fcmbFldFont->view()->sizeHintForColumn(0) + 24);
    setHint(fcmbFldFont, u"フォント|文字のフォントを選択してください。"_s);
    cmbFontSize = named(new QComboBox(panel), u"cmbFontSize"_s);
    // ShowItemProperties finds a size by comparing text and ApplyPanelToItem converts the text
    // back with toInt, so each entry must stay a plain whole number without a unit.
    for (int size : {6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 40, 48, 52, 56, 64, 72, 80, 88,
                     96, 104, 112, 120, 128, 136, 142, 150, 158, 166, 174, 182, 190})
        cmbFontSize->addItem(QString::number(size));
    setHint(cmbFontSize, u"フォントサイズ|使用するフォントサイズを選択します。"_s);
    ccmbFontColor = named(new TColorComboBox(panel), u"ccmbFontColor"_s);
    for (const NamedColor &color : NamedColors::fontColors())
        ccmbFontColor->addColor(color.name, color.color);
    setHint(ccmbFontColor, u"文字色|文字色を選択してください。"_s);

    ssbBold = speedButton(panel, u"ssbBold"_s, u"B"_s, u"太字|太字にする場合押してください。"_s, true);
    // font() gives a copy, so it is changed and then set again. The italic button below does the
    // same.
    QFont bold = ssbBold->font();
    bold.setBold(true);
    ssbBold->setFont(bold);
    ssbIta = speedButton(panel, u"ssbIta"_s, u"I"_s, u"斜体|斜体にする場合押してください。"_s, true);
    QFont italic = ssbIta->font();
    italic.setItalic(true);
    ssbIta->setFont(italic);
    ssbTate = speedButton(panel, u"ssbTate"_s, u"縦"_s, u"縦書|縦書きにする場合押してください。"_s, true);
    // Not a toggle, unlike the three style buttons before it: a click performs one action and
    // leaves no state behind.
    ssbAllFont = speedButton(panel, u"ssbAllFont"_s, u"全"_s,
                             u"全フォント設定|全てのフォントを現在選択されているフォントに設定します。"_s);

    // Controls that share a cell must never be visible together. The inscription uses grpOmoteSyu
    // and cmbOmote, the names use grpSoroe, the spacing field and memNagaki, and an extra item
    // uses cmbMoji alone. A new control in one of these cells needs its own setVisible line in
    // ShowItemProperties.
    grid->addWidget(grpOmoteSyu, 0, 0, 2, 1);
    grid->addWidget(grpSoroe, 0, 0, 2, 1);
    grid->addWidget(spacing, 0, 1, 2, 1);
    grid->addWidget(cmbOmote, 0, 2);
    grid->addWidget(cmbMoji, 0, 2);
    grid->addWidget(memNagaki, 0, 2, 2, 1);
    auto *fontRow = new QHBoxLayout;
    fontRow->setSpacing(2);
    // The stretch of 1 gives spare width to the font name, while the size box beside it keeps the
    // width it asks for. The colour box gets the same treatment in the row below.
    fontRow->addWidget(fcmbFldFont, 1);
    fontRow->addWidget(cmbFontSize);
    auto *styleRow = new QHBoxLayout;
    styleRow->setSpacing(2);
    styleRow->addWidget(ccmbFontColor, 1);
    for (QToolButton *b : {ssbBold, ssbIta, ssbTate, ssbAllFont})
        styleRow->addWidget(b);
    grid->addLayout(fontRow, 0, 3);
    grid->addLayout(styleRow, 1, 3);
}

// Places the groups from left to right in one row: item name, properties, card tools, print
// offsets, paper buttons and print button. The size policies are adjusted last, when all the
// controls exist.
void TFrmMain::buildTopPanel()
{
    Panel1 = bevelled(this, u"Panel1"_s);
    Panel1->setFixedHeight(73);
    auto *row = new QHBoxLayout(Panel1);
    row->setContentsMargins(3, 2, 3, 2);
    row->setSpacing(3);

    lblFldName = named(new QLabel(Panel1), u"lblFldName"_s);
    // A fixed size keeps the rest of the row in place when the caption changes from one item to
    // another.
    lblFldName->setFixedSize(84, 48);
    lblFldName->setAlignment(Qt::AlignCenter);
    // Without this the label would let the panel show through, and the white Window colour set
    // below would have no effect.
    lblFldName->setAutoFillBackground(true);
    QPalette white = lblFldName->palette();
    white.setColor(QPalette::Window, Qt::white);
    lblFldName->setPalette(white);
    QFont labelFont = lblFldName->font();
    labelFont.setBold(true);
    labelFont.setPixelSize(16);
    lblFldName->setFont(labelFont);
    setHint(lblFldName, u"選択項目名|現在選択されている項目名です。"_s);
    row->addWidget(lblFldName);

    pnlFld = named(new QFrame(Panel1), u"pnlFld"_s);
    buildPropertyPanel(pnlFld);
    row->addWidget(pnlFld);

    // The mizuhiki kind above the centring and the two guide buttons.
    auto *cardTools = new QGridLayout;
    cardTools->setHorizontalSpacing(2);
    cardTools->setVerticalSpacing(2);
    cmbMizuhiki = named(new QComboBox(Panel1), u"cmbMizuhiki"_s);
    // A box that is not editable selects its first entry when it is filled, so it starts at index
    // 0, no mizuhiki.
    cmbMizuhiki->addItems({u"水引なし"_s, u"蝶結び"_s, u"蝶結び（鮑あり）"_s, u"結びきり（紅白）"_s,
                           u"結びきり（紅白鮑あり）"_s, u"結びきり（黒白）"_s, u"結びきり（紫黄）"_s, u"赤棒"_s});
    setHint(cmbMizuhiki, u"水引種類|印刷する水引を選択します。"_s);
    cardTools->addWidget(cmbMizuhiki, 0, 0, 1, 3);

    Panel2 = bevelled(Panel1, u"Panel2"_s);
    auto *centre = new QVBoxLayout(Panel2);
    centre->setContentsMargins(1, 1, 1, 1);
    ssbFldCenter = speedButton(Panel2, u"ssbFldCenter"_s, u"中央"_s, u"中央セット|選択されている項目を中央に移動します。"_s);
    centre->addWidget(ssbFldCenter);
    cardTools->addWidget(Panel2, 1, 0);
    ssbCenterLine = speedButton(Panel1, u"ssbCenterLine"_s, u"中央線"_s, u"中央線表示|中央線を表示します。"_s, true);
    ssbGridLine = speedButton(Panel1, u"ssbGridLine"_s, u"グリッド"_s, u"グリッド表示|グリッド線を表示します。"_s, true);
    cardTools->addWidget(ssbCenterLine, 1, 1);
    cardTools->addWidget(ssbGridLine, 1, 2);
    row->addLayout(cardTools);

    auto *offsets = new QGridLayout;
    offsets->setSpacing(1);
    auto arrow = [this](const QString &name, Qt::ArrowType type, const QString &direction) {
        // The caption is empty because the arrow drawn by the button replaces it. Only the
        // direction differs in the hint, where it takes the place of %1.
        auto *b = speedButton(Panel1, name, QString(),
                              u"印刷位置調整(%1)|全体の印刷位置を調整します。"_s.arg(direction));
        b->setArrowType(type);
        return b;
    };
    spbOfsetUp = arrow(u"spbOfsetUp"_s, Qt::UpArrow, u"上"_s);
    spbOfsetDown = arrow(u"spbOfsetDown"_s, Qt::DownArrow, u"下"_s);
    spbOfsetLeft = arrow(u"spbOfsetLeft"_s, Qt::LeftArrow, u"左"_s);
    spbOfsetRight = arrow(u"spbOfsetRight"_s, Qt::RightArrow, u"右"_s);
    // One handler tells the four apart by their tags.
    spbOfsetUp->setProperty("tag", 1);
    spbOfsetDown->setProperty("tag", 2);
    spbOfsetLeft->setProperty("tag", 3);
    spbOfsetRight->setProperty("tag", 4);
    // The four buttons form a cross in a three by three grid, with the middle and the corners left
    // empty.
    offsets->addWidget(spbOfsetUp, 0, 1);
    offsets->addWidget(spbOfsetLeft, 1, 0);
    offsets->addWidget(spbOfsetRight, 1, 2);
    offsets->addWidget(spbOfsetDown, 2, 1);
    row->addLayout(offsets);

    auto *offsetFields = new QGridLayout;
    offsetFields->setVerticalSpacing(2);
    // Both offsets are in millimetres and may be negative, down to -10, which moves the print
    // towards the top or left edge. A new field starts at 0.
    auto offsetField = [this](const QString &name) {
        auto *edit = named(new TNumberEdit(Panel1), name);
        edit->setRange(-10, 10);
        edit->setReadOnlyField(true);
        edit->setFixedWidth(46);
        return edit;
    };
    nedtOfsetY = offsetField(u"nedtOfsetY"_s);
    nedtOfsetX = offsetField(u"nedtOfsetX"_s);
    offsetFields->addWidget(new QLabel(u"上から"_s, Panel1), 0, 0);
    offsetFields->addWidget(nedtOfsetY, 0, 1);
    offsetFields->addWidget(new QLabel(u"㎜"_s, Panel1), 0, 2);
    offsetFields->addWidget(new QLabel(u"左から"_s, Panel1), 1, 0);
    offsetFields->addWidget(nedtOfsetX, 1, 1);
    offsetFields->addWidget(new QLabel(u"㎜"_s, Panel1), 1, 2);
    row->addLayout(offsetFields);

    auto *paper = new QVBoxLayout;
    ssbPrint = speedButton(Panel1, u"ssbPrint"_s, u"プリンタ設定"_s,
                           u"プリンタ設定|用紙、印刷品質等を設定します。適応する用紙サイズがない場合は追加設定して下さい。"_s);
    ssbNewPaper = speedButton(Panel1, u"ssbNewPaper"_s, u"用紙追加"_s, u"用紙追加|新しい用紙サイズを追加設定します。"_s);
    paper->addWidget(ssbPrint);
    paper->addWidget(ssbNewPaper);
    row->addLayout(paper);

    bbtnPrint = named(new QToolButton(Panel1), u"bbtnPrint"_s);
    bbtnPrint->setText(u"印　刷"_s);
    setHint(bbtnPrint, u"印刷します。"_s);
    // The button triggers the same action as the menu entry, so printing has one path. While the
    // action is disabled, trigger() does nothing even though the button still looks usable. The
    // action must exist by now, or the connection fails.
    connect(bbtnPrint, &QToolButton::clicked, actPrintClick, &QAction::trigger);
    bbtnPrint->setIcon(printerIcon());
    bbtnPrint->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bbtnPrint->setFixedHeight(60);
    row->addWidget(bbtnPrint);

    // A line edit without width that serves as a place for the keyboard focus: ShowItemProperties
    // moves the focus here after filling the panel. It must not be hidden instead, because a
    // hidden widget cannot take the focus.
    edtDummy = named(new QLineEdit(Panel1), u"edtDummy"_s);
    edtDummy->setFixedWidth(0);
    edtDummy->setFrame(false);
    row->addWidget(edtDummy);
    row->addStretch();

    // Nothing in the panel is made narrower than its caption or its text: at the window's
    // smallest width every control is still whole.
    for (QWidget *control : Panel1->findChildren<QWidget *>()) {
        // findChildren also looks inside nested frames, so the property panel's controls are
        // included. Controls added to the panel after this loop would keep their default policy
        // and could be squeezed. Text and number fields are left as they are.
        if (qobject_cast<QAbstractButton *>(control) || qobject_cast<QLabel *>(control)
            || qobject_cast<QComboBox *>(control)) {
            QSizePolicy policy = control->sizePolicy();
            // Minimum makes the size hint the smallest width but still allows growth. The font box
            // stays small all the same, because its hint is based on nine characters and not on
            // the longest family name.
            policy.setHorizontalPolicy(policy.horizontalPolicy() == QSizePolicy::Fixed ? QSizePolicy::Fixed
                                                                                       : QSizePolicy::Minimum);
            control->setSizePolicy(policy);
        }
    }

    clientLayout()->addWidget(Panel1);
}

// Makes three context menus from shared actions: one for a text item, one for a picture and one
// for adding items. It has to run before connectPanel, which connects actFldProSet.
void TFrmMain::buildPopupMenus()
{
    auto action = [this](const QString &name, const QString &caption) {
        auto *a = new QAction(caption, this);
        a->setObjectName(name);
        return a;
    };
    // This action has no caption and appears in none of these menus. Triggering it applies the
    // property panel to the selected item, through the connection made in connectPanel.
    actFldProSet = action(u"actFldProSet"_s, QString());
    actDelFld = action(u"actDelFld"_s, u"画像削除"_s);
    actSetBring = action(u"actSetBring"_s, u"前面に移動"_s);
    actAddFld = action(u"actAddFld"_s, u"項目追加"_s);
    actAddPic = action(u"actAddPic"_s, u"画像追加"_s);
    actAddAwbS = action(u"actAddAwbS"_s, u"簡易鮑（小）"_s);
    actAddAwbM = action(u"actAddAwbM"_s, u"簡易鮑（中）"_s);
    accAddAwbL = action(u"accAddAwbL"_s, u"簡易鮑（大）"_s);
    popPar = action(u"popPar"_s, u"画像拡大率指定"_s);
    connect(actDelFld, &QAction::triggered, this, &TFrmMain::actDelFldExecute);
    connect(actSetBring, &QAction::triggered, this, &TFrmMain::actSetBringExecute);
    connect(actAddFld, &QAction::triggered, this, &TFrmMain::actAddFldExecute);

    pmnuFld = named(new QMenu(this), u"pmnuFld"_s);
    // The text item's menu has its own delete action because its caption says item where actDelFld
    // says picture. Both run actDelFldExecute.
    mnuDelFld = pmnuFld->addAction(u"項目削除"_s);
    mnuDelFld->setObjectName(u"mnuDelFld"_s);
    connect(mnuDelFld, &QAction::triggered, this, &TFrmMain::actDelFldExecute);
    pmnuFld->addSeparator();
    pmnuFld->addAction(actSetBring);

    pmnuDispPar = named(new QMenu(this), u"pmnuDispPar"_s);
    pmnuDispPar->addAction(popPar);
    pmnuDispPar->addSeparator();
    pmnuDispPar->addAction(actDelFld);
    pmnuDispPar->addSeparator();
    pmnuDispPar->addAction(actSetBring);

    pmnuAdd = named(new QMenu(this), u"pmnuAdd"_s);
    pmnuAdd->addAction(actAddFld);
    pmnuAdd->addAction(actAddPic);
    pmnuAdd->addSeparator();
    pmnuAdd->addAction(actAddAwbS);
    pmnuAdd->addAction(actAddAwbM);
    pmnuAdd->addAction(accAddAwbL);
}

// Creates the card area and the two text items made at startup, number 1 for the inscription and
// number 2 for the names. PaintBoxEL2 matters beyond this method: contentOf recognises the names
// item by comparing with that pointer.
void TFrmMain::buildCardFrame()
{
    FraSetDisp1 = new TFraSetDisp(this);
    FraSetDisp1->OnResize = [this] { CenterCard(); };
    FraSetDisp1->OnCardMouseDown = [this](QMouseEvent *event) { FraSetDisp1imgCardMouseDown(event); };
    // With a stretch of 1 the card area takes the space that the top panel, fixed at 73 pixels
    // high, leaves over.
    clientLayout()->addWidget(FraSetDisp1, 1);
    PaintBoxEL1 = createTextItem(1);
    setHint(PaintBoxEL1, u"表書き"_s);
    PaintBoxEL2 = createTextItem(2);
    setHint(PaintBoxEL2, u"名前"_s);
}
