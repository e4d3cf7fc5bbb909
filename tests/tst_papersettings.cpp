// The printer-setup and new-paper buttons, the "用紙設定" dialog and the printer-settings
// files, driven as a user would: messages are answered by the test, and the printer-setup
// dialog (a modal system dialog in spirit) is stood in for. Most cases use the built-in PDF
// printer; the private CUPS server's queues (scripts/test.sh names its socket in
// KAZARU_TEST_CUPS_SERVER; without it those cases skip) check user papers on a real queue.
#include "ScriptedDialogs.h"
#include "FreshThread.h"
#include "MarginsQueue.h"
#include "ModalDialog.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "WidgetTestMain.h"
#include "WindowControls.h"

#include "ui/mainwindow/MainWindow.h"
#include "core/card/CardLayout.h"
#include "ui/card/CardFrame.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/platform/NumberEdit.h"
#include "core/print/PrinterSettingsFile.h"
#include "ui/print/PrinterSetupDialog.h"
#include "ui/print/CalibrationDialog.h"
#include "ui/print/PaperSizeDialog.h"
#include "ui/print/CurrentPrinter.h"
#include "core/print/UserPaperForms.h"
#include "core/settings/AppSettings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>

using namespace Qt::StringLiterals;
using namespace WindowControls;

namespace {

// The tests compare message texts whole, so the line breaks count too: \r\n in the two failure
// texts here, \n\r in the two confirmations below.
const QString RegisterFailed = u"登録できませんでした。\r\nプリンタによって登録できない機種があります。\r\n"
                               u"ヘルプを参照し、プリンタの設定より登録してください。"_s;
const QString DeleteFailed = u"削除できませんでした。\r\nプリンタによって削除できない機種があります。\r\n"
                             u"ヘルプを参照し、プリンタの設定より削除してください。"_s;
const QString InUse = u"現在選択され使用している用紙は削除できません。"_s;
const QString ConfirmRegister = u"登録します。\n\rよろしいですか？"_s;
const QString ConfirmDelete = u"削除します。\n\rよろしいですか？"_s;

// One message the code under test put up, with the state of the screen at that moment. The
// responder set in init() appends these, so the list keeps the order of asking.
struct Asked {
    MessageRequest request;
    bool dialogOpen = false;  // the "用紙設定" dialog was still showing
};

QSize sheetMm(const CurrentPrinter &printer)
{
    return {qRound(printer.PaperWidth() * 25.4 / printer.YResolution()),
            qRound(printer.PaperHeight() * 25.4 / printer.XResolution())};
}

} // namespace

class TstPaperSettings : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;  // HOME and the CUPS client settings, for the whole run
    // Built anew in init() and dropped in cleanup(). formsFile() and plvFile() go through it, so
    // they can be called only between the two.
    std::unique_ptr<TestEnvironment> m_env;
    QList<Asked> m_asked;
    // Given to every message, also to one that offers only Ok. It goes back to Yes before each
    // test, so only the tests that answer No have to set it.
    QMessageBox::StandardButton m_answer = QMessageBox::Yes;
    QList<CurrentPrinter::SetupChoice> m_setupShown;  // what the printer-setup dialog started from
    // Returns true for OK and false for Cancel, and edits the choice in place. It stays set until
    // it is replaced or the next init(), so a lambda stored here must not refer to locals that end
    // sooner.
    std::function<bool(CurrentPrinter::SetupChoice &)> m_setupUser;  // the person at that dialog

    // The caller owns the window. Destroying it and calling start() again within a test plays a
    // restart on the same data folder.
    std::unique_ptr<MainWindow> start()
    {
        auto window = std::make_unique<MainWindow>(QStringList());
        window->show();
        // A window that is not exposed is only warned about, since a QVERIFY cannot be used in a
        // function that returns a value.
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("window not exposed");
        return window;
    }

    // One comparison with the expected list checks the number of messages, their wording and their
    // order.
    QStringList askedTexts() const
    {
        QStringList texts;
        for (const Asked &asked : m_asked)
            texts.append(asked.request.text);
        return texts;
    }

    // Nothing here creates a socket at this path, so the CUPS client finds no queues and the
    // printer in use is the built-in PDF one.
    QString noServer() const { return m_home.path() + u"/no-cups.sock"_s; }
    QString formsFile() const { return m_env->dataFolder() + u"UserPapers.json"_s; }
    QString plvFile() const { return m_env->dataFolder() + u"Kazaru.plv"_s; }

    // Clicks the new-paper button and lets `act` work the dialog it opens.
    void newPaper(MainWindow &window, const std::function<void(PaperSizeDialog &)> &act)
    {
        // The click is handed over as a function because the dialog is modal: `act` has to run
        // while it is open. The window must outlive the call, as the lambda holds a reference to
        // it.
        const bool opened = workModalDialog<PaperSizeDialog>(
            [&window] { QTest::mouseClick(control<QToolButton>(window, u"ssbNewPaper"_s), Qt::LeftButton); }, act);
        // A failure here leaves only this helper. The calling test runs on with the failure
        // already recorded.
        QVERIFY2(opened, "the dialog did not open");
    }

    // Registers a paper through the dialog, answering Yes.
    void registerPaper(MainWindow &window, const QString &name, const QString &width, const QString &height)
    {
        newPaper(window, [&](PaperSizeDialog &dialog) {
            dialog.edtPaperName->setText(name);
            // The sizes are typed, not set, so they pass through the fields' own input handling.
            // Selecting everything first makes the typed text replace what the field holds.
            for (auto [edit, text] : {std::pair(dialog.nedtPaperW, width), std::pair(dialog.nedtPaperH, height)}) {
                edit->selectAll();
                QTest::keyClicks(edit, text);
            }
            QTest::mouseClick(dialog.bbtnUpdate, Qt::LeftButton);
        });
    }

    // Picks the paper by its text and presses the delete button; the confirmation gets m_answer.
    // The name has to be in the list, for findText() gives -1 otherwise and the box would be left
    // with no paper selected.
    void deletePaper(MainWindow &window, const QString &name)
    {
        newPaper(window, [&](PaperSizeDialog &dialog) {
            dialog.cmbPaperName->setCurrentIndex(dialog.cmbPaperName->findText(name));
            QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
        });
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void userSizeDialogAsDrawn();
    void registerChecks_data();
    void registerChecks();
    void deleteButton();

    void registeringMakesItTheCardsPaper_data();
    void registeringMakesItTheCardsPaper();
    void registeringRefused_data();
    void registeringRefused();
    void deleting_data();
    void deleting();
    void cancelChangesNothing();

    void printerSetupWritesTheFileAndTheNextStartUsesIt();
    void printerSetupCancelledAfterADesignsSettings();
    void offsetsKeptPerPaperAcrossARestart();
    void printerSetupCannotWriteTheFile();
    void startUpWithAFileOfAnotherMachine_data();
    void startUpWithAFileOfAnotherMachine();
    void setupDialogOffersThePrintersPapers();

    void userPapersOnQueue();
    void queueWithoutCustomSizes();
};

