#include "ui/settings/SettingsDialog.h"
#include "core/platform/UiFont.h"

#include "ui/platform/MessageBoxes.h"
#include "ui/platform/Named.h"
#include "ui/platform/ColorComboBox.h"
#include "ui/platform/FontNameComboBox.h"
#include "ui/platform/NumberEdit.h"
#include "ui/platform/UpDownButtons.h"
#include "core/settings/AppSettings.h"
#include "core/settings/SettingsModel.h"
#include "core/settings/NamedColors.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/WinColor.h"
#include "core/settings/WordListFile.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QColor Cream(255, 251, 240);
const QColor MoneyGreen(192, 220, 192);
const QColor SkyBlue(166, 202, 240);

void fillGround(QWidget *widget, const QColor &color)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

QLabel *skyLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedSize(80, 22);
    fillGround(label, SkyBlue);
    return label;
}

void addColors(ColorComboBox *combo, const QList<NamedColor> &colors)
{
    for (const NamedColor &c : colors)
        combo->addColor(c.name, c.color);
}

// The system's reason why a file cannot be written, found by trying to open it for an
// atomic write (which leaves the file as it is).
QString writeError(const QString &path)
{
    QSaveFile probe(path);
    const QString reason = probe.open(QIODevice::WriteOnly) ? u"書き込めませんでした。"_s : probe.errorString();
    probe.cancelWriting();
    return u"%1\r\n%2"_s.arg(reason, QDir::toNativeSeparators(path));
}

} // namespace

SettingsDialog::SettingsDialog(SettingsModel &settings, QWidget *parent)
    : WindowBase(parent)
    , m_settings(settings)
{
    setObjectName(u"FrmSeting"_s);
    setWindowTitle(u"設定"_s);
    setFixedSize(394, 508);

    Panel1 = named(new QFrame(this), u"Panel1"_s);
    fillGround(Panel1, Cream);
    Panel1->setFont(UiFont::font(15));
    auto *body = new QVBoxLayout(Panel1);
    body->setContentsMargins(8, 6, 8, 6);
    body->setSpacing(6);
    buildItemDefaults();
    buildFrameColors();
    buildWordLists();
    buildHistory();
    for (QGroupBox *group : {GroupBox1, GroupBox2, GroupBox3, GroupBox4})
        body->addWidget(group);
    body->setStretchFactor(GroupBox3, 1);
    clientLayout()->addWidget(Panel1, 1);
    buildButtons();
    clientLayout()->addWidget(Panel3);

    Timer2 = new QTimer(this);
    Timer2->setInterval(1);
    connect(Timer2, &QTimer::timeout, this, &WindowBase::Timer1Timer);
    Timer2->start();

    FormCreate();
}

void SettingsDialog::buildItemDefaults()
{
    GroupBox1 = named(new QGroupBox(u"  項目初期値 "_s, Panel1), u"GroupBox1"_s);
    auto *column = new QVBoxLayout(GroupBox1);
    rdgFld = named(new QGroupBox(GroupBox1), u"rdgFld"_s);
    setHint(rdgFld, u"項目選択"_s);
    auto *kinds = new QHBoxLayout(rdgFld);
    kinds->setContentsMargins(6, 2, 6, 2);
    const QString kindNames[3] = {u"表書き"_s, u"名前"_s, u"追加項目"_s};
    for (int i = 0; i < 3; ++i) {
        rdgFldItems[i] = named(new QRadioButton(kindNames[i], rdgFld), u"rdgFld%1"_s.arg(i));
        kinds->addWidget(rdgFldItems[i], 1);
        connect(rdgFldItems[i], &QRadioButton::clicked, this, &SettingsDialog::rdgFldClick);
    }
    rdgFldItems[0]->setChecked(true);

    fcmbFldFont = named(new FontNameComboBox(GroupBox1), u"fcmbFldFont"_s);
    setHint(fcmbFldFont, u"フォント名"_s);
    cmbFontSize = named(new QComboBox(GroupBox1), u"cmbFontSize"_s);
    for (int size : {6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 40, 48, 52, 56, 64, 72, 80})
        cmbFontSize->addItem(QString::number(size));
    setHint(cmbFontSize, u"フォントサイズ"_s);
    cmbFontColor = named(new ColorComboBox(GroupBox1), u"cmbFontColor"_s);
    addColors(cmbFontColor, NamedColors::fontColors());
    setHint(cmbFontColor, u"フォント色"_s);

    auto *font = new QHBoxLayout;
    font->addWidget(fcmbFldFont, 1);
    font->addWidget(cmbFontSize);
    font->addWidget(cmbFontColor);
    column->addWidget(rdgFld);
    column->addLayout(font);
}

