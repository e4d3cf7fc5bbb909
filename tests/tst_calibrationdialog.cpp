// The calibration dialog as a user works it: the measurements typed show the offsets they
// will set, and those are what the caller gets once 設定 is pressed; a value off the paper
// cannot be set; the print button prints through the caller and tells why it could not.
#include "WidgetTestMain.h"

#include "ui/platform/MessageBoxes.h"
#include "ui/platform/NumberEdit.h"
#include "ui/print/CalibrationDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <memory>

using namespace Qt::StringLiterals;

// Drives a real dialog on an A4 sheet with key presses and mouse clicks, finding the controls by
// object name, and reads back its labels, its result and offsets(). Lengths in Offsets and in the
// paper size are whole tenths of a millimetre, while the fields and labels use millimetres.
// Message boxes are answered by a responder set before every test row, which records them in
// m_shown. The metatype declaration lets Offsets travel through the data tables as a column of its
// own.
Q_DECLARE_METATYPE(PrinterOffsets::Offsets)

namespace {

const QSize A4(2100, 2970);

// Looks a control up by both class and object name. A miss ends the whole run through qFatal, so
// callers use the pointer without checking it.
template<typename T> T *control(const QWidget &dialog, const QString &name)
{
    T *found = dialog.findChild<T *>(name);
    if (!found)
        qFatal("The dialog has no control named %s of that kind", qPrintable(name));
    return found;
}

// Selecting everything first makes the keys replace the value already in the field; without it
// they would be inserted into that value.
void type(NumberEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

} // namespace

class TstCalibrationDialog : public QObject
{
    Q_OBJECT
    QList<MessageRequest> m_shown;

    // show() returns at once, unlike exec(), so the test can go on to work the controls. The
    // dialog closes when the returned pointer goes out of scope.
    std::unique_ptr<CalibrationDialog> openDialog(PrinterOffsets::Offsets current = {})
    {
        auto dialog = std::make_unique<CalibrationDialog>(u"Canon G6030"_s, u"のし紙"_s, A4, current);
        dialog->show();
        return dialog;
    }

private Q_SLOTS:
    void init()
    {
        m_shown.clear();
        MessageBoxes::setResponder([this](const MessageRequest &request) {
            m_shown.append(request);
            return QMessageBox::Ok;
        });
    }
    // The responder captures this object and writes to m_shown, so it is taken away after every
    // row and does not outlive the test.
    void cleanup() { MessageBoxes::setResponder({}); }

    void showsWhatItCalibrates()
    {
        const auto dialog = openDialog({3, -12});
        QCOMPARE(control<QLabel>(*dialog, u"lblPrinter"_s)->text(), u"Canon G6030"_s);
        QCOMPARE(control<QLabel>(*dialog, u"lblPaper"_s)->text(), u"のし紙"_s);
        QCOMPARE(control<QLabel>(*dialog, u"lblCurrent"_s)->text(), u"左から 0.3 mm・上から -1.2 mm"_s);
        // The fields start where the crosses are meant to be: nothing to change yet.
        QCOMPARE(control<NumberEdit>(*dialog, u"nedtBLeft"_s)->value(), 190.0);
        // B's cross is meant to lie 20 mm in from the far edges: 210.0 - 20 = 190.0 across and
        // 297.0 - 20 = 277.0 down.
        QCOMPARE(control<NumberEdit>(*dialog, u"nedtBTop"_s)->value(), 277.0);
        QVERIFY(control<QLabel>(*dialog, u"lblResult"_s)->text().contains(u"左から 0.3 mm・上から -1.2 mm"_s));
    }