// Runs once, before the first window or printer exists, so that the first contact with CUPS
// already sees this environment.
void TstPaperSettings::initTestCase()
{
    // Nothing of the user's CUPS set-up (default printer, client.conf) may leak in.
    qputenv("HOME", m_home.path().toLocal8Bit());
    qputenv("CUPS_SERVERROOT", (m_home.path() + u"/cups-root"_s).toLocal8Bit());
    // LPDEST and PRINTER can each name a default queue, and IPP_PORT another port, so they are
    // removed and not just emptied.
    for (const char *name : {"LPDEST", "PRINTER", "IPP_PORT"})
        qunsetenv(name);
    // The state for most tests. The two queue tests point the variable at the private server and
    // cleanup() puts this value back.
    qputenv("CUPS_SERVER", noServer().toLocal8Bit());
}

// Runs before every test function and, for the data-driven ones, before every row, so no row sees
// the messages, answers or files of the one before.
void TstPaperSettings::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_asked.clear();
    m_answer = QMessageBox::Yes;
    // The message is recorded first and then answered, so a test can look at it after the click
    // has returned.
    MessageBoxes::setResponder([this](const MessageRequest &request) {
        // With no modal widget, or with another kind of dialog on top, the cast gives null and the
        // message counts as shown outside the paper dialog.
        m_asked.append({request, qobject_cast<PaperSizeDialog *>(QApplication::activeModalWidget()) != nullptr});
        return m_answer;
    });
    m_setupShown.clear();
    // Unless a test says otherwise, the person at the printer-setup dialog cancels.
    m_setupUser = [](CurrentPrinter::SetupChoice &) { return false; };
    PrinterSetupDialog::setStandIn([this](QWidget *, CurrentPrinter &, CurrentPrinter::SetupChoice &choice) {
        // Copied before m_setupUser can edit it, so the list holds what the dialog started from
        // and not what was chosen.
        m_setupShown.append(choice);
        return m_setupUser(choice);
    });
}

void TstPaperSettings::cleanup()
{
    MessageBoxes::setResponder({});
    PrinterSetupDialog::setStandIn({});
    qputenv("CUPS_SERVER", noServer().toLocal8Bit());
    m_env.reset();
}

void TstPaperSettings::userSizeDialogAsDrawn()
{
    // The forms file counts in tenths of a millimetre: 600 × 2500 is 60 × 250 mm. It is written
    // before the printer is made, so the paper is there when the printer's papers are listed.
    QVERIFY(UserPaperForms(formsFile()).put({u"短冊"_s, 600, 2500}));
    CurrentPrinter printer;
    printer.useSystemPrinter();
    QVERIFY(printer.isBuiltInPdfPrinter());
    // B4 stands at neither end of the list checked below, so the check on the current text cannot
    // pass just because the box rests on its first or last entry.
    printer.applyChoice({printer.PrinterName(), u"B4"_s, QPageLayout::Portrait, QPrinter::Auto});

    PaperSizeDialog dialog;
    // The dialog only borrows the printer. Declared after it, the dialog is destroyed first and
    // the pointer stays valid throughout.
    dialog.FplPrinter = &printer;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), u"用紙設定"_s);
    QCOMPARE(dialog.size(), QSize(474, 408));
    // Equal limits mean the user cannot resize the dialog.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QCOMPARE(dialog.panelText(WindowBase::TextPanel), u"用紙設定"_s);
    QCOMPARE(dialog.Panel5->text(), u"用紙設定"_s);
    QCOMPARE(dialog.Panel5->palette().color(QPalette::Window), QColor(0, 0, 128));
    QCOMPARE(dialog.Panel5->palette().color(QPalette::WindowText), QColor(Qt::white));
    const QList<QPair<QWidget *, QString>> texts = {
        {dialog.Label2, u"登録用紙名(登録する用紙名を入力し登録ボタンを押して下さい。)"_s},
        {dialog.Label1, u"用紙サイズ"_s}, {dialog.Label3, u"用紙幅"_s}, {dialog.Label5, u"mm"_s},
        {dialog.Label4, u"用紙高さ"_s}, {dialog.Label6, u"mm"_s},
        {dialog.Label7, u"削除用紙名(削除する用紙を選択し削除ボタンを押して下さい。)"_s},
        {dialog.bbtnUpdate, u"登録"_s}, {dialog.BitBtn1, u"削除"_s}};
    // Labels and buttons share no base class with a text() method, but both have a "text"
    // property. A widget without one would give an empty string and fail the comparison.
    for (const auto &[widget, text] : texts)
        QCOMPARE(widget->property("text").toString(), text);
    QCOMPARE(dialog.cmbPaperName->statusTip(), u"削除する用紙を選択します。"_s);
    QCOMPARE(dialog.bbtnUpdate->statusTip(), u"更新します。"_s);
    QCOMPARE(dialog.BitBtn1->statusTip(), u"削除します。"_s);
    QCOMPARE(dialog.bbtnCancel->statusTip(), u"キャンセルします。"_s);
    QVERIFY(dialog.bbtnUpdate->isDefault());
    QCOMPARE(dialog.nedtPaperW->decimals(), 1);
    // The field itself lets small sizes in; the 30 mm limit is applied only when the register
    // button is pressed, as registerChecks() shows.
    QCOMPARE(dialog.nedtPaperW->minimum(), 0.0);
    QCOMPARE(dialog.nedtPaperH->decimals(), 1);

    // The printer's papers last to first, on the paper in use.
    QVERIFY(!dialog.cmbPaperName->isEditable());
    QStringList listed;
    for (int i = 0; i < dialog.cmbPaperName->count(); ++i)
        listed.append(dialog.cmbPaperName->itemText(i));
    // The user paper comes after the printer's own papers, so in this reversed order it is at the
    // top.
    QCOMPARE(listed, QStringList({u"短冊"_s, u"Letter"_s, u"A5"_s, u"B5"_s, u"B4"_s, u"A3"_s, u"A4"_s}));
    QCOMPARE(dialog.cmbPaperName->currentText(), u"B4"_s);

    // Esc closes it without a choice.
    QTest::keyClick(dialog.edtPaperName, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    // The flag is how a caller tells a choice from a cancelled dialog; it becomes true only after
    // a confirmed register or delete.
    QVERIFY(!dialog.FblnSetFlg);
}

