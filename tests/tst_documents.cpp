// Design documents on the real window: open, save, new, the command-line design and the
// history of printed designs.
#include "ScriptedDialogs.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "WidgetTestMain.h"
#include "WindowControls.h"

#include "ui/mainwindow/MainWindow.h"
#include "core/settings/WinColor.h"
#include "ui/card/CardFrame.h"
#include "ui/card/PictureItemFrame.h"
#include "ui/card/TextItemFrame.h"
#include "core/docs/DesignFile.h"
#include "ui/docs/HistoryDialog.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/platform/ColorComboBox.h"
#include "ui/platform/FontNameComboBox.h"
#include "ui/platform/NumberEdit.h"
#include "ui/print/CurrentPrinter.h"
#include "core/settings/AppSettings.h"
#include "core/settings/Cp932.h"
#include "core/settings/SettingsModel.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

using namespace Qt::StringLiterals;
using namespace WindowControls;

namespace {

// The data folder macro is a string literal, so it is joined with "/designs/" at compile time and
// the file name is appended at run time.
QString fixture(const QString &name) { return QStringLiteral(KAZARU_TEST_DATA "/designs/") + name; }

// The result of the read is dereferenced unchecked and no place for an error text is given, so
// call this for a file the test has just seen saved.
QStringList linesOf(const QString &path) { return *DesignFile::readLines(path, nullptr); }

// Qt keeps sibling widgets in stacking order in the parent's child list, last on top, so a larger
// index means nearer the front. The number has a meaning in comparison with a sibling's and none
// by itself.
int stackIndex(const QWidget *item) { return item->parentWidget()->children().indexOf(item); }

} // namespace

// Drives a real MainWindow through its panel controls and design commands, then checks the card,
// the design behind it and the files on disk. Each test starts with a fresh environment and window
// from init(). Message boxes do not appear: a responder records the request in m_asked and answers
// from m_answer, so a test checks both which messages came and what the answer led to. Tests that
// look at messages twice clear m_asked between the steps, because it keeps growing within a test.
class TstDocuments : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnvironment> m_env;
    // Declared after m_env, so that it is also destroyed before it when the fixture itself goes
    // away.
    std::unique_ptr<MainWindow> w;
    QList<MessageRequest> m_asked;
    // Given to boxes that offer a Yes button; set it to No before the call that asks. The others
    // are answered with OK.
    QMessageBox::StandardButton m_answer = QMessageBox::Yes;

    // Builds and shows a window, since a design named in the arguments opens at the first show. In
    // "w = start()" the new window is complete before the old one is destroyed, so for a moment
    // both exist.
    std::unique_ptr<MainWindow> start(const QStringList &arguments = {})
    {
        auto window = std::make_unique<MainWindow>(arguments);
        window->resize(1600, 1000);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("window not exposed");
        return window;
    }
    // The recorded texts in the order the boxes came, so one comparison checks the number, the
    // wording and the order of the messages. Icons and titles are checked on m_asked itself.
    QStringList asked() const
    {
        QStringList texts;
        for (const MessageRequest &r : m_asked)
            texts.append(r.text);
        return texts;
    }
    QString root() const { return m_env->root(); }
    // A design file with the printer-settings file beside it, as the window's printer has them.
    QString placeDesign(const QString &path, const QByteArray &bytes)
    {
        writeBytes(path, bytes);
        // What is saved is the printer's state at this moment. A test that wants other settings in
        // the pair changes the window's printer before the call, as notADesign() does with the
        // orientation.
        if (!w->printer().SaveToFile(DesignFile::printerSettingsPath(path)))
            qWarning("printer settings not saved");
        return path;
    }
    QComboBox *inscriptionBox() const { return control<QComboBox>(*w, u"cmbOmote"_s); }
    QPlainTextEdit *namesBox() const { return control<QPlainTextEdit>(*w, u"memNagaki"_s); }
    NumberEdit *numberEdit(const QString &name) const { return control<NumberEdit>(*w, name); }
    QRadioButton *radio(const QString &name) const { return control<QRadioButton>(*w, name); }
    void selectAndDelete(const QString &name)
    {
        // Deleting works on the selection, so the item has to be clicked first. This moves the
        // selection away from whatever the test had selected before.
        clickItem(*w, name);
        w->deleteSelectedItem();
    }
    // A font size chosen in the panel reaches the selected text item: whatever way a load
    // ended, it leaves the panel working. The size is read off the card item, as a broken
    // file may leave the fixed items out of the design.
    bool panelReachesSelection() const
    {
        // Without a selected text item there is nothing for the panel to change, and the check
        // fails rather than passing unnoticed.
        TextItemFrame *selected = textItem(*w, w->selectedItem());
        if (!selected)
            return false;
        auto *sizes = control<QComboBox>(*w, u"cmbFontSize"_s);
        // The size must differ from the one shown, or the box would report no change and the check
        // would prove nothing: 142 becomes 150, and whatever else is shown becomes 142.
        const QString size = sizes->currentText() == u"142"_s ? u"150"_s : u"142"_s;
        sizes->setCurrentText(size);
        return designItem(*w, selected->objectName()).fontSize == size.toInt();
    }

