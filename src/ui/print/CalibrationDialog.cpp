/*
 * Lets the user enter where the printed crosses landed on the paper and turns that into new
 * printer offsets. The constructor builds a pair of fields for each cross, and any change in them
 * runs updateResult(), which shows the outcome of calibrated() and enables or disables the OK
 * button. Accepting calculates once more from the fields and stores the result before the dialog
 * closes. Positions and offsets are held in tenths of a millimetre throughout. Printing the page
 * is left to the caller's OnPrintPage.
 */
#include "ui/print/CalibrationDialog.h"

#include "ui/platform/MessageBoxes.h"
#include "ui/platform/Named.h"
#include "ui/platform/NumberEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QPoint asPoint(PrinterOffsets::Offsets offsets) { return QPoint(offsets.horizontalTenths, offsets.verticalTenths); }

// The value is set before the caller connects valueChanged, so filling in the start value does not
// reach updateResult() while the result label and the OK button do not exist yet.
NumberEdit *positionField(QWidget *parent, const QString &name, int valueTenths)
{
    auto *field = named(new NumberEdit(parent), name);
    field->setFixedWidth(90);
    field->setTenths(valueTenths);
    return field;
}

} // namespace

CalibrationDialog::CalibrationDialog(const QString &printerName, const QString &paperName, QSize paperTenths,
                                 PrinterOffsets::Offsets current, QWidget *parent)
    : WindowBase(parent)
    , m_paper(paperTenths)
    , m_current(current)
    , m_offsets(current)
{
    setObjectName(u"FrmCalibration"_s);
    setWindowTitle(u"位置調整"_s);

    auto *about = new QGridLayout;
    const auto addRow = [&](const QString &caption, const QString &value, const QString &name) {
        const int row = about->rowCount();
        about->addWidget(new QLabel(caption, this), row, 0);
        auto *shown = named(new QLabel(value, this), name);
        shown->setTextFormat(Qt::PlainText);  // a printer's name is never markup
        about->addWidget(shown, row, 1);
    };
    addRow(u"プリンター"_s, printerName, u"lblPrinter"_s);
    addRow(u"用紙"_s, paperName, u"lblPaper"_s);
    addRow(u"現在の位置調整"_s, Calibration::positionText(asPoint(current)), u"lblCurrent"_s);
    about->setColumnStretch(1, 1);

    auto *btnPrintPage = named(new QPushButton(u"位置調整用紙を印刷"_s, this), u"btnPrintPage"_s);
    setHint(btnPrintPage, u"位置調整用紙を印刷します。|十字と定規の入った位置調整用紙を、今の位置調整で印刷します。"_s);
    auto *how = new QLabel(u"印刷した用紙で、十字の中心が用紙の左端と上端から何 mm のところにあるか定規で測り、"
                           u"入力してください。"_s,
                           this);
    how->setWordWrap(true);

    auto *measured = new QGridLayout;
    // Row 0 holds the headings, over the two columns of number fields; the crosses follow from the
    // next free row.
    measured->addWidget(new QLabel(u"左から"_s, this), 0, 1);
    measured->addWidget(new QLabel(u"上から"_s, this), 0, 3);
    for (const Calibration::Cross &cross : Calibration::crosses(paperTenths)) {
        const int row = measured->rowCount();
        CrossFields fields;
        // The fields open at the position where the cross is expected, so the user only changes
        // what the ruler shows differently. The cross's label becomes part of the object names:
        // "A" would give "nedtALeft" and "nedtATop".
        fields.left = positionField(this, u"nedt%1Left"_s.arg(cross.label), cross.expectedTenths.x());
        fields.top = positionField(this, u"nedt%1Top"_s.arg(cross.label), cross.expectedTenths.y());
        measured->addWidget(new QLabel(cross.label, this), row, 0);
        measured->addWidget(fields.left, row, 1);
        measured->addWidget(new QLabel(u"mm"_s, this), row, 2);
        measured->addWidget(fields.top, row, 3);
        measured->addWidget(new QLabel(u"mm"_s, this), row, 4);
        // A cross the user did not measure must not count as one printed exactly in place.
        if (!m_fields.isEmpty()) {
            // `m_fields` is still empty for the first cross alone, because the append comes at the
            // end of the loop. That cross gets no check box and its `used` stays null.
            fields.used = named(new QCheckBox(u"%1 も使う"_s.arg(cross.label), this), u"chk%1Used"_s.arg(cross.label));
            // Checked before the signal is connected, for the same reason as the start values:
            // updateResult() needs widgets that are made further down.
            fields.used->setChecked(true);
            measured->addWidget(fields.used, row, 5);
            // `fields` is captured by value since it is local to this pass of the loop; the
            // widgets it points to belong to the dialog.
            connect(fields.used, &QCheckBox::toggled, this, [this, fields](bool used) {
                fields.left->setEnabled(used);
                fields.top->setEnabled(used);
                updateResult();
            });
        }
        for (NumberEdit *field : {fields.left, fields.top})
            connect(field, &NumberEdit::valueChanged, this, &CalibrationDialog::updateResult);
        m_fields.append(fields);
    }
    // The empty last column takes the spare width, which keeps the fields and their units together
    // on the left.
    measured->setColumnStretch(6, 1);

    lblResult = named(new QLabel(this), u"lblResult"_s);
    lblResult->setWordWrap(true);
    lblResult->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for the longest it says, so that a warning never pushes the buttons out of sight.
    lblResult->setMinimumHeight(lblResult->fontMetrics().lineSpacing() * 5);

    btnOK = named(new QPushButton(u"設定"_s, this), u"btnOK"_s);
    setHint(btnOK, u"位置調整を設定します。"_s);
    auto *btnCancel = named(new QPushButton(u"キャンセル"_s, this), u"btnCancel"_s);
    setHint(btnCancel, u"キャンセルします。"_s);
    // Push buttons in a dialog are auto-default, so Enter could press whichever has the focus,
    // such as the print button. With that off, Enter goes to the OK button.
    for (QPushButton *button : {btnPrintPage, btnOK, btnCancel})
        button->setAutoDefault(false);
    btnOK->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 12);
    body->setSpacing(8);
    body->addLayout(about);
    body->addWidget(btnPrintPage, 0, Qt::AlignLeft);
    body->addWidget(how);
    body->addLayout(measured);
    body->addWidget(lblResult);
    body->addStretch();
    body->addLayout(buttons);
    clientLayout()->addLayout(body, 1);
    setMinimumWidth(460);

    connect(btnPrintPage, &QPushButton::clicked, this, &CalibrationDialog::printPage);
    connect(btnOK, &QPushButton::clicked, this, &CalibrationDialog::acceptOffsets);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Has to come after the label and the OK button are created; it gives both their first state.
    updateResult();
}

