// The page `kazaru --export-pdf` composes straight from a design file must be the page the
// main window prints after opening the same file: the same items, sizes, places, fonts and
// order, and the same message when the file is not a good design.
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "WidgetTestMain.h"

#include "ui/mainwindow/MainWindow.h"
#include "ui/card/CardFrame.h"
#include "core/card/CardLayout.h"
#include "core/docs/ComposedPage.h"
#include "core/docs/DesignFile.h"
#include "core/docs/DesignLayout.h"
#include "ui/platform/MessageBoxes.h"
#include "core/print/PageContent.h"
#include "ui/print/CurrentPrinter.h"
#include "core/settings/AppSettings.h"

#include <QFile>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Compares two ways from a design file to a printed page: DesignLayout composing it directly, and
// a real MainWindow that opens the file and is asked for its page. The window's printer page and
// resolution feed both, so a difference can only come from the layout. Bad files must be refused
// by both with the same words, caught by a responder in place of message boxes. Later tests leave
// the window aside and check how edits are measured and how ComposedPage follows them. The
// describe helper turns a page into lines of text, which makes a failed comparison readable.
QString describe(const PageContent &page)
{
    QString text = u"mizuhiki %1 at %2,%3 %4x%5\n"_s.arg(page.mizuhikiKind).arg(page.mizuhikiBand.x())
                       .arg(page.mizuhikiBand.y()).arg(page.mizuhikiBand.width()).arg(page.mizuhikiBand.height());
    for (const PageContent::Item &item : page.backToFront) {
        // A picture keeps its rectangle in the item itself, a text in its measured text block, so
        // the kind decides which one holds the place.
        const QRect g = item.kind == PageContent::Item::Kind::Picture ? item.geometry : item.text.geometry;
        text += u"%1 %2 %3,%4 %5x%6 %7 %8pt [%9] align %10\n"_s
                    .arg(item.kind == PageContent::Item::Kind::Picture ? u"picture"_s : u"text"_s, item.picturePath)
                    .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())
                    .arg(item.fontName).arg(item.fontSize)
                    .arg(item.text.content.moji + u'|' + item.text.content.names.join(u'/'))
                    .arg(int(item.text.content.alignment));
    }
    return text;
}

} // namespace