// The rows run from the name checks over the lower limits to the accepted sizes and the upper
// limits. A row with a refusal text expects that one message and no confirmation; a row with a
// width above 0 expects the dialog to close with that result.
void TstPaperSettings::registerChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("width");   // as typed
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("refusal");  // the message, or empty
    QTest::addColumn<QString>("focus");    // where the focus goes after the refusal
    QTest::addColumn<int>("answer");       // to "登録します。"
    QTest::addColumn<int>("widthTenths");  // 0 when the dialog stays open
    QTest::addColumn<int>("heightTenths");

    const QString noName = u"用紙名が入力されていません。"_s;
    const QString narrow = u"用紙幅が小さすぎます。"_s;
    const QString low = u"用紙高さが小さすぎます。"_s;
    const int yes = QMessageBox::Yes;
    QTest::newRow("no name") << QString() << u"100"_s << u"200"_s << noName << u"edtPaperName"_s << yes << 0 << 0;
    QTest::newRow("only spaces") << u"   "_s << u"100"_s << u"200"_s << noName << u"edtPaperName"_s << yes << 0 << 0;
    // The blanks around the tab are ideographic spaces, U+3000, so the check for an empty name has
    // to know more than the ASCII space.
    QTest::newRow("full-width spaces and a tab") << u"　\t　"_s << u"100"_s << u"200"_s << noName
                                                 << u"edtPaperName"_s << yes << 0 << 0;
    QTest::newRow("width 29.9") << u"のし"_s << u"29.9"_s << u"200"_s << narrow << u"nedtPaperW"_s << yes << 0 << 0;
    // Only the width is reported although both sizes are too small: the checks stop at the first
    // refusal.
    QTest::newRow("both too small: width first") << u"のし"_s << u"10"_s << u"10"_s << narrow << u"nedtPaperW"_s
                                                 << yes << 0 << 0;
    QTest::newRow("height 29.9") << u"のし"_s << u"30.0"_s << u"29.9"_s << low << u"nedtPaperH"_s << yes << 0 << 0;
    // 30.0 is the smallest size accepted, so the confirmation is reached, and answering No keeps
    // the dialog open with no result.
    QTest::newRow("answered No") << u"のし"_s << u"30.0"_s << u"30.0"_s << QString() << QString()
                                 << int(QMessageBox::No) << 0 << 0;
    QTest::newRow("30.0 × 30.0") << u"のし"_s << u"30.0"_s << u"30.0"_s << QString() << QString() << yes << 300 << 300;
    // Spaces matter only when the name has nothing else. Here it is handed on exactly as typed,
    // outer spaces included.
    QTest::newRow("spaces around the name kept") << u"  のし100x200 "_s << u"100.0"_s << u"200.0"_s << QString()
                                                 << QString() << yes << 1000 << 2000;
    // The results are whole tenths: 123.4 becomes 1234 and 2999.9 becomes 29999.
    QTest::newRow("tenths, up to 3 m") << u"大"_s << u"123.4"_s << u"2999.9"_s << QString() << QString() << yes
                                       << 1234 << 29999;
    QTest::newRow("width over 3 m") << u"のし"_s << u"3000.1"_s << u"200"_s << u"用紙幅が大きすぎます。"_s
                                    << u"nedtPaperW"_s << yes << 0 << 0;
    // The field has to take all five digits. Cut short to 1000, the value would be within the
    // limits and the dialog would ask for confirmation.
    QTest::newRow("height of 10 m") << u"のし"_s << u"100"_s << u"10000"_s << u"用紙高さが大きすぎます。"_s
                                    << u"nedtPaperH"_s << yes << 0 << 0;
}