private Q_SLOTS:
    // The order matters: the environment comes first because the window runs inside it, and the
    // responder is set before the window is built, so that a message during start-up is recorded
    // instead of blocking the run.
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_asked.clear();
        m_answer = QMessageBox::Yes;
        MessageBoxes::setResponder([this](const MessageRequest &request) {
            m_asked.append(request);
            // A request without a Yes button is a plain notice, and OK is the answer to it
            // whatever m_answer holds.
            return request.buttons & QMessageBox::Yes ? m_answer : QMessageBox::Ok;
        });
        w = start();
    }
    // Taken down in the reverse order of init(): the window goes while the responder can still
    // answer it, then the responder, which points to this object, and the environment last.
    void cleanup()
    {
        w.reset();
        MessageBoxes::setResponder({});
        m_env.reset();
    }

    // A design written on Windows (code page 932, CR LF) loads, and saving it writes the same
    // lines back; its picture has not come along, so it is left out without a word.
    void workedExample()
    {
        // The folder name has a space and the whole path is Japanese, so path handling is tested
        // along with the contents.
        const QString path = root() + u"/贈答 品/御祝.kzru"_s;
        placeDesign(path, readBytes(fixture(u"御祝.kzru"_s)));
        w->loadDesign(path);
        QCOMPARE(asked(), QStringList());

        QVERIFY(radio(u"rbOmoteSyu1"_s)->isChecked() && radio(u"rbSoroe1"_s)->isChecked());
        QCOMPARE(numberEdit(u"nedtGSpace"_s)->value(), 5.0);
        QCOMPARE(control<QComboBox>(*w, u"cmbMizuhiki"_s)->currentIndex(), 1);
        QCOMPARE(numberEdit(u"nedtOfsetX"_s)->value(), 0.0);
        QCOMPARE(numberEdit(u"nedtOfsetY"_s)->value(), -1.5);
        QCOMPARE(inscriptionBox()->currentText(), u"御祝"_s);
        QCOMPARE(namesBox()->toPlainText(), u"山田太郎\n山田花子"_s);
        TextItemFrame *names = namesItem(*w);
        TextItemFrame *inscription = inscriptionItem(*w);
        QCOMPARE(names->pos(), QPoint(196, 520));
        QCOMPARE(w->design().namesAlignment, ItemAlignment::Center);
        QCOMPARE(inscription->pos(), QPoint(205, 64));
        const DesignItem inscribed = designItem(*w, Design::InscriptionName);
        QCOMPARE(inscribed.fontSize, 48);
        QVERIFY(inscribed.bold && inscribed.vertical);
        TextItemFrame *extra = textItem(*w, u"PaintBoxEL3"_s);
        QVERIFY(extra);
        const DesignItem added = designItem(*w, u"PaintBoxEL3"_s);
        QCOMPARE(added.color, QColor(Qt::red));
        QCOMPARE(added.text, u"吉日"_s);
        QCOMPARE(extra->pos(), QPoint(1, 1));
        QVERIFY(w->pictureItems().isEmpty());
        // The added text was put in front of the two fixed items. The stacking of the widgets is
        // compared as well, because the order in the design and the order on screen could differ.
        QCOMPARE(frontToBack(*w), (QStringList{u"PaintBoxEL3"_s, u"PaintBoxEL1"_s, u"PaintBoxEL2"_s}));
        QVERIFY(stackIndex(extra) > stackIndex(inscription));
        QVERIFY(stackIndex(inscription) > stackIndex(names));
        QCOMPARE(w->selectedItem(), Design::InscriptionName);
        QCOMPARE(w->lastDesignPath(), path);
        QVERIFY(w->updatesEnabled());

        const QString again = root() + u"/again.kzru"_s;
        QVERIFY(w->saveDesign(again, false));
        QCOMPARE(asked(), QStringList{u"正常に保存しました。"_s});
        QByteArray expected = readBytes(fixture(u"御祝.kzru"_s));
        // The picture was left out at loading, so its record is missing from the saved file. The
        // expected bytes are cut at the first IMGDAT, which works because no other record follows
        // the picture in the fixture.
        expected.truncate(expected.indexOf("IMGDAT"));
        // Compared as bytes and not as decoded lines, so the code page and the line ends have to
        // match too.
        QCOMPARE(readBytes(again), expected);
        QVERIFY(panelReachesSelection());
    }

    // Everything the card holds comes back in a new window.
    void richRoundTrip()
    {
        radio(u"rbOmoteSyu2"_s)->click();
        radio(u"rbSoroe3"_s)->click();
        numberEdit(u"nedtGSpace"_s)->setValue(7.5);
        control<QComboBox>(*w, u"cmbMizuhiki"_s)->setCurrentIndex(3);
        numberEdit(u"nedtOfsetX"_s)->setValue(2.5);
        numberEdit(u"nedtOfsetY"_s)->setValue(-3);
        inscriptionBox()->setEditText(u"御霊前"_s);
        // The empty middle line must survive as a name of its own, and 𠮷 is not in code page 932,
        // which forces the file into another encoding than the one in workedExample().
        namesBox()->setPlainText(u"山田太郎\n\n𠮷田花子"_s);
        w->addTextItem();
        const QString three = w->selectedItem();
        QCOMPARE(three, u"PaintBoxEL3"_s);
        // A comma, quotes and a double space are the characters that could break a record whose
        // fields are separated by commas and quoted.
        control<QComboBox>(*w, u"cmbMoji"_s)->setEditText(u"a, \"b\"  c"_s);
        // Horizontal first: the vertical button also switches the font to its "@" variant.
        control<QToolButton>(*w, u"ssbTate"_s)->click();
        control<FontNameComboBox>(*w, u"fcmbFldFont"_s)->setFontName(u"IPAexゴシック"_s);
        control<QComboBox>(*w, u"cmbFontSize"_s)->setCurrentText(u"24"_s);
        control<ColorComboBox>(*w, u"ccmbFontColor"_s)->setSelectedColor(Qt::red);
        control<QToolButton>(*w, u"ssbBold"_s)->click();
        control<QToolButton>(*w, u"ssbIta"_s)->click();
        const DesignItem edited = designItem(*w, three);
        QCOMPARE(edited.fontName, u"IPAexゴシック"_s);
        QCOMPARE(edited.fontSize, 24);
        QCOMPARE(edited.color, QColor(Qt::red));
        QVERIFY(!edited.vertical && edited.bold && edited.italic);
        w->placeItem(three, QRect(-40, 2000, 1, 1));  // off the card
        w->addTextItem();
        control<QComboBox>(*w, u"cmbMoji"_s)->setEditText(u"寿"_s);
        const QString picture = root() + u"/絵 柄.bmp"_s;
        // Half the width and height of the item it is put in below, so that the stretching can be
        // seen.
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(picture));
        w->addPictureItem(picture);
        PictureItemFrame *added = pictureItem(*w, w->selectedItem());
        QVERIFY(added);
        w->placeItem(added->objectName(), QRect(15, 25, 60, 40));
        // Bringing a fixed item to the front makes the stacking differ from the order in which the
        // items were made, so a load that merely rebuilt them in that order would be noticed.
        clickItem(*w, Design::NamesName);
        w->bringSelectedToFront();
        QCOMPARE(frontToBack(*w).value(0), Design::NamesName);
        const QStringList before = w->designLines();
        const QStringList zOrder = frontToBack(*w);
        // Two fixed texts, two added texts and one picture.
        QCOMPARE(zOrder.size(), 5);

        const QString path = root() + u"/のし紙"_s;
        // The path has no extension; saving adds .kzru for the design and .kzrp for the printer
        // settings.
        QVERIFY(w->saveDesign(path, false));
        QVERIFY(QFileInfo::exists(path + u".kzru"_s) && QFileInfo::exists(path + u".kzrp"_s));
        QCOMPARE(linesOf(path + u".kzru"_s), before);
        QVERIFY(before.contains(u"NAMEMJ"_s));  // the empty middle name
        QVERIFY(readBytes(path + u".kzru"_s).startsWith("\xEF\xBB\xBF"));  // 𠮷 kept as UTF-8

        // A new window has none of the values set above, so what is found in it after the load
        // came from the file.
        w = start();
        // Drops the "saved" message, so that the next check sees just what the load reports.
        m_asked.clear();
        w->loadDesign(path + u".kzru"_s);
        QCOMPARE(asked().join(u'|'), QString());
        QCOMPARE(w->designLines(), before);
        QCOMPARE(frontToBack(*w), zOrder);
        QCOMPARE(w->pictureItems().size(), 1);
        PictureItemFrame *loaded = w->pictureItems().first();
        QCOMPARE(loaded->geometry(), QRect(15, 25, 60, 40));
        QCOMPARE(designItem(*w, loaded->objectName()).picturePath, picture);
        // Stretched over the whole item.
        const QImage shown = shownOnCard(loaded);
        // The 30 by 20 image fills a 60 by 40 item. Drawn unstretched from the corner it would end
        // at (29, 19), so the points (30, 20) and (58, 38) would not be blue.
        for (const QPoint at : {QPoint(1, 1), QPoint(30, 20), QPoint(58, 38)})
            QCOMPARE(shown.pixelColor(at), QColor(Qt::blue));
        // A position off the card is kept as it was and not moved back into view.
        QCOMPARE(textItem(*w, three)->pos(), QPoint(-40, 2000));
        QCOMPARE(namesBox()->toPlainText(), u"山田太郎\n\n𠮷田花子"_s);
        QVERIFY(radio(u"rbOmoteSyu2"_s)->isChecked());
        // The load sets the text of the box and must leave its list in place: the first entry of
        // the settings' list is still at index 0. With an empty list, value(0) is an empty string,
        // which is not found, hence -1.
        QCOMPARE(inscriptionBox()->findText(w->settings().butuji.value(0)), w->settings().butuji.isEmpty() ? -1 : 0);

        // The picture moved away: the design loads without it, silently.
        QVERIFY(QFile::remove(picture));
        w->loadDesign(path + u".kzru"_s);
        QCOMPARE(asked().join(u"|"_s), QString());
        QVERIFY(w->pictureItems().isEmpty());
        // One fewer than the five before; the four texts are untouched by the loss of the picture.
        QCOMPARE(frontToBack(*w).size(), 4);
    }

    // A fresh card's names are set 下揃え while the panel's buttons still show 均等揃え:
    // the file keeps what the card shows and the page prints.
    void freshCardSavesItsNamesAlignment()
    {
        QCOMPARE(w->design().namesAlignment, ItemAlignment::Right);
        const QString path = root() + u"/fresh"_s;
        QVERIFY(w->saveDesign(path, true));
        // A new window starts with the same alignment, so this line in the file, and not the
        // reload below, shows that the value was written.
        QVERIFY(linesOf(path + u".kzru"_s).contains(u"OPTSOL3"_s));
        w = start();
        w->loadDesign(path + u".kzru"_s);
        QCOMPARE(w->design().namesAlignment, ItemAlignment::Right);
    }

    // Runs through the outcomes of Save As in one window, each building on the files the last one
    // left: a first save, a refused overwrite, a lone settings file, the history folder, Cancel
    // and a missing folder.
    void saveCommand()
    {
        // The extension typed by the user is replaced, not added to: oiwai.txt gives oiwai.kzru
        // and oiwai.kzrp, and no oiwai.txt is made.
        QString chosen = root() + u"/oiwai.txt"_s;
        // The lambda holds chosen by reference, so assigning to it later changes what the dialog
        // returns at the next call.
        scriptedDialogs(*w).designToSaveAnswer = [&](QWidget *) { return chosen; };
        w->saveDesignAs();
        QCOMPARE(asked(), QStringList{u"正常に保存しました。"_s});
        QVERIFY(QFileInfo::exists(root() + u"/oiwai.kzru"_s) && QFileInfo::exists(root() + u"/oiwai.kzrp"_s));
        QVERIFY(!QFileInfo::exists(chosen));

        // Overwriting asks; No writes nothing, not even the printer settings.
        const QByteArray design = readBytes(root() + u"/oiwai.kzru"_s);
        // With the settings file gone and the inscription changed, a write of either file after
        // the answer No would show.
        QFile::remove(root() + u"/oiwai.kzrp"_s);
        inscriptionBox()->setEditText(u"寿"_s);
        m_asked.clear();
        m_answer = QMessageBox::No;
        w->saveDesignAs();
        QCOMPARE(asked(), QStringList{u"上書きします。\r\nよろしいですか？"_s});
        QCOMPARE(m_asked.first().title, u"情報"_s);
        QCOMPARE(readBytes(root() + u"/oiwai.kzru"_s), design);
        QVERIFY(!QFileInfo::exists(root() + u"/oiwai.kzrp"_s));

        // Only the design file's existence counts.
        QFile::remove(root() + u"/oiwai.kzru"_s);
        // m_answer is still No here, so if the lone settings file led to the overwrite question,
        // the save would stop and the success message would not come.
        writeBytes(root() + u"/oiwai.kzrp"_s, "old");
        m_asked.clear();
        w->saveDesignAs();
        QCOMPARE(asked(), QStringList{u"正常に保存しました。"_s});

        // Never into the history folder, wherever it shows in the path.
        m_asked.clear();
        chosen = w->historyFolder() + u"/mine.kzru"_s;
        w->saveDesignAs();
        QCOMPARE(asked(), QStringList{u"履歴用フォルダには保存できません。"_s});
        QCOMPARE(m_asked.first().icon, QMessageBox::Warning);
        QVERIFY(QDir(w->historyFolder()).isEmpty());

        m_asked.clear();
        // An empty path is how the dialog reports Cancel; it ends the command without a message.
        chosen.clear();  // Cancel
        w->saveDesignAs();
        QVERIFY(m_asked.isEmpty());

        // A folder that is not there: the system's reason, quiet or not; nothing written.
        for (bool quiet : {false, true}) {
            // Quiet suppresses the message about success, not the one about a failure, so both
            // rounds expect exactly one box.
            m_asked.clear();
            QVERIFY(!w->saveDesign(root() + u"/missing/x.kzru"_s, quiet));
            QCOMPARE(m_asked.size(), 1);
            QCOMPARE(m_asked.first().icon, QMessageBox::Critical);
            QVERIFY(!m_asked.first().text.isEmpty());
        }
    }

    // The first call has no earlier design to propose and gets an empty path; the second gets the
    // one just loaded. The start value "unset" tells an empty proposal from a dialog that was not
    // called.
    void openCommandProposesTheLastDesign()
    {
        const QString path = placeDesign(root() + u"/a.kzru"_s, readBytes(fixture(u"御祝.kzru"_s)));
        QString proposed = u"unset"_s;
        scriptedDialogs(*w).designToOpenAnswer = [&](QWidget *, const QString &p) {
            proposed = p;
            return path;
        };
        w->openDesign();
        QCOMPARE(proposed, QString());
        QCOMPARE(inscriptionBox()->currentText(), u"御祝"_s);
        w->openDesign();
        QCOMPARE(proposed, path);
    }

    // A missing printer-settings file changes nothing, and the panel still works.
    void loadWithoutPrinterSettings()
    {
        w->addTextItem();
        const QString path = root() + u"/alone.kzru"_s;
        // Written directly and not with placeDesign(), so that no printer-settings file lies
        // beside the design.
        writeBytes(path, readBytes(fixture(u"御祝.kzru"_s)));
        // Selected before the load, because the size chosen at the end has to reach this item
        // through the panel.
        clickItem(*w, Design::InscriptionName);
        w->loadDesign(path);
        QCOMPARE(asked(), QStringList{u"読込みに失敗しました。"_s});
        QCOMPARE(m_asked.first().icon, QMessageBox::Critical);
        QVERIFY(textItem(*w, u"PaintBoxEL3"_s));
        control<QComboBox>(*w, u"cmbFontSize"_s)->setCurrentText(u"72"_s);
        QCOMPARE(designItem(*w, Design::InscriptionName).fontSize, 72);
    }

    // A size and a colour the panel's lists do not offer (a design made elsewhere) stay as
    // they are while the user types a name or changes something else of the item.
    void typingKeepsWhatTheListsDoNotOffer()
    {
        // Size 32 and this colour are the values that must survive. If the panel wrote its own
        // state back to the item, they would be replaced by something from its lists.
        const QString path = placeDesign(
            root() + u"/odd.kzru"_s,
            QStringLiteral("KZRUDT\r\nNAMEMJ山田\r\nFLDDATPaintBoxEL2,\"@ＭＳ 明朝\",32,1193046,420,200,1,0,0,\"\"\r\n")
                .toUtf8());
        w->loadDesign(path);
        QCOMPARE(asked(), QStringList());
        clickItem(*w, Design::NamesName);
        namesBox()->setPlainText(u"山田\n花子"_s);
        // Bold is off in the file, so the click turns it on. This is a second kind of change after
        // the typing, and neither may touch the size or the colour.
        control<QToolButton>(*w, u"ssbBold"_s)->click();
        const DesignItem names = designItem(*w, Design::NamesName);
        QCOMPARE(w->design().names, QStringList({u"山田"_s, u"花子"_s}));
        QVERIFY(names.bold);
        QCOMPARE(names.fontSize, 32);
        QCOMPARE(names.color, colorFromWin(1193046));
    }

    // Not a design: the items stay, but the printer settings of its pair are in force.
    void notADesign()
    {
        w->addTextItem();
        const QSize landscape = w->card()->cardSize();
        // Portrait is set just long enough for placeDesign() to store it in the pair; the window
        // is back in landscape before the load. A card with width and height swapped afterwards
        // can therefore only come from the file.
        w->printer().setOrientation(QPageLayout::Portrait);
        // The first line differs from the real one in case alone, which is enough for the file to
        // be refused.
        const QString path = placeDesign(root() + u"/memo.kzru"_s, "kzrudt\r\nTXTOMT x\r\n");
        w->printer().setOrientation(QPageLayout::Landscape);
        w->loadDesign(path);
        QCOMPARE(asked(), QStringList{u"熨斗紙データではありません。"_s});
        QCOMPARE(m_asked.first().icon, QMessageBox::Warning);
        QCOMPARE(w->card()->cardSize(), landscape.transposed());
        QVERIFY(textItem(*w, u"PaintBoxEL3"_s));
        QVERIFY(w->updatesEnabled());
        QVERIFY(panelReachesSelection());
    }

    // Broken and hostile files end the load with a message, never a crash or a hang; what
    // was applied before the bad line stays.
    void brokenFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");  // "" none, "*" the file system's or our reason
        QTest::addColumn<double>("spacing");   // GYOKAN afterwards
        QTest::addColumn<int>("extraItems");

        const auto row = [](const char *name, const QByteArray &bytes, const QString &message, double spacing,
                            int extraItems) { QTest::newRow(name) << bytes << message << spacing << extraItems; };
        // Sets the spacing to 7, where a fresh window has 5. The spacing afterwards therefore
        // tells whether the file was applied up to the bad line (7) or refused as a whole (5).
        const QByteArray head = "KZRUDT\r\nGYOKAN7\r\n";
        const QByteArray item3 = "FLDDATPaintBoxEL3,\"F\",11,0,1,1,1,0,0,\"x\"\r\n";
        // A file that exists but holds no image, so the failure comes from its contents and not
        // from a missing path, which would be passed over silently.
        const QByteArray notAPicture = "\"" KAZARU_TEST_DATA "/printersettingsfile/Kazaru.plv\"\r\n";
        const QString error = u"*"_s;
        row("unlisted tags and short lines", head + "XY\r\nZZZZZZ1\r\nGYOKA\r\n", {}, 7, 0);
        row("flags 2 and a letter", head + "FLDDATPaintBoxEL3,\"F\",11,0,1,1,2,T,0,\"x\"\r\n", {}, 7, 1);
        // A good record follows the bad line. No extra item is expected, which shows that the load
        // stops there and does not skip ahead.
        row("spacing not a number", head + "GYOKANabc\r\n" + item3, error, 7, 0);
        row("too few fields", head + "FLDDATPaintBoxEL3,\"F\",1\r\n", error, 7, 0);
        row("quote never closed", head + "FLDDATPaintBoxEL3,\"F,1,2,3,4,1,1,1\r\n", error, 7, 0);
        // The first record is applied before the second one fails on the name, so one extra item
        // remains.
        row("same name twice", head + item3 + item3, error, 7, 1);
        row("name not an identifier", head + "FLDDAT3x,\"F\",11,0,1,1,1,0,0,\"\"\r\n", error, 7, 0);
        row("name of a fixed part", head + "IMGDATimgCard,1,1,1,1," + notAPicture, error, 7, 0);
        row("picture that is no picture", head + "IMGDATImageEL1,1,1,9,9," + notAPicture, error, 7, 0);
        // This device delivers bytes without end, so reading it to its end would hang the load.
        row("picture that is a device", head + "IMGDATImageEL1,1,1,9,9,\"/dev/zero\"\r\n", error, 7, 0);
        QByteArray many = head;
        // The names run from PaintBoxEL3 to PaintBoxEL10002 without a repeat, so the limit on the
        // number of records ends the load and not the check for duplicate names.
        for (int i = 0; i < 10000; ++i)
            many += "FLDDATPaintBoxEL" + QByteArray::number(3 + i) + ",\"F\",11,0,1,1,1,0,0,\"\"\r\n";
        row("10 000 records", many, error, 7, DesignFile::MaxItemRecords);
        // Refused before anything is applied.
        row("huge line", head + "TXTOMT" + QByteArray(200000, 'A'), error, 5, 0);
        row("empty file", QByteArray(), error, 5, 0);
        QByteArray binary(4096, '\0');
        // A fixed pattern, the same in each run. It starts with a zero byte and then 138, so it
        // cannot be taken for the first line of a design.
        for (int i = 0; i < binary.size(); ++i)
            binary[i] = char((i * 7919) % 251);
        row("binary", binary, u"熨斗紙データではありません。"_s, 5, 0);
    }
    void brokenFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QFETCH(double, spacing);
        QFETCH(int, extraItems);
        const QString path = placeDesign(root() + u"/broken.kzru"_s, bytes);
        w->loadDesign(path);
        if (message.isEmpty()) {
            QCOMPARE(asked(), QStringList());
        } else {
            QCOMPARE(m_asked.size(), 1);
            // The wording may come from the system and differ between machines, so for "*" the
            // icon is checked and the text is not.
            if (message == u"*"_s)
                QCOMPARE(m_asked.first().icon, QMessageBox::Critical);
            else
                QCOMPARE(m_asked.first().text, message);
        }
        QCOMPARE(numberEdit(u"nedtGSpace"_s)->value(), spacing);
        // The two fixed texts are on the card even when the file has no record for them, so the
        // extra items are counted on top of 2.
        QCOMPARE(w->textItems().size(), 2 + extraItems);
        // The flags in this row are 2, T and 0. The file loads without a message and just the
        // italic flag counts as set.
        if (QByteArray(QTest::currentDataTag()) == "flags 2 and a letter") {
            const DesignItem item = designItem(*w, u"PaintBoxEL3"_s);
            QVERIFY(!item.vertical && item.italic && !item.bold);
        }
        QVERIFY(w->updatesEnabled());
        QVERIFY(panelReachesSelection());
    }

    // New asks first; it removes every added item whatever its number, and keeps the options.
    void newAndLoadRemoveAddedItems()
    {
        w->addTextItem();
        w->addTextItem();
        // Leaves a gap in the numbers: PaintBoxEL4 exists without PaintBoxEL3. Clearing that
        // counted upwards and stopped at the first missing name would leave it behind.
        selectAndDelete(u"PaintBoxEL3"_s);
        QVERIFY(textItem(*w, u"PaintBoxEL4"_s));
        const QString picture = root() + u"/p.bmp"_s;
        QImage(8, 8, QImage::Format_RGB32).save(picture);
        inscriptionBox()->setEditText(u"御祝"_s);
        namesBox()->setPlainText(u"山田"_s);
        radio(u"rbOmoteSyu3"_s)->click();
        control<QComboBox>(*w, u"cmbMizuhiki"_s)->setCurrentIndex(2);
        numberEdit(u"nedtOfsetX"_s)->setValue(1.5);
        w->addPictureItem(picture);
        clickItem(*w, Design::InscriptionName);
        control<QComboBox>(*w, u"cmbFontSize"_s)->setCurrentText(u"40"_s);
        QCOMPARE(designItem(*w, Design::InscriptionName).fontSize, 40);

        m_answer = QMessageBox::No;
        w->newDesign();
        QCOMPARE(asked(), QStringList{u"入力中のデータはクリアされます。\r\nよろしいですか？"_s});
        // The two fixed texts and PaintBoxEL4: the answer No has removed nothing.
        QCOMPARE(w->textItems().size(), 3);

        m_answer = QMessageBox::Yes;
        w->newDesign();
        QCOMPARE(w->textItems().size(), 2);
        QVERIFY(w->pictureItems().isEmpty());
        QCOMPARE(frontToBack(*w).size(), 2);
        // What the two fixed items draw.
        QVERIFY(w->design().inscription.isEmpty() && w->design().names.isEmpty());
        QVERIFY(namesBox()->toPlainText().isEmpty() && inscriptionBox()->currentText().isEmpty());
        // The size 40 set above is gone; the item is back at the size from the settings.
        QCOMPARE(designItem(*w, Design::InscriptionName).fontSize, w->settings().fonts[0].size);
        QCOMPARE(w->selectedItem(), Design::InscriptionName);
        QVERIFY(radio(u"rbOmoteSyu3"_s)->isChecked());
        QCOMPARE(control<QComboBox>(*w, u"cmbMizuhiki"_s)->currentIndex(), 2);
        QCOMPARE(numberEdit(u"nedtOfsetX"_s)->value(), 1.5);

        // Loading clears added items the same way.
        w->addTextItem();
        w->addTextItem();
        selectAndDelete(u"PaintBoxEL3"_s);
        const QString path = placeDesign(root() + u"/empty.kzru"_s, "KZRUDT\r\n");
        w->loadDesign(path);
        QVERIFY(w->textItems().size() == 2 && !textItem(*w, u"PaintBoxEL4"_s));
        QVERIFY(namesBox()->toPlainText().isEmpty());
        // A file without the fixed items' records: they stay on the card and in the design,
        // so what is typed into them is saved and printed.
        QCOMPARE(frontToBack(*w), QStringList({Design::InscriptionName, Design::NamesName}));
    }

    // The design named on the command line opens at the first show; the history is listed.
    void bootDesign()
    {
        // The files have to exist before the window starts, so the window from init() is dropped
        // first, and then its environment is replaced.
        w.reset();
        m_env = std::make_unique<TestEnvironment>();
        const QString path = root() + u"/お 祝/御祝.kzru"_s;
        writeBytes(path, readBytes(fixture(u"御祝.kzru"_s)));
        // There is no window yet whose printer could write the pair, so placeDesign() cannot be
        // used and a separate printer object saves the settings.
        CurrentPrinter printer;
        printer.useSystemPrinter();
        QVERIFY(printer.SaveToFile(DesignFile::printerSettingsPath(path)));
        const QString history = m_env->dataFolder() + u"Rireki/"_s;
        writeBytes(history + u"20240101000000.kzru"_s, "KZRUDT\r\n");
        writeBytes(history + u"20250101000000.kzru"_s, "KZRUDT\r\n");

        // The design is not the first argument: the option before it has to be skipped.
        w = start({u"--ignored"_s, path});
        QCOMPARE(asked(), QStringList());
        QCOMPARE(inscriptionBox()->currentText(), u"御祝"_s);
        QVERIFY(textItem(*w, u"PaintBoxEL3"_s));
        // Newest first, although the older file was written first: the order follows the time
        // stamp in the name.
        QCOMPARE(w->history(), (QStringList{history + u"20250101000000.kzru"_s, history + u"20240101000000.kzru"_s}));
    }

    // Every print keeps the design; only the newest entries remain.
    void historySaveAndPrune()
    {
        const QString history = w->historyFolder() + u'/';
        for (const char *stamp : {"20200101000000", "20210101000000", "20220101000000"}) {
            writeBytes(history + QString::fromLatin1(stamp) + u".kzru"_s, "KZRUDT\r\n");
            writeBytes(history + QString::fromLatin1(stamp) + u".kzrp"_s, "x");
        }
        // Printer settings whose design was never written (a job killed between its writes):
        // an old one goes with the next print, one of a job still writing stays.
        const QString orphan = history + u"20190101000000.kzrp"_s;
        writeBytes(orphan, "x");
        QFile old(orphan);
        QVERIFY(old.open(QIODevice::ReadWrite));
        // An hour back makes the settings file old enough to be cleared away. Qt needs the file to
        // be open to set its time, hence the open() before.
        QVERIFY(old.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        old.close();
        const QString writing = history + u"20300101000000.kzrp"_s;
        writeBytes(writing, "x");
        // The files were put there behind the window's back, so the list has to be read again
        // before the next print.
        w->readHistory();
        w->settingsModel().edit([](AppSettings &s) { s.historySize = 3; });
        inscriptionBox()->setEditText(u"御祝"_s);
        QVERIFY(w->keepPrintedDesign());
        QCOMPARE(asked(), QStringList());
        // The new entry and those of 2022 and 2021 make three, so the one of 2020 goes, together
        // with its printer settings.
        QCOMPARE(w->history().size(), 3);
        const QString newest = w->history().first();
        QVERIFY(QRegularExpression(u"/\\d{14}\\.kzru$"_s).match(newest).hasMatch());
        QVERIFY(QFileInfo::exists(DesignFile::printerSettingsPath(newest)));
        QVERIFY(linesOf(newest).contains(u"TXTOMT御祝"_s));
        QVERIFY(!QFileInfo::exists(history + u"20200101000000.kzru"_s));
        QVERIFY(!QFileInfo::exists(history + u"20200101000000.kzrp"_s));
        QVERIFY(!QFileInfo::exists(orphan));
        QVERIFY(QFileInfo::exists(writing));
        // Removed by hand, because the print leaves it alone and it would spoil the count of files
        // below.
        QVERIFY(QFile::remove(writing));

        // A lower count takes effect at the next print; a print in the same second replaces
        // the entry of that second, and the replaced entry is not pruned away.
        w->settingsModel().edit([](AppSettings &s) { s.historySize = 1; });
        inscriptionBox()->setEditText(u"寿"_s);
        QVERIFY(w->keepPrintedDesign());
        QCOMPARE(w->history().size(), 1);
        // One design and its printer settings. This counts the files themselves, so a leftover
        // half of a pruned pair would show up here.
        QCOMPARE(QDir(history).entryList(QDir::Files).size(), 2);
        QVERIFY(linesOf(w->history().first()).contains(u"TXTOMT寿"_s));

        // No history folder: the system's reason, and the print stops.
        QVERIFY(QDir(history).removeRecursively());
        QVERIFY(!w->keepPrintedDesign());
        QCOMPARE(m_asked.size(), 1);
        QCOMPARE(m_asked.first().icon, QMessageBox::Critical);
    }

    void historyDialog()
    {
        w->showHistory();
        QCOMPARE(asked(), QStringList{u"履歴はありません。"_s});
        m_asked.clear();

        const QString history = w->historyFolder() + u'/';
        inscriptionBox()->setEditText(u"御霊前"_s);
        namesBox()->setPlainText(u"山田\n佐藤\n鈴木"_s);
        // saveDesign() may write into the history folder, which saveDesignAs() refuses; quiet
        // keeps its success message out of m_asked.
        QVERIFY(w->saveDesign(history + u"20241203150742.kzru"_s, true));
        inscriptionBox()->setEditText(u"寿"_s);
        namesBox()->clear();
        QVERIFY(w->saveDesign(history + u"20250101090000.kzru"_s, true));
        // An entry that cannot be read: reported, its row stays empty, and the older rows
        // are not listed.
        writeBytes(history + u"20230101000000.kzru"_s, QByteArray(DesignFile::MaxFileBytes + 1, 'A'));
        writeBytes(history + u"20220101000000.kzru"_s, "KZRUDT\r\n");
        w->readHistory();

        QStringList rows;
        QList<int> widths;
        int listWidth = 0;
        bool stayedWithoutSelection = false;
        // showHistory() does not return until the dialog is closed, so the work on the dialog is
        // queued first and runs inside its event loop. The results are copied to local variables,
        // as the dialog is gone when they are compared.
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<HistoryDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QTreeWidget *list = dialog->lstvRireki;
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                const QTreeWidgetItem *row = list->topLevelItem(i);
                rows.append(QStringList{row->text(0), row->text(1), row->text(2), row->text(3)}.join(u'|'));
            }
            dialog->resize(700, 400);
            // Lets the resize and the layout take effect before the widths are read.
            QApplication::processEvents();
            listWidth = list->width();
            for (int c = 0; c < 4; ++c)
                widths.append(list->columnWidth(c));
            // With no row chosen the button must leave the dialog open. The second click, after
            // row 1 is chosen, closes it and loads that entry.
            dialog->bbtnUpdate->click();
            stayedWithoutSelection = dialog->isVisible();
            list->setCurrentItem(list->topLevelItem(1));
            dialog->bbtnUpdate->click();
        });
        w->showHistory();
        // The date comes from the file name without the seconds: 20241203150742 is shown as
        // 2024/12/03 15:07. The names are joined with spaces. The unreadable entry keeps an empty
        // row, and the one of 2022 after it is missing.
        QCOMPARE(rows, (QStringList{u" |2025/01/01 09:00|寿|"_s, u" |2024/12/03 15:07|御霊前|山田 佐藤 鈴木"_s,
                                    u" |||"_s}));
        QCOMPARE(m_asked.size(), 1);
        QCOMPARE(m_asked.first().icon, QMessageBox::Critical);
        m_asked.clear();
        // Whole-number division as in the code under test: a list 680 wide gives 204, 204 and 258.
        // The first column has no width.
        QCOMPARE(widths, (QList<int>{0, listWidth * 30 / 100, listWidth * 30 / 100, listWidth * 38 / 100}));
        QVERIFY(stayedWithoutSelection);
        QCOMPARE(inscriptionBox()->currentText(), u"御霊前"_s);  // the chosen entry was loaded
        QCOMPARE(namesBox()->toPlainText(), u"山田\n佐藤\n鈴木"_s);
        QCOMPARE(asked(), QStringList());

        // Cancel loads nothing.
        inscriptionBox()->setEditText(u"そのまま"_s);
        // Queued before the call for the same reason as above; without the click the modal dialog
        // would keep the test waiting.
        QTimer::singleShot(0, this, [] {
            QApplication::activeModalWidget()->findChild<QPushButton *>(u"bbtnCancel"_s)->click();
        });
        w->showHistory();
        QCOMPARE(inscriptionBox()->currentText(), u"そのまま"_s);
    }
};

KAZARU_WIDGET_TEST_MAIN(TstDocuments)
#include "tst_documents.moc"
