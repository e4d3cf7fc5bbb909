// The settings dialog on its own and opened from the main window's menu.
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "WidgetTestMain.h"
#include "WindowControls.h"

#include "ui/mainwindow/MainWindow.h"
#include "ui/card/TextItemFrame.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/platform/ColorComboBox.h"
#include "ui/platform/FontNameComboBox.h"
#include "ui/platform/NumberEdit.h"
#include "ui/platform/UpDownButtons.h"
#include "core/settings/AppSettings.h"
#include "core/settings/SettingsModel.h"
#include "core/settings/SettingsStore.h"
#include "ui/settings/SettingsDialog.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <memory>

using namespace Qt::StringLiterals;
using namespace WindowControls;

namespace {

QStringList comboItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

// Another entry of the font list than the one shown.
QString otherFont(const FontNameComboBox *combo, const QString &than)
{
    // Takes the first entry with a different text, so the result depends on the fonts in the list.
    // It is a null string when there is no other entry.
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) != than)
            return combo->itemText(i);
    }
    return QString();
}

} // namespace

// Most tests open the dialog on a model of their own and drive its controls directly; the last two
// reach it through the main window's menu. Message boxes are answered by a responder, so none of
// them waits for a user.
class TstSettingsDialog : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnvironment> m_env;
    // The dialog is given a reference to this model. The dialogs are locals of the tests and are
    // gone before init replaces it.
    std::unique_ptr<SettingsModel> m_settings;
    // The requests in the order they came, so a test can check the question and a later error by
    // index.
    QList<MessageRequest> m_asked;
    // The answer to boxes that offer Yes; a test sets it to No before it clicks OK.
    QMessageBox::StandardButton m_answer = QMessageBox::Yes;

    // Shown without exec(), so the call returns at once and the test can work the controls while
    // the dialog is open.
    std::unique_ptr<SettingsDialog> openDialog()
    {
        auto dialog = std::make_unique<SettingsDialog>(*m_settings);
        dialog->show();
        return dialog;
    }
    QString dataFile(const QString &name) const { return m_env->dataFolder() + name; }

