#include "ui/print/PrinterSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// QPrinter::PaperSource in order, as Windows' Japanese printer drivers name them.
QString sourceName(int source)
{
    static const QStringList names = {
        u"上段トレイ"_s, u"下段トレイ"_s, u"中段トレイ"_s, u"手差し"_s, u"封筒"_s, u"封筒手差し"_s,
        u"自動選択"_s, u"トラクタ"_s, u"小型用紙"_s, u"大型用紙"_s, u"大容量トレイ"_s, u"カセット"_s,
        u"フォーム"_s, u"その他"_s, u"ユーザー定義"_s};
    return names.value(source);
}

} // namespace

PrinterSetupDialog::PrinterSetupDialog(CurrentPrinter &printer, const CurrentPrinter::SetupChoice &choice,
                                   QWidget *parent)
    : QDialog(parent)
    , m_printer(printer)
{
    setObjectName(u"FrmPrinterSetup"_s);
    setWindowTitle(u"プリンタの設定"_s);

    auto *printerBox = new QGroupBox(u"プリンタ"_s, this);
    cmbPrinter = new QComboBox(printerBox);
    cmbPrinter->addItems(printer.printerNames());
    if (cmbPrinter->findText(choice.printerName) < 0)
        cmbPrinter->insertItem(0, choice.printerName);
    cmbPrinter->setCurrentText(choice.printerName);
    auto *printerForm = new QFormLayout(printerBox);
    printerForm->addRow(u"プリンタ名(&N):"_s, cmbPrinter);

    auto *paperBox = new QGroupBox(u"用紙"_s, this);
    cmbPaper = new QComboBox(paperBox);
    cmbPaper->setMinimumContentsLength(24);
    // Qt cannot ask a printer for its paper sources here: the one in use, and automatic.
    cmbSource = new QComboBox(paperBox);
    cmbSource->addItem(sourceName(QPrinter::Auto), int(QPrinter::Auto));
    if (choice.paperSource != QPrinter::Auto && choice.paperSource >= 0
        && choice.paperSource <= QPrinter::LastPaperSource)
        cmbSource->addItem(sourceName(choice.paperSource), choice.paperSource);
    cmbSource->setCurrentIndex(std::max(0, cmbSource->findData(choice.paperSource)));
    auto *paperForm = new QFormLayout(paperBox);
    paperForm->addRow(u"サイズ(&Z):"_s, cmbPaper);
    paperForm->addRow(u"給紙方法(&S):"_s, cmbSource);

    auto *orientationBox = new QGroupBox(u"印刷の向き"_s, this);
    rbPortrait = new QRadioButton(u"縦(&O)"_s, orientationBox);
    rbLandscape = new QRadioButton(u"横(&A)"_s, orientationBox);
    (choice.orientation == QPageLayout::Landscape ? rbLandscape : rbPortrait)->setChecked(true);
    auto *orientationLayout = new QVBoxLayout(orientationBox);
    orientationLayout->addWidget(rbPortrait);
    orientationLayout->addWidget(rbLandscape);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(u"OK"_s);
    buttons->button(QDialogButtonBox::Cancel)->setText(u"キャンセル"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *lower = new QHBoxLayout;
    lower->addWidget(paperBox, 1);
    lower->addWidget(orientationBox);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(printerBox);
    layout->addLayout(lower);
    layout->addWidget(buttons);

    fillPapers(choice.paperName);
    connect(cmbPrinter, &QComboBox::currentTextChanged, this, [this] { fillPapers(cmbPaper->currentText()); });
}

void PrinterSetupDialog::fillPapers(const QString &paper)
{
    const PrinterPapers papers = m_printer.catalogueOf(cmbPrinter->currentText());
    cmbPaper->clear();
    cmbPaper->addItems(papers.names());
    int index = cmbPaper->findText(paper);
    // A size the printer in use does not list shows no paper, and stays unless one is
    // chosen; another printer starts on its own default paper.
    if (index < 0 && cmbPrinter->currentText() != m_printer.PrinterName())
        index = std::max(0, cmbPaper->findText(papers.defaultName()));
    cmbPaper->setCurrentIndex(index);
}

CurrentPrinter::SetupChoice PrinterSetupDialog::choice() const
{
    return {cmbPrinter->currentText(), cmbPaper->currentText(),
            rbLandscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait,
            cmbSource->currentData().toInt()};
}

bool PrinterSetupDialog::ask(QWidget *parent, CurrentPrinter &printer, CurrentPrinter::SetupChoice &choice)
{
    PrinterSetupDialog dialog(printer, choice, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    choice = dialog.choice();
    return true;
}

namespace {

PrinterSetupDialog::StandIn &standIn()
{
    static PrinterSetupDialog::StandIn instance;
    return instance;
}

} // namespace

void PrinterSetupDialog::setStandIn(StandIn dialog) { standIn() = std::move(dialog); }

bool PrinterSetupDialog::setUp(QWidget *parent, CurrentPrinter &printer)
{
    if (!printer.printer())
        printer.useSystemPrinter();
    CurrentPrinter::SetupChoice choice = printer.currentChoice();
    const bool confirmed = standIn() ? standIn()(parent, printer, choice) : ask(parent, printer, choice);
    return confirmed && printer.applyChoice(choice);
}