void CalibrationDialog::showEvent(QShowEvent *event)
{
    WindowBase::showEvent(event);
    setPanelText(TextPanel, u"位置調整"_s);
}

Calibration::Result CalibrationDialog::calibrated() const
{
    // The list keeps one entry per cross in the order of Calibration::crosses(). An unused cross
    // is entered as empty rather than left out, so that later ones do not move to another cross's
    // place.
    QList<std::optional<QPoint>> measured;
    for (const CrossFields &fields : m_fields) {
        if (fields.used && !fields.used->isChecked())
            measured.append(std::nullopt);
        else
            measured.append(QPoint(fields.left->tenths(), fields.top->tenths()));
    }
    // Starts from the offsets the dialog was opened with, not from `m_offsets`, since those are
    // the ones the measured page was printed with.
    return Calibration::offsetsFrom(m_current, m_paper, measured);
}

void CalibrationDialog::updateResult()
{
    const Calibration::Result outcome = calibrated();
    QString text;
    if (!outcome.ok()) {
        text = outcome.error;
    } else {
        text = u"設定する位置調整：%1"_s.arg(Calibration::positionText(asPoint(outcome.offsets)));
        // A clamped result is still valid: the limit is mentioned, but the text does not turn red
        // for it and the offsets can be accepted.
        if (outcome.clamped)
            text += u"\n調整できるのは ±%1 mm までです。"_s.arg(Calibration::millimetres(PrinterOffsets::LimitTenths));
        if (!outcome.warning.isEmpty())
            text += u'\n' + outcome.warning;
    }
    lblResult->setText(text);
    QPalette palette = lblResult->palette();
    const bool alarming = !outcome.ok() || !outcome.warning.isEmpty();
    // The normal colour is taken from the dialog, because the label's own palette may still hold
    // the red of an earlier result.
    palette.setColor(QPalette::WindowText, alarming ? QColor(192, 0, 0) : this->palette().color(QPalette::WindowText));
    lblResult->setPalette(palette);
    // An error alone blocks accepting; a warning leaves the choice to the user.
    btnOK->setEnabled(outcome.ok());
}

void CalibrationDialog::printPage()
{
    // Without a callback from the caller the button does nothing.
    if (!OnPrintPage)
        return;
    QString error;
    if (!OnPrintPage(&error))
        MessageBoxes::warning(this, error.isEmpty() ? u"位置調整用紙を印刷できませんでした。"_s : error);
}

void CalibrationDialog::acceptOffsets()
{
    // Makes the fields take in text that is still being typed, so that pressing Enter in the
    // middle of an entry does not use the number from before it.
    for (const CrossFields &fields : m_fields) {
        fields.left->interpretText();
        fields.top->interpretText();
    }
    const Calibration::Result outcome = calibrated();
    // The text just taken in may have made the result invalid; the dialog then stays open with
    // `m_offsets` unchanged.
    if (!outcome.ok())
        return;
    // Stored before accept(), so code that runs on acceptance already reads the new offsets.
    m_offsets = outcome.offsets;
    accept();
}