void TstPaperSettings::registerChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, refusal);
    QFETCH(QString, focus);
    QFETCH(int, answer);
    QFETCH(int, widthTenths);
    QFETCH(int, heightTenths);
    m_answer = QMessageBox::StandardButton(answer);

    // No printer is set, so the name and size checks must work without one.
    PaperSizeDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.edtPaperName->setText(name);
    for (auto [edit, text] : {std::pair(dialog.nedtPaperW, width), std::pair(dialog.nedtPaperH, height)}) {
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Puts the focus on a control that no row expects, so that the focus check below proves the
    // refusal moved it.
    dialog.bbtnCancel->setFocus();
    QTest::mouseClick(dialog.bbtnUpdate, Qt::LeftButton);

    // Exactly one message in every row: a refusal is not followed by the confirmation, and the
    // confirmation is not followed by anything from the dialog.
    QCOMPARE(m_asked.size(), 1);
    const MessageRequest &asked = m_asked.first().request;
    QCOMPARE(asked.title, u"情報"_s);
    if (!refusal.isEmpty()) {
        QCOMPARE(asked.text, refusal);
        QCOMPARE(asked.icon, QMessageBox::Warning);
        QCOMPARE(asked.buttons, QMessageBox::Ok);
        QCOMPARE(dialog.focusWidget()->objectName(), focus);
    } else {
        QCOMPARE(asked.text, ConfirmRegister);
        QCOMPARE(asked.icon, QMessageBox::Information);
        QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
    }
    // A width of 0 covers both the refused rows and the one answered No; in each the dialog must
    // stay open with its flag unset.
    const bool registered = widthTenths > 0;
    QCOMPARE(dialog.isVisible(), !registered);
    QCOMPARE(dialog.FblnSetFlg, registered);
    if (registered) {
        // 0 stands for registering; deleteButton() expects 1 for deleting.
        QCOMPARE(dialog.FintTran, 0);
        QCOMPARE(dialog.FstrPaperName, name);
        QCOMPARE(dialog.FintPaperWidth, widthTenths);
        QCOMPARE(dialog.FintPaperHeight, heightTenths);
    }
}

// Answers No and then Yes on the same open dialog, so the first answer must leave it usable and
// without a result.
void TstPaperSettings::deleteButton()
{
    CurrentPrinter printer;
    printer.useSystemPrinter();
    PaperSizeDialog dialog;
    dialog.FplPrinter = &printer;
    // Neither 0 nor 1, so the value found after the deletion must have been written by the button.
    dialog.FintTran = 7;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // A3 is one of the printer's own papers, yet the dialog takes the choice. The refusal comes
    // later, from the code that opened the dialog; deleting() checks it.
    dialog.cmbPaperName->setCurrentIndex(dialog.cmbPaperName->findText(u"A3"_s));

    m_answer = QMessageBox::No;
    QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
    QCOMPARE(askedTexts(), QStringList({ConfirmDelete}));
    QCOMPARE(m_asked.first().request.buttons, QMessageBox::Yes | QMessageBox::No);
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.FblnSetFlg);

    m_answer = QMessageBox::Yes;
    QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QVERIFY(dialog.FblnSetFlg);
    QCOMPARE(dialog.FintTran, 1);
    QCOMPARE(dialog.FstrPaperName, u"A3"_s);
}

void TstPaperSettings::registeringMakesItTheCardsPaper_data()
{
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QSize>("card");  // about, at 96 dpi
    // 200 mm at 96 dpi is 755.9 pixels and 100 mm is 377.9, hence 756 × 378.
    QTest::newRow("landscape, as Kazaru starts") << true << QSize(756, 378);
    QTest::newRow("portrait") << false << QSize(378, 756);
}

void TstPaperSettings::registeringMakesItTheCardsPaper()
{
    QFETCH(bool, landscape);
    QFETCH(QSize, card);
    auto w = start();
    // A fresh start is landscape, so only the portrait row has to go through the printer setup
    // first.
    if (!landscape) {
        m_setupUser = [](CurrentPrinter::SetupChoice &choice) {
            choice.orientation = QPageLayout::Portrait;
            return true;
        };
        QTest::mouseClick(control<QToolButton>(*w, u"ssbPrint"_s), Qt::LeftButton);
    }
    // Taken after the setup above, because confirming that dialog writes the file. What is
    // compared at the end is then the effect of registering alone.
    const QByteArray plv = readBytes(plvFile());

    QPoint dialogAt;
    newPaper(*w, [&](PaperSizeDialog &dialog) {
        // The position has to be read while the dialog is open; it is gone when newPaper()
        // returns.
        dialogAt = dialog.pos();
        dialog.edtPaperName->setText(u"のし100x200"_s);
        dialog.nedtPaperW->setValue(100.0);
        dialog.nedtPaperH->setValue(200.0);
        QTest::mouseClick(dialog.bbtnUpdate, Qt::LeftButton);
    });
    // The dialog is centred on the window; 474 × 408 is its fixed size.
    QCOMPARE(dialogAt, QPoint(w->x() + (w->width() - 474) / 2, w->y() + (w->height() - 408) / 2));
    QCOMPARE(askedTexts(), QStringList({ConfirmRegister}));

    CurrentPrinter &printer = w->printer();
    QCOMPARE(printer.PaperName(), u"のし100x200"_s);
    // The paper is registered as 100 × 200 in both rows. The orientation stays as it was, so
    // landscape turns the sheet to 200 × 100.
    QCOMPARE(sheetMm(printer), landscape ? QSize(200, 100) : QSize(100, 200));
    const QSize shown = w->card()->cardSize();
    // The card must match the layout's own figure exactly. The sizes worked out by hand for the
    // row are checked next, with two pixels to spare for rounding along the way.
    QCOMPARE(shown, CardLayout::cardSize(printer.page(), 96));
    QVERIFY2(qAbs(shown.width() - card.width()) <= 2 && qAbs(shown.height() - card.height()) <= 2,
             qPrintable(u"%1×%2"_s.arg(shown.width()).arg(shown.height())));
    QCOMPARE(w->panelText(WindowBase::TextPanel), landscape ? u"200×100 ㎜"_s : u"100×200 ㎜"_s);
    // The form keeps the size as entered, 1000 × 2000 tenths, also when the sheet is used in
    // landscape.
    QCOMPARE(UserPaperForms(formsFile()).papers(), QList<UserPaper>({{u"のし100x200"_s, 1000, 2000}}));
    // Registering changes the settings in effect, not the saved ones.
    QCOMPARE(readBytes(plvFile()), plv);
}