// Qt Test calls init before and cleanup after each data row, so a row gets a new environment and
// window and an empty message list.
class TstDesignLayout : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnvironment> m_env;
    // Declared after the environment, so it is destroyed before it if cleanup has not run; the
    // window must not outlive the settings and folders it was built on.
    std::unique_ptr<MainWindow> w;
    QStringList m_messages;

    // The design's lines with {awabi} and {root} filled in, written with its printer settings.
    QString writeDesign(const QStringList &lines)
    {
        QStringList filled;
        // Takes each line by value, because replace changes the string in place and the rows must
        // stay as they are.
        for (QString line : lines)
            filled << line.replace(u"{awabi}"_s, QStringLiteral(KAZARU_RESOURCES "/awabi"))
                          .replace(u"{root}"_s, m_env->root());
        const QString path = m_env->root() + u"/design.kzru"_s;
        // The BOM makes the reader take the file as UTF-8, so rows may hold any characters and the
        // path of the root folder needs no care either.
        writeBytes(path, "\xEF\xBB\xBF" + filled.join(u"\r\n"_s).toUtf8() + "\r\n");
        // QFile::copy does not overwrite, so a copy from an earlier call has to go first.
        QFile::remove(m_env->root() + u"/design.kzrp"_s);
        QFile::copy(QStringLiteral(KAZARU_TEST_DATA "/printersettingsfile/Kazaru.plv"), m_env->root() + u"/design.kzrp"_s);
        return path;
    }

    // Called after loadDesign in the tests, so it uses the printer page the window has with this
    // design open. A file that cannot be read gives nullopt, with the reason already set by
    // readLines.
    std::optional<PageContent> composed(const QString &path, QString *error)
    {
        const std::optional<QStringList> lines = DesignFile::readLines(path, error);
        return lines ? DesignLayout::compose(*lines, w->printer().page(), w->ppi(), error) : std::nullopt;
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_messages.clear();
        // Records each message and answers Ok, so no box waits for a click. It is in place before
        // the window is built, which lets messages from its construction be caught too.
        MessageBoxes::setResponder([this](const MessageRequest &request) {
            m_messages << request.text;
            return QMessageBox::Ok;
        });
        w = std::make_unique<MainWindow>(QStringList());
        w->initWorkspace();
    }
    void cleanup()
    {
        // The window goes while its environment still exists and the responder can still answer.
        // The responder holds this object, so it is taken out afterwards.
        w.reset();
        MessageBoxes::setResponder({});
        m_env.reset();
    }

    void matchesTheOpenedCard_data()
    {
        QTest::addColumn<QStringList>("lines");
        const QStringList names{u"NAMEMJ山田太郎"_s, u"NAMEMJ佐藤花子"_s, u"NAMEMJ鈴木一郎"_s};
        QTest::newRow("a full design")
            << (QStringList{u"KZRUDT"_s, u"OPTOMT1"_s, u"OPTSOL1"_s, u"GYOKAN5"_s, u"MIZCMB2"_s, u"OFFSLR0"_s,
                            u"OFFSUD0"_s, u"TXTOMT御祝"_s}
                + names
                + QStringList{u"FLDDATPaintBoxEL2,\"@ＭＳ 明朝\",20,0,420,480,1,0,0,\"\""_s,
                              u"FLDDATPaintBoxEL1,\"@衡山毛筆フォント\",72,0,60,510,1,0,0,\"御祝\""_s,
                              u"FLDDATPaintBoxEL3,\"ＭＳ ゴシック\",11,255,20,40,0,0,0,\"内祝 3\""_s,
                              u"FLDDATPaintBoxEL4,\"ＭＳ ゴシック\",14,65280,80,40,0,1,1,\"寿\""_s,
                              u"IMGDATImageEL1,100,900,60,60,\"{awabi}/awaS.bmp\""_s,
                              u"IMGDATImageEL2,200,900,60,60,\"{awabi}/awaM.bmp\""_s});
        // The spacing and the names follow the record of the item that shows them, so its size can
        // only be settled after the last line is read.
        QTest::newRow("names and spacing after their item, right-aligned")
            << (QStringList{u"KZRUDT"_s, u"OPTSOL3"_s,
                            u"FLDDATPaintBoxEL2,\"ＭＳ 明朝\",16,0,300,500,1,0,0,\"\""_s, u"GYOKAN12.5"_s}
                + names);
        // The record comes last here, the opposite of the row above. The spacing 3.25 has to count
        // as 3.3 on both sides, or the geometry drifts apart.
        QTest::newRow("horizontal italic names, centred, spacing rounded like the field")
            << (QStringList{u"KZRUDT"_s, u"OPTSOL1"_s, u"GYOKAN3.25"_s} + names
                + QStringList{u"FLDDATPaintBoxEL2,\"ＭＳ 明朝\",16,128,300,200,0,1,0,\"\""_s});
        // The first record of PaintBoxEL1 is replaced as a whole, including its font and place,
        // and the item ends up in front of PaintBoxEL3.
        QTest::newRow("the same item twice, the later record wins")
            << QStringList{u"KZRUDT"_s, u"TXTOMT寿"_s,
                           u"FLDDATPaintBoxEL1,\"ＭＳ 明朝\",40,0,60,510,1,0,0,\"寿\""_s,
                           u"FLDDATPaintBoxEL3,\"ＭＳ 明朝\",12,0,10,10,0,0,0,\"上\""_s,
                           u"FLDDATPaintBoxEL1,\"@ＭＳ 明朝\",48,0,90,400,1,0,1,\"御礼\""_s};
        // Size 5000, a place far off the card and a picture of height 99999 and width -5 must be
        // handled alike on both sides, and without a message.
        QTest::newRow("values out of range")
            << QStringList{u"KZRUDT"_s, u"MIZCMB9"_s, u"OPTSOL7"_s, u"GYOKAN250"_s, u"NAMEMJ一"_s, u"NAMEMJ二"_s,
                           u"FLDDATPaintBoxEL2,\"ＭＳ 明朝\",5000,0,999999,-999999,1,0,0,\"\""_s,
                           u"IMGDATImageEL1,10,10,99999,-5,\"{awabi}/awaL.bmp\""_s};
        // A picture whose file is gone is no error: the design still opens in silence. Files that
        // exist but hold no picture are refused, as the rows of the message test show.
        QTest::newRow("a picture moved away, 赤棒, empty names")
            << QStringList{u"KZRUDT"_s, u"MIZCMB7"_s, u"NAMEMJ"_s, u"NAMEMJ"_s,
                           u"IMGDATImageEL1,10,10,60,60,\"{root}/gone.bmp\""_s,
                           u"IMGDATImageEL2,10,80,60,60,\"{awabi}/awaS.bmp\""_s,
                           u"FLDDATPaintBoxEL2,\"ＭＳ 明朝\",16,0,300,500,1,0,0,\"\""_s};
        QTest::newRow("only the inscription's text, no items") << QStringList{u"KZRUDT"_s, u"TXTOMT御祝"_s};
        // The closed quote is followed by a comma, which adds an empty piece, so the first text
        // ends in a comma: say "hi", then, with the doubled quotes made single. MIZCMBx is passed
        // over, unlike a spacing that is no number.
        QTest::newRow("a quote never closed, doubled quotes, a trailing comma, unknown tags")
            << QStringList{u"KZRUDT"_s, u"XXXXXXwhatever"_s, u"MIZCMBx"_s,
                           u"FLDDATPaintBoxEL3,\"ＭＳ 明朝\",12,0,10,10,0,0,0,\"say \"\"hi\"\", then\","_s,
                           u"FLDDATPaintBoxEL4,\"ＭＳ 明朝\",12,0,40,10,0,0,0,\"never closed, still text"_s,
                           u"FLDDATPaintBoxEL5, \"ＭＳ 明朝\" ,12,x,70,10,2,x,0,\"flags\""_s};
    }
    void matchesTheOpenedCard()
    {
        QFETCH(QStringList, lines);
        const QString path = writeDesign(lines);
        w->loadDesign(path);
        // Also covers rows with odd values: they are put right silently, never reported.
        QCOMPARE(m_messages, QStringList());
        QString error;
        const std::optional<PageContent> page = composed(path, &error);
        QVERIFY2(page, qPrintable(error));
        const PageContent card = w->printedPage();
        // The inscription and the names, even from a file without their records.
        QVERIFY(card.backToFront.size() >= 2);
        // The text form is compared first because it shows which item differs; the full comparison
        // after it covers the members the text leaves out.
        QCOMPARE(describe(*page), describe(card));
        QVERIFY(*page == card);
    }

    void sameMessageAsTheWindow_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("not a design") << QStringList{u"KZRU"_s, u"TXTOMT御祝"_s};
        QTest::newRow("a spacing that is no number") << QStringList{u"KZRUDT"_s, u"GYOKANabc"_s};
        QTest::newRow("a short record") << QStringList{u"KZRUDT"_s, u"FLDDATPaintBoxEL3,\"ＭＳ 明朝\",12"_s};
        QTest::newRow("a name that is no identifier")
            << QStringList{u"KZRUDT"_s, u"FLDDAT3D,\"ＭＳ 明朝\",12,0,1,1,0,0,0,\"a\""_s};
        // The clash is between a text and a picture. A fixed item repeated under its own name is
        // accepted, as the rows above show.
        QTest::newRow("a name used twice")
            << QStringList{u"KZRUDT"_s, u"FLDDATPaintBoxEL3,\"ＭＳ 明朝\",12,0,1,1,0,0,0,\"a\""_s,
                           u"IMGDATPaintBoxEL3,10,10,60,60,\"{awabi}/awaS.bmp\""_s};
        QTest::newRow("a picture named like a part of the card")
            << QStringList{u"KZRUDT"_s, u"IMGDATimgMizuhiki,10,10,60,60,\"{awabi}/awaS.bmp\""_s};
        QTest::newRow("a picture that is a folder")
            << QStringList{u"KZRUDT"_s, u"IMGDATImageEL1,10,10,60,60,\"{awabi}\""_s};
        // writeDesign has just put this settings file there, so the path exists and only its
        // content is wrong.
        QTest::newRow("a picture that is no picture")
            << QStringList{u"KZRUDT"_s, u"IMGDATImageEL1,10,10,60,60,\"{root}/design.kzrp\""_s};
        QStringList many{u"KZRUDT"_s};
        // Counting to and including the limit gives one record too many. The same fixed item is
        // used throughout, so the limit is on records read, not on items kept.
        for (int i = 0; i <= DesignFile::MaxItemRecords; ++i)
            many << u"FLDDATPaintBoxEL1,\"ＭＳ 明朝\",12,0,1,1,0,0,0,\"a\""_s;
        QTest::newRow("too many records") << many;
        QStringList names{u"KZRUDT"_s};
        for (int i = 0; i < 100'000; ++i)
            names << u"NAMEMJ山田%1"_s.arg(i);
        QTest::newRow("100 000 name lines") << names;
        QTest::newRow("a huge line") << QStringList{u"KZRUDT"_s, u"TXTOMT"_s + QString(DesignFile::MaxLineChars + 1, u'x')};
    }
    void sameMessageAsTheWindow()
    {
        QFETCH(QStringList, lines);
        const QString path = writeDesign(lines);
        w->loadDesign(path);
        // Exactly one message: the window must neither stay silent nor report the same failure
        // twice.
        QCOMPARE(m_messages.size(), 1);
        QString error;
        QVERIFY(!composed(path, &error));
        QCOMPARE(error, m_messages.first());
    }

    // An edit measures the texts it touched afresh from where they stood, as the card does
    // while the user types; what it moved itself, or did not touch, stays where it is.
    void editsMeasureTouchedTexts_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("expected");
        // The words in the second column select the branch of checks at the end of the test. An
        // unknown wording would fall to the last branch, which expects no change at all.
        QTest::newRow("vertical names gain a line") << u"line"_s << u"right edge kept"_s;
        QTest::newRow("vertical names, bigger font") << u"size"_s << u"right edge kept"_s;
        QTest::newRow("names turned horizontal") << u"turn"_s << u"left edge kept"_s;
        QTest::newRow("horizontal names turned vertical") << u"upright"_s << u"left edge kept"_s;
        QTest::newRow("names moved and grown at once") << u"move and line"_s << u"where moved"_s;
        QTest::newRow("only the inscription changed") << u"inscription"_s << u"names untouched"_s;
    }
    void editsMeasureTouchedTexts()
    {
        QFETCH(QString, edit);
        QFETCH(QString, expected);
        const QSize card(1000, 600);
        const int ppi = 96;
        Design before;
        // Adds the inscription and the names to the empty design, so the calls to item below find
        // them.
        DesignLayout::addMissingFixedItems(before, card, ppi);
        before.names = {u"山田太郎"_s, u"花子"_s};
        // Placed by hand, off the centre line: its edges are what it keeps.
        before.item(Design::NamesName)->position = QPoint(500, 100);
        before.item(Design::NamesName)->centred = false;
        // Only the upright case starts horizontal, since the same toggle further down has to turn
        // it vertical.
        before.item(Design::NamesName)->vertical = edit != u"upright"_s;
        Design after = before;
        // Refers to an element of after's item list, so nothing may be added to that list while
        // the reference is in use.
        DesignItem &names = *after.item(Design::NamesName);
        // Matches both the plain line case and move and line, which changes the place as well.
        if (edit.contains(u"line"_s))
            after.names.append(u"一郎"_s);
        if (edit == u"size"_s)
            names.fontSize = 20;
        if (edit == u"turn"_s || edit == u"upright"_s)
            names.vertical = !names.vertical;
        if (edit.startsWith(u"move"_s))
            names.position = QPoint(50, 60);
        if (edit == u"inscription"_s)
            after.inscription = u"御祝"_s;
        DesignLayout::addMissingFixedItems(after, card, ppi);  // already there: nothing added
        QCOMPARE(after.backToFront.size(), 2);
        DesignLayout::measureAfresh(before, after, card, ppi);

        const QRect was = DesignLayout::textItem(before, *before.item(Design::NamesName), card, ppi).text.geometry;
        const QRect now = DesignLayout::textItem(after, *after.item(Design::NamesName), card, ppi).text.geometry;
        if (expected == u"right edge kept"_s) {
            // The width must really have grown; if nothing had been measured, equal right edges
            // would say nothing. Vertical lines run from right to left, so a new one goes on at
            // the left.
            QVERIFY(now.width() > was.width());
            QCOMPARE(now.right(), was.right());
            QCOMPARE(now.top(), was.top());
        } else if (expected == u"left edge kept"_s) {
            QCOMPARE(now.topLeft(), was.topLeft());
        } else if (expected == u"where moved"_s) {
            // The edit set this place itself, so it wins over keeping the right edge, though a
            // line was added too.
            QCOMPARE(now.topLeft(), QPoint(50, 60));
        } else {
            QCOMPARE(now, was);
        }
    }

    // The card's page after an edit measures only what the edit changed, yet comes out as a
    // page composed afresh; an edit measured against it lands where one measured afresh does.
    void composedPageFollowsEdits_data()
    {
        QTest::addColumn<QString>("edit");
        for (const char *edit : {"inscription", "names line", "names size", "names title", "mizuhiki",
                                 "paper", "moved", "extra text", "removed", "picture", "nothing"})
            QTest::newRow(edit) << QString::fromLatin1(edit);
    }
    void composedPageFollowsEdits()
    {
        QFETCH(QString, edit);
        const auto paperOf = [](int widthMm, int heightMm) {
            PrinterPage page;
            page.dpiX = page.dpiY = 600;
            // Millimetres to dots at 25.4 mm to the inch, in whole numbers: 210 * 600 * 10 / 254 =
            // 4960. Multiplying first keeps the loss below one dot. Page and paper are equal, so
            // there are no margins.
            page.paperWidth = page.pageWidth = widthMm * 600 * 10 / 254;
            page.paperHeight = page.pageHeight = heightMm * 600 * 10 / 254;
            return page;
        };
        const int ppi = 96;
        const PrinterPage paper = paperOf(210, 297);
        const QSize card = CardLayout::shownCardSize(paper, ppi);
        Design before = DesignLayout::freshDesign(card, ppi, {DefaultFont{u"@IPAexMincho"_s, 48, 0},
                                                            DefaultFont{u"@IPAexMincho"_s, 36, 0},
                                                            DefaultFont{u"@IPAexMincho"_s, 11, 0}});
        before.mizuhikiKind = 1;
        before.inscription = u"御祝"_s;
        before.names = {u"山田太郎"_s};
        DesignItem extra;
        extra.name = u"PaintBoxEL3"_s;
        extra.text = u"吉日"_s;
        extra.position = QPoint(40, 40);
        // Put in last, so removeLast in the removed case takes out this item and not a fixed one.
        before.backToFront.append(extra);
        ComposedPage shown;
        // Fills the page from the design before the edit. The next update then has something to
        // reuse; on an empty ComposedPage the test would only see a first composition.
        shown.update(before, paper, ppi);

        Design after = before;
        PrinterPage afterPaper = paper;
        if (edit == u"inscription"_s)
            after.inscription = u"御出産御祝"_s;
        else if (edit == u"names line"_s)
            after.names.append(u"花子"_s);
        else if (edit == u"names size"_s)
            after.item(Design::NamesName)->fontSize = 48;
        else if (edit == u"names title"_s) {
            after.names.prepend(u"株式会社見本"_s);
            after.namesTitle = true;
        }
        else if (edit == u"mizuhiki"_s)
            after.mizuhikiKind = 3;
        else if (edit == u"paper"_s)
            afterPaper = paperOf(100, 140);
        else if (edit == u"moved"_s)
            after.item(u"PaintBoxEL3"_s)->position = QPoint(80, 500);
        else if (edit == u"extra text"_s)
            after.item(u"PaintBoxEL3"_s)->text = u"令和八年 吉日"_s;
        else if (edit == u"removed"_s)
            after.backToFront.removeLast();
        else if (edit == u"picture"_s) {
            DesignItem picture;
            picture.kind = DesignItem::Kind::Picture;
            picture.name = u"ImageEL1"_s;
            picture.geometry = QRect(10, 10, 60, 60);
            after.backToFront.prepend(picture);
        }
        Design measuredFresh = after;
        DesignLayout::measureAfresh(before, measuredFresh, card, ppi);
        // Measures a second copy with the help of the page on show. That page must still be the
        // one for before, so this has to run ahead of the update below.
        DesignLayout::measureAfresh(before, after, card, ppi, &shown.page());
        QCOMPARE(after, measuredFresh);
        const PageContent fresh = DesignLayout::compose(after, afterPaper, ppi);
        // Updated from the old page on one side and composed from nothing on the other, so a stale
        // part kept by mistake shows up as a differing line.
        QCOMPARE(describe(shown.update(after, afterPaper, ppi)), describe(fresh));
        QVERIFY(shown.page() == fresh);
        QVERIFY(shown.holds(after, afterPaper, ppi));
        // The old design no longer matches once the edit has changed it. With nothing edited, or
        // only the paper, before and after are the same design, and since the new paper is asked
        // for, the page does hold it.
        QVERIFY(!shown.holds(before, afterPaper, ppi) || edit == u"nothing"_s || edit == u"paper"_s);
    }

    // An item may not take the name of any named part of the card.
    void cardPartNamesAreComplete()
    {
        QStringList taken = DesignFile::cardPartNames();
        // The two fixed items are parts of the card too, but a file may name them, so the list of
        // forbidden names does not have them.
        taken << u"PaintBoxEL1"_s << u"PaintBoxEL2"_s;
        // Searches the whole tree below the card, so a new child with an object name fails here
        // until cardPartNames knows it. Children without a name cannot clash and are skipped.
        for (const QObject *part : w->card()->findChildren<QObject *>()) {
            if (!part->objectName().isEmpty())
                QVERIFY2(taken.contains(part->objectName()), qPrintable(part->objectName()));
        }
    }
};

KAZARU_WIDGET_TEST_MAIN(TstDesignLayout)
#include "tst_designlayout.moc"