void SettingsDialog::buildFrameColors()
{
    GroupBox2 = named(new QGroupBox(u" 項目枠色 "_s, Panel1), u"GroupBox2"_s);
    auto *row = new QHBoxLayout(GroupBox2);
    cmbActColor = named(new ColorComboBox(GroupBox2), u"cmbActColor"_s);
    setHint(cmbActColor, u"選択色"_s);
    cmbNotActColor = named(new ColorComboBox(GroupBox2), u"cmbNotActColor"_s);
    setHint(cmbNotActColor, u"非選択色"_s);
    for (ColorComboBox *combo : {cmbActColor, cmbNotActColor})
        addColors(combo, NamedColors::basicColors());
    row->addWidget(skyLabel(u"選択色"_s, GroupBox2));
    row->addWidget(cmbActColor, 1);
    row->addSpacing(8);
    row->addWidget(skyLabel(u"非選択色"_s, GroupBox2));
    row->addWidget(cmbNotActColor, 1);
}

void SettingsDialog::buildWordLists()
{
    GroupBox3 = named(new QGroupBox(u" コンボボックス内容 "_s, Panel1), u"GroupBox3"_s);
    auto *column = new QVBoxLayout(GroupBox3);
    PageControl1 = named(new QTabWidget(GroupBox3), u"PageControl1"_s);
    setHint(PageControl1, u"コンボボックス用"_s);
    const std::pair<QPlainTextEdit **, QString> pages[4] = {
        {&memKeiji, u"慶事"_s}, {&memButuji, u"仏事"_s}, {&memSonota, u"その他"_s}, {&memAdd, u"追加項目"_s}};
    const QString names[4] = {u"memKeiji"_s, u"memButuji"_s, u"memSonota"_s, u"memAdd"_s};
    for (int i = 0; i < 4; ++i) {
        auto *memo = named(new QPlainTextEdit(PageControl1), names[i]);
        memo->setAttribute(Qt::WA_InputMethodEnabled, true);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setHint(memo, u"コンボボックス用"_s);
        PageControl1->addTab(memo, pages[i].second);
        *pages[i].first = memo;
    }
    column->addWidget(PageControl1);
}

void SettingsDialog::buildHistory()
{
    GroupBox4 = named(new QGroupBox(u" 履 歴 "_s, Panel1), u"GroupBox4"_s);
    auto *row = new QHBoxLayout(GroupBox4);
    nedtRireki = named(new NumberEdit(GroupBox4), u"nedtRireki"_s);
    nedtRireki->setDecimals(0);
    nedtRireki->setSingleStep(1);
    nedtRireki->setButtonSymbols(QAbstractSpinBox::NoButtons);  // the up-down beside it steps
    nedtRireki->setFixedWidth(70);
    udRireki = named(new UpDownButtons(GroupBox4), u"udRireki"_s);
    udRireki->setRange(1, 100);
    udRireki->setFixedHeight(nedtRireki->sizeHint().height());
    row->addWidget(skyLabel(u"履歴保持数"_s, GroupBox4));
    row->addWidget(nedtRireki);
    row->addWidget(udRireki);
    row->addStretch();
    connect(nedtRireki, &QDoubleSpinBox::valueChanged, this, &SettingsDialog::nedtRirekiChange);
    connect(udRireki, &UpDownButtons::clicked, this, &SettingsDialog::udRirekiClick);
}