void TstPaperSettings::registeringRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("a paper of the printer's own") << u"A4"_s;
    // One character past the limit, the shortest name that is refused for its length.
    QTest::newRow("longer than a form name holds") << QString(UserPaperForms::MaxNameLength + 1, u'紙');
}

// The dialog lets both names through, so the confirmation comes first and the failure message
// second. Afterwards the card, the printer's paper and the forms file must be as before.
void TstPaperSettings::registeringRefused()
{
    QFETCH(QString, name);
    auto w = start();
    const QSize card = w->card()->cardSize();
    registerPaper(*w, name, u"100"_s, u"200"_s);
    QCOMPARE(askedTexts(), QStringList({ConfirmRegister, RegisterFailed}));
    QCOMPARE(m_asked.last().request.title, u"情報"_s);
    QCOMPARE(m_asked.last().request.icon, QMessageBox::Information);
    QCOMPARE(m_asked.last().request.buttons, QMessageBox::Ok);
    QCOMPARE(w->card()->cardSize(), card);
    QCOMPARE(w->printer().PaperName(), u"A4"_s);
    QVERIFY(UserPaperForms(formsFile()).papers().isEmpty());
}

void TstPaperSettings::deleting_data()
{
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QString>("message");  // shown after the dialog closed; empty for none
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<QStringList>("formsLeft");
    // 短冊 comes first because it is put into the file before のし is registered; the list keeps that
    // order.
    QTest::newRow("the paper in use") << u"のし"_s << InUse << QMessageBox::Warning
                                      << QStringList({u"短冊"_s, u"のし"_s});
    QTest::newRow("the printer's own paper") << u"A3"_s << DeleteFailed << QMessageBox::Information
                                             << QStringList({u"短冊"_s, u"のし"_s});
    // With no message expected the icon is not compared, so NoIcon only fills the column.
    QTest::newRow("a user paper not in use") << u"短冊"_s << QString() << QMessageBox::NoIcon
                                             << QStringList({u"のし"_s});
}

// Starts each row with two user papers: 短冊, already in the file, and のし, registered through the
// dialog and therefore in use. Whatever is deleted, the card and the current paper must stay the
// same.
void TstPaperSettings::deleting()
{
    QFETCH(QString, paper);
    QFETCH(QString, message);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QStringList, formsLeft);
    QVERIFY(UserPaperForms(formsFile()).put({u"短冊"_s, 600, 2500}));
    auto w = start();
    registerPaper(*w, u"のし"_s, u"100"_s, u"200"_s);
    QCOMPARE(w->printer().PaperName(), u"のし"_s);
    const QSize card = w->card()->cardSize();
    // Drops the confirmation of the registration above, so the list holds only what the deletion
    // asks.
    m_asked.clear();

    deletePaper(*w, paper);
    QStringList expected = {ConfirmDelete};
    if (!message.isEmpty())
        expected.append(message);
    QCOMPARE(askedTexts(), expected);
    if (!message.isEmpty()) {
        QCOMPARE(m_asked.last().request.title, u"情報"_s);
        QCOMPARE(m_asked.last().request.icon, icon);
        // The dialog only hands back the choice; the message about the outcome must come after it
        // has closed.
        QVERIFY(!m_asked.last().dialogOpen);
    }
    QStringList left;
    for (const UserPaper &form : UserPaperForms(formsFile()).papers())
        left.append(form.name);
    QCOMPARE(left, formsLeft);
    QCOMPARE(w->card()->cardSize(), card);
    QCOMPARE(w->printer().PaperName(), u"のし"_s);
}

// All fields hold valid values, so only the cancel button can be why nothing happens.
void TstPaperSettings::cancelChangesNothing()
{
    auto w = start();
    const QSize card = w->card()->cardSize();
    newPaper(*w, [](PaperSizeDialog &dialog) {
        dialog.edtPaperName->setText(u"のし"_s);
        dialog.nedtPaperW->setValue(100);
        dialog.nedtPaperH->setValue(200);
        QTest::mouseClick(dialog.bbtnCancel, Qt::LeftButton);
    });
    QVERIFY(m_asked.isEmpty());
    QCOMPARE(w->card()->cardSize(), card);
    QCOMPARE(w->printer().PaperName(), u"A4"_s);
    // Neither file may even be created; for the settings file this also shows that starting up
    // does not write one.
    QVERIFY(!QFile::exists(formsFile()));
    QVERIFY(!QFile::exists(plvFile()));
}

void TstPaperSettings::printerSetupWritesTheFileAndTheNextStartUsesIt()
{
    auto w = start();
    QVERIFY(!QFile::exists(plvFile()));
    m_setupUser = [](CurrentPrinter::SetupChoice &choice) {
        choice.paperName = u"B5"_s;
        choice.orientation = QPageLayout::Portrait;
        return true;
    };
    QTest::mouseClick(control<QToolButton>(*w, u"ssbPrint"_s), Qt::LeftButton);
    // The dialog started from the settings in effect: no file yet.
    QCOMPARE(m_setupShown.size(), 1);
    QCOMPARE(m_setupShown.first().printerName, CurrentPrinter::builtInPdfPrinterName());
    QCOMPARE(m_setupShown.first().paperName, u"A4"_s);
    QCOMPARE(m_setupShown.first().orientation, QPageLayout::Landscape);
    QVERIFY(m_asked.isEmpty());
    QVERIFY(QFile::exists(plvFile()));
    // B5 (JIS), 182 × 257 mm, at 96 dpi.
    QCOMPARE(w->card()->cardSize(), QSize(688, 972));
    QCOMPARE(w->panelText(WindowBase::TextPanel), u"182×257 ㎜"_s);

    // The first window is gone before the second starts, so B5 can come back only from what was
    // saved.
    w.reset();
    auto again = start();
    QCOMPARE(again->printer().PaperName(), u"B5"_s);
    QCOMPARE(again->card()->cardSize(), QSize(688, 972));
}

