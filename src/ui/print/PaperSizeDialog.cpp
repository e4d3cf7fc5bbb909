/*
 * Lets the user name and size a paper to register, or pick a listed one to delete. The dialog does
 * neither itself: after its checks and a confirmation it leaves the request in its fields and
 * accepts. FintTran tells the two requests apart, 0 for registering and 1 for deleting, and sizes
 * are left in tenths of a millimetre. The presets come from setCatalogue and only fill in the
 * entry fields, while the list for deletion is read from FplPrinter at each showing, so that
 * pointer has to be set before then.
 */
#include "ui/print/PaperSizeDialog.h"

#include "ui/platform/MessageBoxes.h"
#include "ui/platform/Named.h"
#include "ui/platform/NumberEdit.h"
#include "core/base/PaperLimits.h"
#include "ui/print/CurrentPrinter.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The smallest sheet worth registering, in millimetres.
constexpr double MinimumSideMm = 30.0;

// Without leading and trailing spaces (full-width ones too) and control characters.
QString trimmed(const QString &text)
{
    const auto blank = [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; };
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && blank(text.at(first)))
        ++first;
    // Stopping at first keeps a text made only of blanks from being read past its start; it comes
    // out empty.
    while (last > first && blank(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

// Cuts off and does not round: 210.57 mm gives 2105.
int tenths(double millimetres) { return int(std::trunc(millimetres * 10)); }

} // namespace

PaperSizeDialog::PaperSizeDialog(QWidget *parent)
    : WindowBase(parent)
{
    setObjectName(u"FrmUserSize"_s);
    setWindowTitle(u"用紙設定"_s);
    setFixedSize(474, 408);

    Panel5 = named(new QLabel(u"用紙設定"_s, this), u"Panel5"_s);
    Panel5->setAlignment(Qt::AlignCenter);
    Panel5->setFixedHeight(32);
    // A label does not paint its own background by default, so the navy Window colour set below
    // would not show without this.
    Panel5->setAutoFillBackground(true);
    QPalette title = Panel5->palette();
    title.setColor(QPalette::Window, QColor(0, 0, 128));
    title.setColor(QPalette::WindowText, Qt::white);
    Panel5->setPalette(title);
    QFont titleFont = Panel5->font();
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    Panel5->setFont(titleFont);

    lblPaperPreset = named(new QLabel(u"定形の大きさ"_s, this), u"lblPaperPreset"_s);
    cmbPaperPreset = named(new QComboBox(this), u"cmbPaperPreset"_s);
    // A long name a shop added must not widen the fixed-size dialog.
    cmbPaperPreset->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbPaperPreset->setMinimumContentsLength(16);
    setHint(cmbPaperPreset, u"選んだ大きさを用紙名・用紙幅・用紙高さに入れます。"_s);
    // Needs the combo box made above. Until a catalogue is given, the list holds just the inviting
    // first item.
    setCatalogue({});
    Label2 = named(new QLabel(u"登録用紙名(登録する用紙名を入力し登録ボタンを押して下さい。)"_s, this), u"Label2"_s);
    edtPaperName = named(new QLineEdit(this), u"edtPaperName"_s);
    Label1 = named(new QLabel(u"用紙サイズ"_s, this), u"Label1"_s);
    Label3 = named(new QLabel(u"用紙幅"_s, this), u"Label3"_s);
    nedtPaperW = named(new NumberEdit(this), u"nedtPaperW"_s);
    nedtPaperW->setMinimum(0);
    Label5 = named(new QLabel(u"mm"_s, this), u"Label5"_s);
    Label4 = named(new QLabel(u"用紙高さ"_s, this), u"Label4"_s);
    nedtPaperH = named(new NumberEdit(this), u"nedtPaperH"_s);
    Label6 = named(new QLabel(u"mm"_s, this), u"Label6"_s);
    for (NumberEdit *edit : {nedtPaperW, nedtPaperH})
        edit->setFixedWidth(90);
    Label7 = named(new QLabel(u"削除用紙名(削除する用紙を選択し削除ボタンを押して下さい。)"_s, this), u"Label7"_s);
    cmbPaperName = named(new QComboBox(this), u"cmbPaperName"_s);
    setHint(cmbPaperName, u"削除する用紙を選択します。"_s);

    bbtnUpdate = named(new QPushButton(u"登録"_s, this), u"bbtnUpdate"_s);
    setHint(bbtnUpdate, u"更新します。"_s);
    BitBtn1 = named(new QPushButton(u"削除"_s, this), u"BitBtn1"_s);
    setHint(BitBtn1, u"削除します。"_s);
    bbtnCancel = named(new QPushButton(u"キャンセル"_s, this), u"bbtnCancel"_s);
    setHint(bbtnCancel, u"キャンセルします。"_s);
    for (QPushButton *button : {bbtnUpdate, BitBtn1, bbtnCancel}) {
        // Buttons in a QDialog are auto-default, so a focused delete or cancel button would take
        // the Enter key. With that off, Enter stays with bbtnUpdate, the default set below.
        button->setAutoDefault(false);
        button->setFixedSize(96, 28);
    }
    bbtnUpdate->setDefault(true);

    auto *preset = new QHBoxLayout;
    preset->addWidget(lblPaperPreset);
    preset->addWidget(cmbPaperPreset, 1);

    auto *size = new QHBoxLayout;
    size->addWidget(Label3);
    size->addWidget(nedtPaperW);
    size->addWidget(Label5);
    size->addSpacing(24);
    size->addWidget(Label4);
    size->addWidget(nedtPaperH);
    size->addWidget(Label6);
    size->addStretch();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbtnUpdate);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(bbtnCancel);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 12);
    body->setSpacing(6);
    body->addLayout(preset);
    body->addSpacing(4);
    body->addWidget(Label2);
    body->addWidget(edtPaperName);
    body->addSpacing(8);
    body->addWidget(Label1);
    body->addLayout(size);
    body->addSpacing(24);
    body->addWidget(Label7);
    body->addWidget(cmbPaperName);
    body->addStretch();
    body->addLayout(buttons);

    clientLayout()->addWidget(Panel5);
    clientLayout()->addLayout(body, 1);

    // activated comes only from the user's choice, so refilling the list in code leaves the typed
    // values alone; choosing the same item again fills the fields once more.
    connect(cmbPaperPreset, &QComboBox::activated, this, &PaperSizeDialog::cmbPaperPresetActivated);
    connect(bbtnUpdate, &QPushButton::clicked, this, &PaperSizeDialog::bbtnUpdateClick);
    connect(BitBtn1, &QPushButton::clicked, this, &PaperSizeDialog::BitBtn1Click);
    // Cancelling goes straight to reject and leaves the result fields untouched.
    connect(bbtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void PaperSizeDialog::setCatalogue(const PaperSizeTable &catalogue)
{
    // Kept in the order of the items: with the invitation at 0, item n stands for m_presets.at(n -
    // 1). The list and the combo box must be refilled together.
    m_presets = catalogue.sizes();
    cmbPaperPreset->clear();
    cmbPaperPreset->addItem(u"（大きさを選ぶ）"_s);
    for (const PaperSizeTable::Size &size : m_presets) {
        // The three texts go in with one arg call, so a paper name that itself contains "%2" is
        // not filled in again.
        cmbPaperPreset->addItem(u"%1（%2 × %3 mm）"_s.arg(size.name, PaperSizeTable::millimetres(size.widthTenths),
                                                        PaperSizeTable::millimetres(size.heightTenths)));
    }
}

void PaperSizeDialog::cmbPaperPresetActivated(int index)
{
    // The first item only invites a choice: what the user typed stays.
    if (index < 1 || index > m_presets.size())
        return;
    // Item 3 is the preset at 2, as the invitation takes item 0.
    const PaperSizeTable::Size &size = m_presets.at(index - 1);
    edtPaperName->setText(size.name);
    // The table holds tenths and the field shows millimetres: 2100 becomes 210.0.
    nedtPaperW->setValue(size.widthTenths / 10.0);
    nedtPaperH->setValue(size.heightTenths / 10.0);
}

void PaperSizeDialog::showEvent(QShowEvent *event)
{
    WindowBase::showEvent(event);
    // Runs at every show event, not just the first, so the list for deletion is read again each
    // time.
    firstShown();
}

void PaperSizeDialog::firstShown()
{
    setPanelText(TextPanel, u"用紙設定"_s);
    // Without clearing, a second showing would list each paper twice.
    cmbPaperName->clear();
    cmbPaperName->setEditable(false);
    const QStringList papers = FplPrinter ? FplPrinter->PaperList() : QStringList();
    // Adds the papers last to first. The test comes before the decrement, so 3 papers are taken at
    // 2, 1 and 0, and an empty list adds none.
    for (qsizetype i = papers.size(); i-- > 0;)
        cmbPaperName->addItem(papers.at(i));
    // The first item stays chosen when there is no printer or its current paper is not in the
    // list.
    cmbPaperName->setCurrentIndex(0);
    const int current = FplPrinter ? cmbPaperName->findText(FplPrinter->PaperName()) : -1;
    if (current >= 0)
        cmbPaperName->setCurrentIndex(current);
}

void PaperSizeDialog::bbtnUpdateClick()
{
    // Shows the message, then puts the focus on the field to correct. It returns nothing, so
    // "return refuse(...)" both reports and leaves the handler with the dialog still open.
    const auto refuse = [this](const QString &text, QWidget *focus) {
        MessageBoxes::show(this, {u"情報"_s, text, QMessageBox::Warning, QMessageBox::Ok});
        focus->setFocus();
    };
    // Takes over digits still being typed, so that the checks below see what the fields show.
    nedtPaperW->interpretText();
    nedtPaperH->interpretText();
    // A name made only of spaces, full-width ones included, counts as missing.
    if (trimmed(edtPaperName->text()).isEmpty())
        return refuse(u"用紙名が入力されていません。"_s, edtPaperName);
    // Written as "not at least" so that a value that is not a number is refused too; 29.9 is
    // refused and 30 passes.
    if (!(nedtPaperW->value() >= MinimumSideMm))
        return refuse(u"用紙幅が小さすぎます。"_s, nedtPaperW);
    if (!(nedtPaperH->value() >= MinimumSideMm))
        return refuse(u"用紙高さが小さすぎます。"_s, nedtPaperH);
    // The limit is checked on the same cut-off tenths that are stored below, so a fraction under a
    // tenth of a millimetre above it still passes.
    if (tenths(nedtPaperW->value()) > PaperLimits::MaximumSideTenths)
        return refuse(u"用紙幅が大きすぎます。"_s, nedtPaperW);
    if (tenths(nedtPaperH->value()) > PaperLimits::MaximumSideTenths)
        return refuse(u"用紙高さが大きすぎます。"_s, nedtPaperH);
    // Nothing has been stored yet, so declining leaves the dialog open with the input as typed.
    if (!MessageBoxes::confirm(this, u"登録します。\n\rよろしいですか？"_s))
        return;
    // Stored in tenths: 182.5 mm becomes 1825. All result fields are set before accept() ends the
    // dialog.
    FintPaperWidth = tenths(nedtPaperW->value());
    FintPaperHeight = tenths(nedtPaperH->value());
    FintTran = 0;
    FblnSetFlg = true;
    FstrPaperName = edtPaperName->text();
    accept();
}

void PaperSizeDialog::BitBtn1Click()
{
    if (!MessageBoxes::confirm(this, u"削除します。\n\rよろしいですか？"_s))
        return;
    // A deletion is known by its name alone; the width and height fields are not set here and say
    // nothing about the chosen paper.
    FintTran = 1;
    FblnSetFlg = true;
    FstrPaperName = cmbPaperName->currentText();
    accept();
}