void SettingsDialog::buildButtons()
{
    Panel3 = named(new QFrame(this), u"Panel3"_s);
    Panel3->setFixedHeight(50);
    fillGround(Panel3, MoneyGreen);
    bbtnUpdate = named(new QPushButton(u"　OK"_s, Panel3), u"bbtnUpdate"_s);
    setHint(bbtnUpdate, u"更新します。"_s);
    bbtnCancel = named(new QPushButton(u"キャンセル"_s, Panel3), u"bbtnCancel"_s);
    setHint(bbtnCancel, u"キャンセルします。"_s);
    for (QPushButton *button : {bbtnUpdate, bbtnCancel}) {
        button->setAutoDefault(false);
        button->setFixedSize(96, 28);
    }
    bbtnUpdate->setDefault(true);
    auto *row = new QHBoxLayout(Panel3);
    row->setContentsMargins(8, 0, 8, 0);
    row->addStretch();
    row->addWidget(bbtnUpdate);
    row->addWidget(bbtnCancel);
    connect(bbtnUpdate, &QPushButton::clicked, this, &SettingsDialog::bbtnUpdateClick);
    connect(bbtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void SettingsDialog::FormCreate()
{
    const AppSettings &settings = m_settings.values();
    for (int i = 0; i < 3; ++i) {
        FstrFldFontNm[i] = settings.fonts[i].name;
        FintFldFontSz[i] = settings.fonts[i].size;
        FcolFldFontCl[i] = settings.fonts[i].color;
    }
    connect(fcmbFldFont, &QComboBox::currentIndexChanged, this, &SettingsDialog::fcmbFldFontChange);
    connect(cmbFontSize, &QComboBox::currentIndexChanged, this, &SettingsDialog::cmbFontSizeChange);
    connect(cmbFontColor, &QComboBox::currentIndexChanged, this, &SettingsDialog::cmbFontColorChange);
    setPanelText(TextPanel, u"設定"_s);
    udRireki->setPosition(settings.historySize);
    nedtRireki->setValue(settings.historySize);
}

void SettingsDialog::showEvent(QShowEvent *event)
{
    WindowBase::showEvent(event);
    if (!event->spontaneous())
        firstShown();
}

void SettingsDialog::firstShown()
{
    const AppSettings &settings = m_settings.values();
    rdgFldClick();
    cmbActColor->setSelectedColor(colorFromWin(settings.selectedFrameColor));
    cmbNotActColor->setSelectedColor(colorFromWin(settings.unselectedFrameColor));
    setMemoLines(memKeiji, settings.keiji);
    setMemoLines(memButuji, settings.butuji);
    setMemoLines(memSonota, settings.sonota);
    setMemoLines(memAdd, settings.moji);
}

int SettingsDialog::chosenKind() const
{
    for (int i = 0; i < 3; ++i) {
        if (rdgFldItems[i]->isChecked())
            return i;
    }
    return 0;
}

void SettingsDialog::rdgFldClick()
{
    const int i = chosenKind();
    m_filling = true;
    fcmbFldFont->setCurrentIndex(fcmbFldFont->findText(FstrFldFontNm[i]));
    cmbFontSize->setCurrentIndex(cmbFontSize->findText(QString::number(FintFldFontSz[i])));
    cmbFontColor->setSelectedColor(colorFromWin(FcolFldFontCl[i]));
    m_filling = false;
}

void SettingsDialog::fcmbFldFontChange()
{
    if (!m_filling && fcmbFldFont->currentIndex() >= 0)
        FstrFldFontNm[chosenKind()] = fcmbFldFont->currentText();
}

void SettingsDialog::cmbFontSizeChange()
{
    if (!m_filling && cmbFontSize->currentIndex() >= 0)
        FintFldFontSz[chosenKind()] = cmbFontSize->currentText().toInt();
}

void SettingsDialog::cmbFontColorChange()
{
    if (!m_filling && cmbFontColor->currentIndex() >= 0)
        FcolFldFontCl[chosenKind()] = winFromColor(cmbFontColor->selectedColor());
}

void SettingsDialog::nedtRirekiChange() { udRireki->setPosition(int(std::trunc(nedtRireki->value()))); }

void SettingsDialog::udRirekiClick() { nedtRireki->setValue(udRireki->Position()); }

void SettingsDialog::bbtnUpdateClick()
{
    if (!MessageBoxes::confirm(this, u"更新します。\r\nよろしいですか？"_s))
        return;
    AppSettings settings = m_settings.values();
    for (int i = 0; i < 3; ++i)
        settings.fonts[i] = {FstrFldFontNm[i], FintFldFontSz[i], FcolFldFontCl[i]};
    settings.selectedFrameColor = winFromColor(cmbActColor->selectedColor());
    settings.unselectedFrameColor = winFromColor(cmbNotActColor->selectedColor());
    if (!saveWordLists()) {
        // Fonts and colours are taken over even when a word list cannot be written.
        m_settings.setValues(settings);
        return;
    }
    SettingsStore::LoadWordLists(settings);
    nedtRireki->interpretText();
    const int history = int(std::trunc(nedtRireki->value()));
    settings.historySize = history <= 0 ? 1 : history;
    m_settings.setValues(settings);
    accept();
}

bool SettingsDialog::saveWordLists()
{
    const QString folder = m_settings.values().dataFolder;
    if (folder.isEmpty()) {  // no data location on this system: nowhere to write
        MessageBoxes::show(this, {u"Kazaru"_s, u"データフォルダがありません。"_s, QMessageBox::Critical, QMessageBox::Ok});
        return false;
    }
    const std::pair<QPlainTextEdit *, QString> lists[4] = {
        {memKeiji, u"Keiji.txt"_s}, {memButuji, u"Butuji.txt"_s}, {memSonota, u"Sonota.txt"_s}, {memAdd, u"Moji.txt"_s}};
    for (const auto &[memo, name] : lists) {
        const QString path = folder + name;
        if (!WordListFile::write(path, memoLines(memo))) {
            MessageBoxes::show(this, {u"Kazaru"_s, writeError(path), QMessageBox::Critical, QMessageBox::Ok});
            return false;
        }
    }
    return true;
}

QStringList SettingsDialog::memoLines(const QPlainTextEdit *memo)
{
    QStringList lines = memo->toPlainText().split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void SettingsDialog::setMemoLines(QPlainTextEdit *memo, const QStringList &lines)
{
    memo->setPlainText(lines.isEmpty() ? QString() : lines.join(u'\n') + u'\n');
}