// The calibration sets the pair for the printer and paper in use; choosing another paper
// brings that paper's pair, choosing the first again brings its own, after a restart too.
void TstPaperSettings::offsetsKeptPerPaperAcrossARestart()
{
    // Confirms the setup dialog with another paper and leaves the rest of the choice alone. The
    // name is captured by value because m_setupUser keeps the lambda after this call has returned.
    const auto choosePaper = [this](MainWindow &window, const QString &paper) {
        m_setupUser = [paper](CurrentPrinter::SetupChoice &choice) {
            choice.paperName = paper;
            return true;
        };
        QTest::mouseClick(control<QToolButton>(window, u"ssbPrint"_s), Qt::LeftButton);
        QCOMPARE(window.printer().PaperName(), paper);
    };
    const auto offsets = [](MainWindow &window) {
        return QPointF(control<NumberEdit>(window, u"nedtOfsetX"_s)->value(),
                       control<NumberEdit>(window, u"nedtOfsetY"_s)->value());
    };

    auto w = start();
    choosePaper(*w, u"B5"_s);
    bool printed = false;
    // The script runs while the calibration dialog is open. It only notes whether printing is
    // connected; a check inside the lambda would leave just the lambda. `printed` also stays false
    // if the dialog never opens.
    scriptedDialogs(*w).calibrationDialog = [&printed](CalibrationDialog &dialog) {
        // Cross A landed 1.0 mm right of and 0.5 mm above where it should be; B agrees.
        dialog.findChild<NumberEdit *>(u"nedtALeft"_s)->setValue(21.0);
        dialog.findChild<NumberEdit *>(u"nedtATop"_s)->setValue(19.5);
        dialog.findChild<QCheckBox *>(u"chkBUsed"_s)->setChecked(false);
        printed = dialog.OnPrintPage != nullptr;
        QTest::mouseClick(dialog.findChild<QPushButton *>(u"btnOK"_s), Qt::LeftButton);
    };
    control<QAction>(*w, u"actCalibration"_s)->trigger();
    QVERIFY(printed);
    // The correction is the error with its sign turned: 1.0 mm too far right gives -1.0, and 0.5
    // mm too high gives +0.5.
    QCOMPARE(offsets(*w), QPointF(-1.0, 0.5));
    QVERIFY(QFile::exists(m_env->dataFolder() + u"PrinterOffsets.json"_s));

    // Never set on A5: the fields stay; set there by hand, they are A5's.
    choosePaper(*w, u"A5"_s);
    QCOMPARE(offsets(*w), QPointF(-1.0, 0.5));
    control<NumberEdit>(*w, u"nedtOfsetX"_s)->setValue(2.0);
    choosePaper(*w, u"B5"_s);
    QCOMPARE(offsets(*w), QPointF(-1.0, 0.5));
    choosePaper(*w, u"A5"_s);
    // Only X was typed on A5. Y had stayed at 0.5 from B5, and the pair is kept as a whole, so A5
    // brings back 2.0 and 0.5.
    QCOMPARE(offsets(*w), QPointF(2.0, 0.5));

    QVERIFY(w->close());  // asked and answered: the settings are saved
    w.reset();
    auto again = start();
    QCOMPARE(offsets(*again), QPointF(2.0, 0.5));  // the pair in force when it closed (POSI)
    choosePaper(*again, u"B5"_s);
    // The close left A5's pair in the fields, so B5's own can come only from the pairs kept per
    // paper.
    QCOMPARE(offsets(*again), QPointF(-1.0, 0.5));
}

void TstPaperSettings::printerSetupCancelledAfterADesignsSettings()
{
    auto w = start();
    // Confirming without a change still writes the file, which gives the test saved settings to
    // return to.
    m_setupUser = [](CurrentPrinter::SetupChoice &) { return true; };
    QTest::mouseClick(control<QToolButton>(*w, u"ssbPrint"_s), Qt::LeftButton);  // Kazaru.plv: A4 landscape
    const QByteArray plv = readBytes(plvFile());
    QVERIFY(!plv.isEmpty());

    // A design brings its own settings, A3 portrait, and the card takes them.
    const QString design = m_env->root() + u"/お祝い.kzrp"_s;
    {
        // A separate printer writes the design's settings, so the window's printer is untouched
        // until it loads them below.
        CurrentPrinter other;
        other.useSystemPrinter();
        QVERIFY(other.applyChoice({other.PrinterName(), u"A3"_s, QPageLayout::Portrait, QPrinter::Auto}));
        QVERIFY(other.SaveToFile(design));
    }
    QVERIFY(w->printer().LoadFromFile(design));
    w->applyPaperChange();
    const QSize a3Card = w->card()->cardSize();
    // A3 is 842 × 1191 points, which at 96 dpi makes 1122.7 × 1588 pixels, so 1123 × 1588.
    QCOMPARE(a3Card, QSize(1123, 1588));

    m_setupUser = [](CurrentPrinter::SetupChoice &) { return false; };
    QTest::mouseClick(control<QToolButton>(*w, u"ssbPrint"_s), Qt::LeftButton);
    QCOMPARE(m_setupShown.size(), 2);
    // The dialog starts from the saved A4 landscape and not from the design's A3: the settings
    // file is loaded before the dialog opens, and cancelling does not bring the design's settings
    // back.
    QCOMPARE(m_setupShown.last().paperName, u"A4"_s);
    QCOMPARE(m_setupShown.last().orientation, QPageLayout::Landscape);
    // The saved settings are in effect again; the card waits for the next change.
    QCOMPARE(w->printer().PaperName(), u"A4"_s);
    QCOMPARE(sheetMm(w->printer()), QSize(297, 210));
    QCOMPARE(w->card()->cardSize(), a3Card);
    QCOMPARE(readBytes(plvFile()), plv);
    QVERIFY(m_asked.isEmpty());
}

