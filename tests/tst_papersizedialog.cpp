// "定形の大きさ" in the "用紙設定" dialog: choosing a size fills the fields a user would
// otherwise type, and the main window offers the data folder's table, telling its bad lines
// once a run.
#include "ModalDialog.h"
#include "TestFiles.h"
#include "WidgetTestMain.h"
#include "WindowControls.h"
#include "WindowFixture.h"

#include "ui/platform/MessageBoxes.h"
#include "ui/platform/NumberEdit.h"
#include "core/print/PaperSizeTable.h"
#include "ui/print/PaperSizeDialog.h"
#include "core/settings/DataTable.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace WindowControls;

namespace {

const QString Placeholder = u"（大きさを選ぶ）"_s;
const QString SkippedHeading = u"用紙の一覧（Papers.txt）の次の行は読めなかったため、使わずにおきます。"_s;

QStringList itemsOf(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

// Picks the entry `steps` below the current one from the keyboard, as a user would.
void chooseBelow(QComboBox *combo, int steps)
{
    combo->setFocus();
    for (int i = 0; i < steps; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
}

} // namespace

class TstPaperSizeDialog : public QObject
{
    Q_OBJECT
    QList<MessageRequest> m_asked;
    WindowFixture F;

    // Clicks the new-paper button and lets `act` look at the dialog it opens; the dialog
    // is then cancelled.
    void openDialog(const std::function<void(PaperSizeDialog &)> &act)
    {
        const bool opened = workModalDialog<PaperSizeDialog>(
            [this] { QTest::mouseClick(control<QToolButton>(*F.window, u"ssbNewPaper"_s), Qt::LeftButton); }, act);
        QVERIFY2(opened, "the dialog did not open");
    }

private slots:
    void init()
    {
        m_asked.clear();
        MessageBoxes::setResponder([this](const MessageRequest &request) {
            m_asked.append(request);
            return QMessageBox::Yes;
        });
    }
    void cleanup()
    {
        F.stop();
        MessageBoxes::setResponder({});
    }

    void chosenSizeCanBeChangedAndRegistered();
    void dataFolderTableAndItsBadLines_data();
    void dataFolderTableAndItsBadLines();
};

void TstPaperSizeDialog::chosenSizeCanBeChangedAndRegistered()
{
    PaperSizeDialog dialog;
    dialog.setCatalogue(PaperSizeTable::fromRows(
        DataTable::parse(u"A4\t210\t297\tJIS\n短冊のし\t60.5\t250\n"_s), PaperSizeTable::FileName));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.lblPaperPreset->text(), u"定形の大きさ"_s);
    QCOMPARE(itemsOf(dialog.cmbPaperPreset),
             QStringList({Placeholder, u"A4（210 × 297 mm）"_s, u"短冊のし（60.5 × 250 mm）"_s}));
    QCOMPARE(dialog.cmbPaperPreset->currentIndex(), 0);

    // Above the register part's fields, and everything still inside the fixed-size dialog.
    const QList<QWidget *> topToBottom = {dialog.cmbPaperPreset, dialog.Label2, dialog.edtPaperName, dialog.Label1,
                                          dialog.nedtPaperW, dialog.Label7, dialog.cmbPaperName, dialog.bbtnUpdate};
    for (qsizetype i = 1; i < topToBottom.size(); ++i)
        QVERIFY2(topToBottom.at(i)->y() >= topToBottom.at(i - 1)->geometry().bottom(),
                 qPrintable(topToBottom.at(i)->objectName()));
    QVERIFY(dialog.rect().contains(dialog.bbtnUpdate->geometry()));

    // What the user typed first is replaced by the chosen size...
    dialog.edtPaperName->setText(u"手書き"_s);
    chooseBelow(dialog.cmbPaperPreset, 2);
    QCOMPARE(dialog.edtPaperName->text(), u"短冊のし"_s);
    QCOMPARE(dialog.nedtPaperW->value(), 60.5);
    QCOMPARE(dialog.nedtPaperH->value(), 250.0);

    // ...the placeholder leaves it alone...
    QTest::keyClick(dialog.cmbPaperPreset, Qt::Key_Home);
    QCOMPARE(dialog.cmbPaperPreset->currentText(), Placeholder);
    QCOMPARE(dialog.edtPaperName->text(), u"短冊のし"_s);
    QCOMPARE(dialog.nedtPaperW->value(), 60.5);

    // ...and the width can still be typed over before registering.
    dialog.nedtPaperW->setFocus();
    dialog.nedtPaperW->selectAll();
    QTest::keyClicks(dialog.nedtPaperW, u"72.5"_s);
    QTest::mouseClick(dialog.bbtnUpdate, Qt::LeftButton);
    QCOMPARE(m_asked.size(), 1);
    QCOMPARE(m_asked.first().text, u"登録します。\n\rよろしいですか？"_s);
    QVERIFY(!dialog.isVisible());
    QVERIFY(dialog.FblnSetFlg);
    QCOMPARE(dialog.FintTran, 0);
    QCOMPARE(dialog.FstrPaperName, u"短冊のし"_s);
    QCOMPARE(dialog.FintPaperWidth, 725);
    QCOMPARE(dialog.FintPaperHeight, 2500);
}

void TstPaperSizeDialog::dataFolderTableAndItsBadLines_data()
{
    // The data folder's Papers.txt as a shop leaves it after editing the copy Kazaru wrote,
    // which starts with a byte-order mark.
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QStringList>("offered");  // after the placeholder
    QTest::addColumn<QString>("told");  // the message at the first opening; empty for none

    QTest::newRow("a shop's own size") << QByteArray("\xEF\xBB\xBF店の大判\t400\t600\t採寸\nA4\t210\t297\n")
                                       << QStringList({u"店の大判（400 × 600 mm）"_s, u"A4（210 × 297 mm）"_s})
                                       << QString();
    QTest::newRow("a bad line among good ones")
        << QByteArray("\xEF\xBB\xBF店の大判\t400\t600\n壊れた行\n小\t1\t1\n")
        << QStringList({u"店の大判（400 × 600 mm）"_s})
        << SkippedHeading + u"\n\nPapers.txt: 2 行目（列の数が違います）\n"
                            u"Papers.txt: 3 行目（大きさが扱える範囲（一辺 10 mm～3 m）にありません）"_s;

    // A file of junk is named by its first ten lines: the message must fit on the screen.
    QByteArray junk;
    QStringList named;
    for (int line = 1; line <= 12; ++line) {
        junk += "junk\n";
        if (line <= 10)
            named.append(u"Papers.txt: %1 行目（列の数が違います）"_s.arg(line));
    }
    QTest::newRow("nothing but bad lines") << junk << QStringList()
                                           << SkippedHeading + u"\n\n"_s + named.join(u'\n') + u"\nほか 2 行"_s;
}

void TstPaperSizeDialog::dataFolderTableAndItsBadLines()
{
    QFETCH(QByteArray, table);
    QFETCH(QStringList, offered);
    QFETCH(QString, told);
    F.start([&](const TestEnvironment &env) { writeBytes(env.dataFolder() + u"Papers.txt"_s, table); });
    // The fixture's own responder only keeps the texts.
    init();

    for (int opening = 1; opening <= 2; ++opening) {
        QStringList listed;
        openDialog([&](PaperSizeDialog &dialog) { listed = itemsOf(dialog.cmbPaperPreset); });
        QCOMPARE(listed, QStringList({Placeholder}) + offered);
    }
    if (told.isEmpty()) {
        QVERIFY(m_asked.isEmpty());
        return;
    }
    // Told at the first opening only.
    QCOMPARE(m_asked.size(), 1);
    QCOMPARE(m_asked.first().title, u"Kazaru"_s);
    QCOMPARE(m_asked.first().text, told);
}

KAZARU_WIDGET_TEST_MAIN(TstPaperSizeDialog)
#include "tst_papersizedialog.moc"