private Q_SLOTS:
    // Builds a seeded data folder and a model that matches it. Only the word lists are loaded from
    // there: fonts, colours and history size keep the defaults of AppSettings, which the tests
    // rely on.
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        AppSettings settings;
        settings.dataFolder = m_env->dataFolder();
        QVERIFY(SettingsStore::prepareDataFolder(settings.dataFolder));
        SettingsStore::LoadWordLists(settings);
        m_settings = std::make_unique<SettingsModel>();
        m_settings->setValues(settings);
        m_asked.clear();
        m_answer = QMessageBox::Yes;
        MessageBoxes::setResponder([this](const MessageRequest &request) {
            m_asked.append(request);
            // Boxes without a Yes button, such as the error about a word list, get OK.
            return request.buttons.testFlag(QMessageBox::Yes) ? m_answer : QMessageBox::Ok;
        });
    }
    // The responder captures this, so it is removed before the test object can go away.
    void cleanup()
    {
        MessageBoxes::setResponder({});
        m_env.reset();
    }

    void opensWithTheSharedSettings()
    {
        m_settings->edit([](AppSettings &settings) {
            // 3158064 is 0x303030, the dark grey the colour box shows as 薄墨.
            settings.fonts[1] = {u"@IPAexMincho"_s, 24, 3158064};
            settings.selectedFrameColor = 255;          // red
            settings.unselectedFrameColor = 0x00C0C0C0; // silver
            settings.historySize = 35;
        });
        const AppSettings &settings = m_settings->values();
        auto dialog = openDialog();
        QCOMPARE(dialog->windowTitle(), u"設定"_s);
        QCOMPARE(dialog->panelText(WindowBase::TextPanel), u"設定"_s);
        // The dialog opens on the first kind, so the boxes show the defaults of fonts[0] and not
        // the entry edited above.
        QVERIFY(dialog->rdgFldItems[0]->isChecked());
        QCOMPARE(dialog->fcmbFldFont->currentText(), u"@ＭＳ 明朝"_s);
        QCOMPARE(dialog->cmbFontSize->currentText(), u"11"_s);
        QCOMPARE(dialog->cmbFontColor->currentText(), u"黒"_s);
        QCOMPARE(dialog->cmbActColor->selectedColor(), QColor(Qt::red));
        QCOMPARE(dialog->cmbNotActColor->selectedColor(), QColor(192, 192, 192));
        QCOMPARE(dialog->cmbActColor->count(), 16);  // a known colour adds no entry
        QCOMPARE(dialog->nedtRireki->value(), 35.0);
        QCOMPARE(dialog->udRireki->Position(), 35);
        QCOMPARE(SettingsDialog::memoLines(dialog->memButuji), settings.butuji);
        QCOMPARE(SettingsDialog::memoLines(dialog->memAdd), settings.moji);

        // Choosing another kind fills the three boxes from that kind's entry.
        dialog->rdgFldItems[1]->click();
        QCOMPARE(dialog->fcmbFldFont->currentText(), u"@IPAexMincho"_s);
        QCOMPARE(dialog->cmbFontSize->currentText(), u"24"_s);
        QCOMPARE(dialog->cmbFontColor->currentText(), u"薄墨"_s);
    }

    // Each kind keeps its own working entry; all three are taken over together.
    void workingEntriesPerKind()
    {
        auto dialog = openDialog();
        const QString inscriptionFont = otherFont(dialog->fcmbFldFont, u"@ＭＳ 明朝"_s);
        dialog->fcmbFldFont->setCurrentIndex(dialog->fcmbFldFont->findText(inscriptionFont));
        // Font and colour are changed for the first kind and the size for the second, so that
        // values carried over from one kind to the other would show.
        dialog->cmbFontColor->setCurrentIndex(dialog->cmbFontColor->findText(u"赤"_s));
        dialog->rdgFldItems[1]->click();
        QCOMPARE(dialog->fcmbFldFont->currentText(), u"@ＭＳ 明朝"_s);
        QCOMPARE(dialog->cmbFontColor->currentText(), u"黒"_s);
        dialog->cmbFontSize->setCurrentIndex(dialog->cmbFontSize->findText(u"36"_s));
        dialog->rdgFldItems[0]->click();
        QCOMPARE(dialog->fcmbFldFont->currentText(), inscriptionFont);
        // The 36 chosen for the second kind has not reached the first.
        QCOMPARE(dialog->cmbFontSize->currentText(), u"11"_s);

        // A copy of the model as it is while the dialog holds changed entries.
        const AppSettings before = m_settings->values();
        QCOMPARE(before.fonts[0].name, u"@ＭＳ 明朝"_s);  // nothing taken over before OK
        dialog->bbtnUpdate->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        const AppSettings &after = m_settings->values();
        QCOMPARE(after.fonts[0].name, inscriptionFont);
        QCOMPARE(after.fonts[0].color, 0x0000FFu);  // red in Windows order
        QCOMPARE(after.fonts[1].size, 36);
        QCOMPARE(after.fonts[1].name, u"@ＭＳ 明朝"_s);
        // The third kind was not opened in this test and keeps its default size.
        QCOMPARE(after.fonts[2].size, 11);
    }

    // A font or size from the settings file that the lists lack shows an empty box and
    // survives unless the user picks another.
    void valuesOutsideTheLists_data()
    {
        QTest::addColumn<QString>("pick");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("font");
        // The boxes are empty, yet OK must write back 13 and the unknown font.
        QTest::newRow("untouched") << QString() << 13 << u"Kein Font"_s;
        // Picking a size replaces the size alone; the font that the list lacks stays.
        QTest::newRow("size chosen") << u"14"_s << 14 << u"Kein Font"_s;
    }
    void valuesOutsideTheLists()
    {
        QFETCH(QString, pick);
        QFETCH(int, size);
        QFETCH(QString, font);
        m_settings->edit([](AppSettings &settings) { settings.fonts[0] = {u"Kein Font"_s, 13, 0}; });
        auto dialog = openDialog();
        // 13 is not among the offered sizes, so nothing is selected, rather than the nearest size.
        QCOMPARE(dialog->cmbFontSize->currentIndex(), -1);
        QCOMPARE(dialog->cmbFontSize->currentText(), QString());
        QCOMPARE(dialog->fcmbFldFont->currentIndex(), -1);
        // Going to another kind and back fills the boxes again without storing.
        dialog->rdgFldItems[2]->click();
        // If filling the boxes counted as a choice, coming back here would overwrite 13 and the
        // font name with the empty texts.
        dialog->rdgFldItems[0]->click();
        if (!pick.isEmpty())
            dialog->cmbFontSize->setCurrentIndex(dialog->cmbFontSize->findText(pick));
        dialog->bbtnUpdate->click();
        QCOMPARE(m_settings->values().fonts[0].size, size);
        QCOMPARE(m_settings->values().fonts[0].name, font);
    }

    void historySize_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("upDown");   // the up-down's position after typing
        QTest::addColumn<int>("stored");
        // Zero and negative entries are raised to 1, both in the up-down and in what is stored.
        QTest::newRow("zero") << u"0"_s << 1 << 1;
        QTest::newRow("negative") << u"-3"_s << 1 << 1;
        QTest::newRow("within") << u"42"_s << 42 << 42;
        // The up-down stops at 100, but the typed number itself is stored, so 150 survives.
        QTest::newRow("above the up-down") << u"150"_s << 100 << 150;
    }
    void historySize()
    {
        QFETCH(QString, typed);
        QFETCH(int, upDown);
        QFETCH(int, stored);
        auto dialog = openDialog();
        // Selects the old number so that the typed keys replace it and are not added to it.
        dialog->nedtRireki->selectAll();
        QTest::keyClicks(dialog->nedtRireki, typed);
        // The position follows the typing before OK is clicked.
        QCOMPARE(dialog->udRireki->Position(), upDown);
        dialog->bbtnUpdate->click();
        QCOMPARE(m_settings->values().historySize, stored);
    }

    // The up-down steps within 1..100 and writes its position into the field.
    void upDownSteps()
    {
        m_settings->edit([](AppSettings &settings) { settings.historySize = 150; });
        auto dialog = openDialog();
        QCOMPARE(dialog->nedtRireki->value(), 150.0);
        QCOMPARE(dialog->udRireki->Position(), 100);
        // The position is already at its upper end, so the click cannot raise it, but it still
        // writes 100 over the 150 in the field.
        dialog->udRireki->upButton()->click();
        QCOMPARE(dialog->nedtRireki->value(), 100.0);
        dialog->udRireki->downButton()->click();
        QCOMPARE(dialog->nedtRireki->value(), 99.0);
        // Setting the field moves the up-down along, which puts it at its lower end; the next
        // click down must then leave 1.
        dialog->nedtRireki->setValue(1);
        dialog->udRireki->downButton()->click();
        QCOMPARE(dialog->nedtRireki->value(), 1.0);
    }

    // OK writes the four lists at once in code page 932 with CR LF, and reloads them.
    void wordListsWrittenOnOk()
    {
        auto dialog = openDialog();
        // The empty line in the middle is kept as an entry, while the final line feed adds none:
        // three entries in all.
        dialog->memKeiji->setPlainText(u"御祝\n\n寿\n"_s);
        dialog->memButuji->clear();
        // This is the wave dash U+301C. It is stored as the bytes 81 60 and read back as the
        // fullwidth tilde U+FF5E, which the check of sonota below expects.
        dialog->memSonota->setPlainText(u"粗品〜"_s);
        dialog->memAdd->setPlainText(u"吉日"_s);
        dialog->bbtnUpdate->click();
        // Only the question was asked; a successful update shows no further box.
        QCOMPARE(m_asked.size(), 1);
        QCOMPARE(m_asked[0].title, u"情報"_s);
        QCOMPARE(m_asked[0].text, u"更新します。\r\nよろしいですか？"_s);
        QCOMPARE(m_asked[0].icon, QMessageBox::Information);
        QCOMPARE(m_asked[0].buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(readBytes(dataFile(u"Keiji.txt"_s)), QByteArray("\x8c\xe4\x8fj\r\n\r\n\x8e\xf5\r\n"));
        // A cleared list leaves an empty file behind. Were the file missing, prepareDataFolder
        // would seed the list again the next time.
        QVERIFY(QFileInfo::exists(dataFile(u"Butuji.txt"_s)));
        QCOMPARE(readBytes(dataFile(u"Butuji.txt"_s)), QByteArray());
        QCOMPARE(readBytes(dataFile(u"Sonota.txt"_s)), QByteArray("\x91\x65\x95\x69\x81`\r\n"));
        const AppSettings &settings = m_settings->values();
        QCOMPARE(settings.keiji, QStringList({u"御祝"_s, QString(), u"寿"_s}));
        QVERIFY(settings.butuji.isEmpty());
        // The typed character has become the other one, which shows that the list was read back
        // from the file and not copied from the text box.
        QCOMPARE(settings.sonota, QStringList{u"粗品～"_s});
        QCOMPARE(settings.moji, QStringList{u"吉日"_s});
    }

    // No to the question, Cancel and Esc leave the settings and the files as they were.
    void nothingTakenOver_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("answer No") << u"no"_s;
        QTest::newRow("Cancel") << u"cancel"_s;
        QTest::newRow("Esc") << u"esc"_s;
    }
    void nothingTakenOver()
    {
        QFETCH(QString, how);
        const QByteArray keiji = readBytes(dataFile(u"Keiji.txt"_s));
        // A copy, since a reference into the model would follow any change and make the
        // comparisons at the end meaningless.
        const AppSettings before = m_settings->values();
        auto dialog = openDialog();
        dialog->memKeiji->setPlainText(u"変更"_s);
        dialog->cmbFontSize->setCurrentIndex(dialog->cmbFontSize->findText(u"80"_s));
        dialog->cmbActColor->setCurrentIndex(0);
        dialog->nedtRireki->setValue(7);
        if (how == u"no"_s) {
            m_answer = QMessageBox::No;
            dialog->bbtnUpdate->click();
            // No leads back to the open dialog with the entries intact, so the user can go on
            // editing.
            QVERIFY(dialog->isVisible());
            QCOMPARE(dialog->memKeiji->toPlainText(), u"変更"_s);
            QCOMPARE(dialog->cmbFontSize->currentText(), u"80"_s);
            // The size has already gone into the dialog's working entry for the first kind, though
            // not into the model.
            QCOMPARE(dialog->FintFldFontSz[0], 80);
            QCOMPARE(dialog->nedtRireki->value(), 7.0);
        } else if (how == u"cancel"_s) {
            dialog->bbtnCancel->click();
            QVERIFY(!dialog->isVisible());
        } else {
            // The key goes to the text box, which must let Esc through to the dialog.
            QTest::keyClick(dialog->memKeiji, Qt::Key_Escape);
            QVERIFY(!dialog->isVisible());
            QCOMPARE(dialog->result(), int(QDialog::Rejected));
        }
        // The three ways out must have the same result for the file and the model.
        QCOMPARE(readBytes(dataFile(u"Keiji.txt"_s)), keiji);
        const AppSettings &after = m_settings->values();
        QCOMPARE(after.fonts[0].size, before.fonts[0].size);
        QCOMPARE(after.selectedFrameColor, before.selectedFrameColor);
        QCOMPARE(after.historySize, before.historySize);
        QCOMPARE(after.keiji, before.keiji);
    }

    // A list that cannot be written stops OK there: fonts and colours are already taken
    // over, the history size and the later lists are not, the dialog stays open.
    void unwritableWordList()
    {
        // A folder of the same name makes writing this one file fail, for root as well, while the
        // other lists stay writable.
        QFile::remove(dataFile(u"Sonota.txt"_s));
        QVERIFY(QDir().mkdir(dataFile(u"Sonota.txt"_s)));  // a folder where the file should be
        const QByteArray moji = readBytes(dataFile(u"Moji.txt"_s));
        // Copied before OK, to be compared with the model's list after the failure.
        const QStringList keiji = m_settings->values().keiji;
        auto dialog = openDialog();
        dialog->memKeiji->setPlainText(u"寿"_s);
        dialog->memAdd->setPlainText(u"一同"_s);
        dialog->cmbActColor->setCurrentIndex(dialog->cmbActColor->findText(u"赤"_s));
        dialog->cmbFontSize->setCurrentIndex(dialog->cmbFontSize->findText(u"20"_s));
        dialog->nedtRireki->setValue(9);
        dialog->bbtnUpdate->click();
        QVERIFY(dialog->isVisible());
        // First the question, then the error that names the file.
        QCOMPARE(m_asked.size(), 2);
        QCOMPARE(m_asked[1].icon, QMessageBox::Critical);
        QVERIFY2(m_asked[1].text.contains(u"Sonota.txt"_s), qPrintable(m_asked[1].text));
        // Keiji.txt comes before the failing list and is already written; Moji.txt comes after it
        // and keeps its old bytes.
        QCOMPARE(readBytes(dataFile(u"Keiji.txt"_s)), QByteArray("\x8e\xf5\r\n"));
        QCOMPARE(readBytes(dataFile(u"Moji.txt"_s)), moji);
        const AppSettings &settings = m_settings->values();
        QCOMPARE(settings.fonts[0].size, 20);
        QCOMPARE(settings.selectedFrameColor, 0x0000FFu);
        // The 9 in the field was not taken over, because the history size follows the word lists.
        QCOMPARE(settings.historySize, 20);
        // The lists are reloaded only after all of them were written. Until then the model keeps
        // the old words although Keiji.txt has the new one.
        QCOMPARE(settings.keiji, keiji);  // not reloaded
    }

    // From the menu: on OK the main window's lists and frame colours follow the settings.
    void menuRefreshesTheMainWindow_data()
    {
        QTest::addColumn<QString>("butuji");
        QTest::addColumn<QStringList>("inscriptions");
        QTest::newRow("new words") << u"御霊前\n御香料"_s << QStringList{u"御霊前"_s, u"御香料"_s};
        QTest::newRow("cleared") << QString() << QStringList();
    }
    // Opens the dialog from the menu, changes lists, colours and the font size for added texts,
    // and checks what the window takes over. m_settings is not passed to the window and plays no
    // part here.
    void menuRefreshesTheMainWindow()
    {
        QFETCH(QString, butuji);
        QFETCH(QStringList, inscriptions);
        MainWindow w{QStringList()};
        w.resize(1400, 900);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Makes the inscription box offer the butuji list, the one that is changed below.
        control<QRadioButton>(w, u"rbOmoteSyu2"_s)->click();  // 仏事
        auto *cmbOmote = control<QComboBox>(w, u"cmbOmote"_s);
        // A word that is in neither of the new lists, so it can survive only if refilling the box
        // keeps the typed text.
        cmbOmote->setEditText(u"御仏前"_s);
        w.addTextItem();
        const QString extraName = w.selectedItem();  // the new item comes selected
        TextItemFrame *extra = textItem(w, extraName);
        QVERIFY(extra);
        const QString extraFontBefore = designItem(w, extraName).fontName;
        // Moves the selection away from the new item, so there is one selected frame and two
        // unselected ones to check for the two colours.
        clickItem(w, Design::InscriptionName);

        QPoint placed;
        // Has to be scheduled before the menu action, because trigger() does not return until the
        // dialog closes. The timer fires inside the dialog's own event loop.
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<SettingsDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // The position is noted while the dialog is open and compared after it has closed.
            placed = dialog->pos();
            dialog->memButuji->setPlainText(butuji);
            dialog->memAdd->setPlainText(u"様\n殿"_s);
            dialog->cmbActColor->setCurrentIndex(dialog->cmbActColor->findText(u"赤"_s));
            dialog->cmbNotActColor->setCurrentIndex(dialog->cmbNotActColor->findText(u"緑"_s));
            dialog->rdgFldItems[2]->click();
            dialog->cmbFontSize->setCurrentIndex(dialog->cmbFontSize->findText(u"40"_s));
            // Closes the dialog, which lets the trigger() call below return.
            dialog->bbtnUpdate->click();
        });
        control<QAction>(w, u"N6"_s)->trigger();
        // The dialog of 394 by 508 is centred on the window: at 1400 by 900 it is 503 to the right
        // of the window's corner and 196 below it.
        QCOMPARE(placed, QPoint(w.x() + (w.width() - 394) / 2, w.y() + (w.height() - 508) / 2));
        QCOMPARE(comboItems(cmbOmote), inscriptions);
        QCOMPARE(cmbOmote->currentText(), u"御仏前"_s);  // what was typed stays
        QCOMPARE(comboItems(control<QComboBox>(w, u"cmbMoji"_s)), QStringList({u"様"_s, u"殿"_s}));
        QCOMPARE(inscriptionItem(w)->LineColor, QColor(Qt::red));
        // 緑 is the dark green 0, 128, 0, not Qt::green, which is 0, 255, 0.
        QCOMPARE(namesItem(w)->LineColor, QColor(0, 128, 0));
        QCOMPARE(extra->LineColor, QColor(0, 128, 0));

        // New defaults reach items added afterwards; those on the card keep theirs.
        QCOMPARE(designItem(w, extraName).fontSize, 11);
        QCOMPARE(designItem(w, extraName).fontName, extraFontBefore);
        w.addTextItem();
        const QString added = w.selectedItem();
        QVERIFY(added != extraName);
        // The size was set for the third kind, so texts added to the card take their defaults from
        // there.
        QCOMPARE(designItem(w, added).fontSize, 40);
        // An added item comes selected and therefore has the colour for selected frames.
        QCOMPARE(textItem(w, added)->LineColor, QColor(Qt::red));
    }

    // Changes a list and a colour in the dialog opened from the menu, then cancels; the window's
    // list, frame and settings must be as before.
    void menuCancelChangesNothing()
    {
        MainWindow w{QStringList()};
        w.resize(1400, 900);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QStringList inscriptions = comboItems(control<QComboBox>(w, u"cmbOmote"_s));
        // Scheduled first for the same reason as in the test above: the menu action blocks while
        // the dialog is open.
        QTimer::singleShot(0, this, [] {
            auto *dialog = qobject_cast<SettingsDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->memKeiji->clear();
            dialog->cmbActColor->setCurrentIndex(dialog->cmbActColor->findText(u"赤"_s));
            dialog->bbtnCancel->click();
        });
        control<QAction>(w, u"N6"_s)->trigger();
        QCOMPARE(comboItems(control<QComboBox>(w, u"cmbOmote"_s)), inscriptions);
        QCOMPARE(inscriptionItem(w)->LineColor, QColor(Qt::blue));
        // 0xFF0000 is the same blue as in the line before, with blue in the high byte.
        QCOMPARE(w.settings().selectedFrameColor, 0xFF0000u);
    }
};

KAZARU_WIDGET_TEST_MAIN(TstSettingsDialog)
#include "tst_settingsdialog.moc"