void TstPaperSettings::printerSetupCannotWriteTheFile()
{
    // A folder where the file should be: not even root can write the file there.
    QVERIFY(QDir().mkpath(plvFile()));
    auto w = start();
    const QSize card = w->card()->cardSize();
    m_setupUser = [](CurrentPrinter::SetupChoice &choice) {
        choice.orientation = QPageLayout::Portrait;
        return true;
    };
    QTest::mouseClick(control<QToolButton>(*w, u"ssbPrint"_s), Qt::LeftButton);
    QCOMPARE(askedTexts(), QStringList({u"ファイル %1 を作成できません。"_s.arg(plvFile())}));
    // The title differs from the paper messages, which all carry 情報.
    QCOMPARE(m_asked.first().request.title, u"警告"_s);
    // The change stops there, as a run-time error would stop it.
    QCOMPARE(w->card()->cardSize(), card);
    QVERIFY(QFileInfo(plvFile()).isDir());
}

// Each row gives the bytes of Kazaru.plv before the start, and the card and paper the window must
// come up with.
void TstPaperSettings::startUpWithAFileOfAnotherMachine_data()
{
    QTest::addColumn<QByteArray>("plv");
    QTest::addColumn<QSize>("card");
    QTest::addColumn<QString>("paper");
    // Nothing can be taken from these bytes, so the start falls back to A4 landscape: 842 × 595
    // points, or 1123 × 793 pixels.
    QTest::newRow("unreadable: the system's printer, landscape") << QByteArray("KZRPRSET\x01") << QSize(1123, 793)
                                                                  << u"A4"_s;
    // A printer not installed here: its device settings (A5) mean nothing to ours; the
    // paper number (B4), orientation and source still apply.
    const DeviceSettings gone{u"Gone"_s, u"A5"_s, u"A5"_s, QPageSize::A5, 148000, 210000, 1, 6, 600};
    QTest::newRow("a printer not installed") << PrinterSettingsFile::serialize(
        {u"Gone"_s, gone.toBytes(), 0, u"B4 (JIS)"_s, 12, QPrinter::Auto, 1, {}}) << QSize(972, 1376) << u"B4"_s;
}

void TstPaperSettings::startUpWithAFileOfAnotherMachine()
{
    QFETCH(QByteArray, plv);
    QFETCH(QSize, card);
    QFETCH(QString, paper);
    writeBytes(plvFile(), plv);
    auto w = start();
    // The user is not told about an unusable file or a missing printer; the window just starts.
    QVERIFY(m_asked.isEmpty());
    QCOMPARE(w->printer().PaperName(), paper);
    QCOMPARE(w->card()->cardSize(), card);
    // This is the resolution of the printer really in use; the one in the absent printer's
    // settings must not be taken over.
    QCOMPARE(w->printer().YResolution(), 1200);
    // Starting up must leave the file as it is, even when its content could not be used.
    QCOMPARE(readBytes(plvFile()), plv);
}

void TstPaperSettings::setupDialogOffersThePrintersPapers()
{
    QVERIFY(UserPaperForms(formsFile()).put({u"短冊"_s, 600, 2500}));
    CurrentPrinter printer;
    printer.useSystemPrinter();
    // Setting a user paper also makes it the current one, which is what the dialog must then show.
    QVERIFY(printer.SetUserPaper(u"短冊"_s, 600, 2500));
    PrinterSetupDialog dialog(printer, printer.currentChoice());
    QCOMPARE(dialog.cmbPrinter->currentText(), CurrentPrinter::builtInPdfPrinterName());
    QCOMPARE(dialog.cmbPaper->count(), printer.PaperList().size());
    QCOMPARE(dialog.cmbPaper->currentText(), u"短冊"_s);
    QVERIFY(dialog.rbPortrait->isChecked());
    dialog.cmbPaper->setCurrentText(u"A5"_s);
    dialog.rbLandscape->setChecked(true);
    // The dialog changes nothing itself: choice() only reports its controls, and applyChoice()
    // puts them into effect. It can therefore be tested without being shown.
    QVERIFY(printer.applyChoice(dialog.choice()));
    QCOMPARE(printer.PaperName(), u"A5"_s);
    QCOMPARE(sheetMm(printer), QSize(210, 148));

    // A size the printer does not list shows no paper and stays when confirmed.
    QVERIFY(printer.SetUserPaper(u"仮"_s, 900, 900));
    // The printer itself allows deleting the paper in use; that refusal belongs to the window's
    // new-paper button. The name is lost but the size stays in effect, so 900 × 900 tenths still
    // gives 90 × 90 mm below.
    QVERIFY(printer.DeleteUserPaper(u"仮"_s));
    QCOMPARE(printer.PaperName(), QString());
    PrinterSetupDialog unlisted(printer, printer.currentChoice());
    QCOMPARE(unlisted.cmbPaper->currentIndex(), -1);
    QVERIFY(printer.applyChoice(unlisted.choice()));
    QCOMPARE(sheetMm(printer), QSize(90, 90));
}