    void typing_data()
    {
        QTest::addColumn<PrinterOffsets::Offsets>("current");
        QTest::addColumn<QStringList>("typed");  // A across, A down, B across, B down
        QTest::addColumn<bool>("useB");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<PrinterOffsets::Offsets>("set");
        QTest::addColumn<bool>("warns");

        // The correction is the intended place minus the measured one. A gives 20 - 21.3 = -1.3
        // across and 20 - 19.0 = 1.0 down; B gives the same from 190 - 191.3 and 277 - 276.0.
        QTest::newRow("page off to the right and up")
            << PrinterOffsets::Offsets{} << QStringList{u"21.3"_s, u"19.0"_s, u"191.3"_s, u"276.0"_s} << true
            << u"左から -1.3 mm・上から 1.0 mm"_s << PrinterOffsets::Offsets{-13, 10} << false;
        // What B's fields hold no longer counts once it is left out.
        QTest::newRow("only A") << PrinterOffsets::Offsets{} << QStringList{u"19.7"_s, u"21.2"_s, u"150"_s, u"150"_s}
                                << false << u"左から 0.3 mm・上から -1.2 mm"_s << PrinterOffsets::Offsets{3, -12}
                                << false;
        // The correction adds to the offsets the page was printed with: 5 - 5 = 0 across and -3 +
        // 5 = 2 down, in tenths.
        QTest::newRow("on top of the offsets in force")
            << PrinterOffsets::Offsets{5, -3} << QStringList{u"20.5"_s, u"19.5"_s, u"190.5"_s, u"276.5"_s} << true
            << u"左から 0.0 mm・上から 0.2 mm"_s << PrinterOffsets::Offsets{0, 2} << false;
        // The two crosses are averaged: A asks for 0 and B for -15 tenths, so the mean is -7.5,
        // which becomes -8. Being 1.5 mm apart also brings the advice to measure again.
        QTest::newRow("crosses disagree") << PrinterOffsets::Offsets{} << QStringList{u"20"_s, u"20"_s, u"191.5"_s, u"277"_s}
                                          << true << u"左から -0.8 mm・上から 0.0 mm"_s << PrinterOffsets::Offsets{-8, 0}
                                          << true;
        // Both crosses ask for 10 more tenths on top of 95. The sum of 105 is held at the limit of
        // 100, without a warning.
        QTest::newRow("beyond 10 mm") << PrinterOffsets::Offsets{95, 0} << QStringList{u"19"_s, u"20"_s, u"189"_s, u"277"_s}
                                      << true << u"左から 10.0 mm・上から 0.0 mm"_s << PrinterOffsets::Offsets{100, 0}
                                      << false;
    }
    void typing()
    {
        QFETCH(PrinterOffsets::Offsets, current);
        QFETCH(QStringList, typed);
        QFETCH(bool, useB);
        QFETCH(QString, shown);
        QFETCH(PrinterOffsets::Offsets, set);
        QFETCH(bool, warns);

        const auto dialog = openDialog(current);
        const QStringList fields{u"nedtALeft"_s, u"nedtATop"_s, u"nedtBLeft"_s, u"nedtBTop"_s};
        // The order of the names must match the order of the values in the "typed" column.
        for (qsizetype i = 0; i < fields.size(); ++i)
            type(control<NumberEdit>(*dialog, fields.at(i)), typed.at(i));
        // The box starts ticked, so one click leaves B out.
        if (!useB)
            QTest::mouseClick(control<QCheckBox>(*dialog, u"chkBUsed"_s), Qt::LeftButton);

        // Shown as typed, before anything is pressed.
        const QString result = control<QLabel>(*dialog, u"lblResult"_s)->text();
        QVERIFY2(result.contains(shown), qPrintable(result));
        QCOMPARE(result.contains(u"測り直して"_s), warns);
        // Typing changes only the label; offsets() keeps the old values until the OK button is
        // pressed.
        QVERIFY(dialog->offsets() == current);

        QTest::mouseClick(control<QPushButton>(*dialog, u"btnOK"_s), Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // Compared number by number, so that a failure prints both values.
        QCOMPARE(dialog->offsets().horizontalTenths, set.horizontalTenths);
        QCOMPARE(dialog->offsets().verticalTenths, set.verticalTenths);
    }

    // A measurement off the paper says so and cannot be set; キャンセル keeps what was in force.
    void refusedAndCancelled()
    {
        const auto dialog = openDialog({7, -4});
        type(control<NumberEdit>(*dialog, u"nedtALeft"_s), u"-1.0"_s);
        QVERIFY(control<QLabel>(*dialog, u"lblResult"_s)->text().contains(u"用紙の外"_s));
        auto *ok = control<QPushButton>(*dialog, u"btnOK"_s);
        QVERIFY(!ok->isEnabled());
        // The click on the disabled button must do nothing, which the dialog still being open
        // shows.
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(dialog->isVisible());

        // A valid value that would change the offsets: A asks for -10 tenths and B for 0, so 7
        // would become 2. Cancelling has something to discard.
        type(control<NumberEdit>(*dialog, u"nedtALeft"_s), u"21.0"_s);
        QVERIFY(ok->isEnabled());
        QTest::mouseClick(control<QPushButton>(*dialog, u"btnCancel"_s), Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        // The extra parentheses keep the preprocessor from splitting the macro's argument at the
        // comma inside the braces.
        QVERIFY(dialog->offsets() == (PrinterOffsets::Offsets{7, -4}));
    }

    void printButton_data()
    {
        QTest::addColumn<bool>("printed");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("message");  // empty: none shown
        QTest::newRow("printed") << true << QString() << QString();
        QTest::newRow("failed, with the reason") << false << u"プリンターが見つかりません。"_s
                                                 << u"プリンターが見つかりません。"_s;
        // When the caller fails without giving a reason, the dialog puts a general message of its
        // own in the box.
        QTest::newRow("failed, no reason") << false << QString() << u"位置調整用紙を印刷できませんでした。"_s;
    }
    void printButton()
    {
        QFETCH(bool, printed);
        QFETCH(QString, reason);
        QFETCH(QString, message);
        const auto dialog = openDialog();
        int calls = 0;
        // Stands in for the caller's printing: the return value tells whether it worked, and the
        // text written through the pointer tells why not.
        dialog->OnPrintPage = [&](QString *error) {
            ++calls;
            *error = reason;
            return printed;
        };
        QTest::mouseClick(control<QPushButton>(*dialog, u"btnPrintPage"_s), Qt::LeftButton);
        QCOMPARE(calls, 1);
        // A mismatch leaves the test here, so first() below has an entry to read.
        QCOMPARE(m_shown.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(m_shown.first().text, message);
        // Printing leaves the dialog open for the measurements.
        QVERIFY(dialog->isVisible());
    }
};

KAZARU_WIDGET_TEST_MAIN(TstCalibrationDialog)
#include "tst_calibrationdialog.moc"