void TstPaperSettings::userPapersOnQueue()
{
    const QString server = qEnvironmentVariable("KAZARU_TEST_CUPS_SERVER");
    if (server.isEmpty())
        QSKIP("no private CUPS server: run scripts/test.sh, or set KAZARU_TEST_CUPS_SERVER");
    qputenv("CUPS_SERVER", server.toLocal8Bit());
    const QString forms = formsFile();
    const QString saved = m_env->root() + u"/queue.kzrp"_s;
    // Checks on another thread would only leave the lambda, so the results are collected here and
    // compared afterwards. The starting values are wrong on purpose: if a step does not run, its
    // comparison fails. "not loaded" is needed because the expected name is empty.
    struct {
        QString printer, paper, paperAfterLoad = u"not loaded"_s;
        QSize mmAfterLoad;
        bool portraitTaken = false, landscapeTaken = false, deletedOwn = true, deletedUser = false;
        QSize portraitMm, landscapeMm;
        QStringList listed, listedAfterDelete;
    } seen;
    // libcups keeps its server per thread and reads CUPS_SERVER when a thread first needs it. This
    // thread may already have settled on the missing socket; a fresh one picks up the value just
    // set.
    onFreshThread([&] {
        CurrentPrinter printer;
        printer.setUserPaperFile(forms);
        printer.useSystemPrinter();
        seen.printer = printer.PrinterName();
        seen.portraitTaken = printer.SetUserPaper(u"のし100x200"_s, 1000, 2000);
        seen.paper = printer.PaperName();
        seen.portraitMm = sheetMm(printer);
        // Saved while のし100x200 is in use upright, before the turn to landscape and the deletion,
        // so the second printer meets a file whose paper is no longer registered.
        printer.SaveToFile(saved);
        printer.setOrientation(QPageLayout::Landscape);
        seen.landscapeTaken = printer.SetUserPaper(u"横のし"_s, 1000, 2000);
        seen.landscapeMm = sheetMm(printer);
        seen.listed = printer.PaperList();
        // A4 belongs to the queue and not to the user papers, so this has to return false.
        seen.deletedOwn = printer.DeleteUserPaper(u"A4"_s);
        seen.deletedUser = printer.DeleteUserPaper(u"のし100x200"_s);
        seen.listedAfterDelete = printer.PaperList();

        CurrentPrinter next;
        next.setUserPaperFile(forms);
        // The file's device settings still give the size of a paper deleted since.
        if (next.LoadFromFile(saved)) {
            seen.paperAfterLoad = next.PaperName();
            seen.mmAfterLoad = sheetMm(next);
        }
    });
    QCOMPARE(seen.printer, u"KazaruPDF"_s);
    QVERIFY(seen.portraitTaken);
    QCOMPARE(seen.paper, u"のし100x200"_s);
    QCOMPARE(seen.portraitMm, QSize(100, 200));
    QVERIFY(seen.landscapeTaken);
    QCOMPARE(seen.landscapeMm, QSize(200, 100));
    // User papers follow the queue's own, in the order they were registered.
    QCOMPARE(seen.listed.mid(seen.listed.size() - 2), QStringList({u"のし100x200"_s, u"横のし"_s}));
    QVERIFY(seen.listed.contains(u"A4"_s));
    QVERIFY(!seen.deletedOwn);
    QVERIFY(seen.deletedUser);
    QVERIFY(!seen.listedAfterDelete.contains(u"のし100x200"_s));
    // The name is gone with the form, but the size survives in the file's device settings.
    QCOMPARE(seen.paperAfterLoad, QString());
    QCOMPARE(seen.mmAfterLoad, QSize(100, 200));
}

// A queue that offers only fixed sizes must refuse user papers, and a refused registration must
// leave no trace in the forms file.
void TstPaperSettings::queueWithoutCustomSizes()
{
    const QString server = qEnvironmentVariable("KAZARU_TEST_CUPS_SERVER");
    if (server.isEmpty())
        QSKIP("no private CUPS server: run scripts/test.sh, or set KAZARU_TEST_CUPS_SERVER");
    const QString queue = u"KazaruFixedPaper"_s;
    addMarginsQueue(server, queue);
    // A failed check inside addMarginsQueue() leaves only that function, so the test has to stop
    // itself here.
    if (QTest::currentTestFailed())
        return;

    QVERIFY(UserPaperForms(formsFile()).put({u"短冊"_s, 600, 2500}));
    // The sheet is stored upright, 182 × 257 mm in thousandths, and is expected back in landscape
    // as 257 × 182.
    const DeviceSettings b5{queue, u"JIS B5"_s, u"B5"_s, QPageSize::JisB5, 182000, 257000, 1, QPrinter::Auto, 1200};
    QVERIFY(PrinterSettingsFile::write(plvFile(), {queue, b5.toBytes(), 1, u"JIS B5"_s, 13, QPrinter::Auto, 1, {}}));
    qputenv("CUPS_SERVER", server.toLocal8Bit());
    const QString forms = formsFile();
    const QString plv = plvFile();
    // Both `taken` flags start as true because false is expected; a step that never ran cannot
    // pass for a refusal.
    struct {
        bool loaded = false, taken = true, retaken = true;
        QString printer, paper;
        QSize mm;
        QStringList listed;
    } seen;
    onFreshThread([&] {
        CurrentPrinter printer;
        printer.setUserPaperFile(forms);
        seen.loaded = printer.LoadFromFile(plv);
        seen.printer = printer.PrinterName();
        seen.paper = printer.PaperName();
        seen.mm = sheetMm(printer);
        seen.listed = printer.PaperList();
        seen.taken = printer.SetUserPaper(u"のし"_s, 1000, 2000);
        // The first call tries a new name, this one a name already in the file. Undoing the first
        // means removing an entry; undoing this one means putting 60 × 250 mm back in place of 100
        // × 200.
        seen.retaken = printer.SetUserPaper(u"短冊"_s, 1000, 2000);
    });
    QVERIFY(seen.loaded);
    QCOMPARE(seen.printer, queue);
    QCOMPARE(seen.paper, u"JIS B5"_s);
    QCOMPARE(seen.mm, QSize(257, 182));
    // 短冊 is in the forms file but is not offered here, as this queue cannot print it.
    QCOMPARE(seen.listed, QStringList({u"A4"_s, u"JIS B5"_s}));
    QVERIFY(!seen.taken);
    QVERIFY(!seen.retaken);
    // The registrations were undone; the user papers stay, unchanged, for printers that take them.
    QCOMPARE(UserPaperForms(formsFile()).papers(), QList<UserPaper>({{u"短冊"_s, 600, 2500}}));
}

// The class with Q_OBJECT is declared in a .cpp, so the moc output has to be included in this same
// file, after the class.
KAZARU_WIDGET_TEST_MAIN(TstPaperSettings)
#include "tst_papersettings.moc"
