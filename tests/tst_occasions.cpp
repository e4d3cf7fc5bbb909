// The occasions table: what each occasion does to a design, a shop's own table, broken lines.
#include "core/card/Mizuhiki.h"
#include "core/model/Design.h"
#include "core/settings/OccasionTable.h"
#include "core/settings/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Position in the list of cords, which is what a design stores as mizuhikiKind. indexOf gives -1
// for a name not listed, so a misspelt name does not fail here by itself.
int cord(const QString &name) { return int(Mizuhiki::names().indexOf(name)); }

// Starting point for applied(): a value in each field an occasion sets, and three texts in black,
// so that a text given pale ink by mistake shows.
Design plainDesign()
{
    Design design;
    design.mizuhikiKind = cord(u"蝶結び"_s);
    design.kind = 1;
    design.inscription = u"御祝"_s;
    for (const QString &name : {Design::InscriptionName, Design::NamesName, u"PaintBoxEL3"_s}) {
        DesignItem item;
        item.name = name;
        item.color = Qt::black;
        design.backToFront.append(item);
    }
    return design;
}

} // namespace

class TestOccasions : public QObject
{
    Q_OBJECT
private slots:
    void shippedTableReadsWhole();
    void applied_data();
    void applied();
    void brokenLinesSkippedAndNamed();
    void shopTableReplacesShipped();
};

// The shipped table must parse with no line skipped and hold the occasions listed here. More can
// be added to it, but renaming or removing one of these fails.
void TestOccasions::shippedTableReadsWhole()
{
    const OccasionTable table = OccasionTable::load(QString());
    QVERIFY2(table.skipped().isEmpty(), qPrintable(table.skipped().join(u'\n')));
    for (const QString &name : {u"結婚祝い"_s, u"出産祝い"_s, u"快気祝い"_s, u"入学・進学祝い"_s, u"新築祝い"_s,
                                u"長寿祝い"_s, u"内祝い"_s, u"お中元"_s, u"お歳暮"_s, u"御年賀"_s, u"粗品"_s,
                                u"御礼"_s, u"香典（仏式）"_s, u"香典（神式）"_s, u"香典（キリスト教式）"_s,
                                u"法要"_s, u"志（香典返し）"_s})
        QVERIFY2(table.find(name), qPrintable(name));
}

void TestOccasions::applied_data()
{
    QTest::addColumn<QString>("occasion");
    QTest::addColumn<bool>("regional");
    QTest::addColumn<QString>("mizuhiki");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("inscription");
    // Whether the inscription and the names are expected in the ink of inkOf(true) rather than
    // inkOf(false).
    QTest::addColumn<bool>("pale");

    // Once only: 結びきり; may repeat: 蝶結び; condolences in 薄墨.
    QTest::newRow("wedding") << u"結婚祝い"_s << false << u"結びきり（紅白鮑あり）"_s << 1 << u"御結婚御祝"_s << false;
    QTest::newRow("birth") << u"出産祝い"_s << false << u"蝶結び（鮑あり）"_s << 1 << u"御出産御祝"_s << false;
    QTest::newRow("recovery") << u"快気祝い"_s << false << u"結びきり（紅白鮑あり）"_s << 1 << u"快気祝"_s << false;
    QTest::newRow("sickness, no awabi") << u"御見舞"_s << false << u"結びきり（紅白）"_s << 3 << u"御見舞"_s << false;
    QTest::newRow("year-end") << u"お歳暮"_s << false << u"蝶結び（鮑あり）"_s << 1 << u"御歳暮"_s << false;
    QTest::newRow("small gift") << u"粗品"_s << false << u"蝶結び（鮑あり）"_s << 3 << u"粗品"_s << false;
    QTest::newRow("buddhist funeral") << u"香典（仏式）"_s << false << u"結びきり（黒白）"_s << 2 << u"御霊前"_s << true;
    QTest::newRow("shinto funeral") << u"香典（神式）"_s << false << u"結びきり（黒白）"_s << 3 << u"御玉串料"_s << true;
    QTest::newRow("christian funeral") << u"香典（キリスト教式）"_s << false << u"水引なし"_s << 3 << u"御花料"_s
                                       << true;
    QTest::newRow("memorial") << u"法要"_s << false << u"結びきり（黒白）"_s << 2 << u"御仏前"_s << false;
    // Same occasion as the row above with only the setting turned on: the cords go from 黒白 to 紫黄,
    // while kind, inscription and ink stay.
    QTest::newRow("memorial, kansai") << u"法要"_s << true << u"結びきり（紫黄）"_s << 2 << u"御仏前"_s << false;
    QTest::newRow("return gift, kansai") << u"志（香典返し）"_s << true << u"結びきり（紫黄）"_s << 2 << u"志"_s
                                         << false;
    // A funeral's cords are the same everywhere: the setting leaves them.
    QTest::newRow("funeral, kansai") << u"香典（仏式）"_s << true << u"結びきり（黒白）"_s << 2 << u"御霊前"_s << true;
}

void TestOccasions::applied()
{
    QFETCH(QString, occasion);
    QFETCH(bool, regional);
    QFETCH(QString, mizuhiki);
    QFETCH(int, kind);
    QFETCH(QString, inscription);
    QFETCH(bool, pale);

    const OccasionTable table = OccasionTable::load(QString());
    const OccasionTable::Occasion *found = table.find(occasion);
    // QVERIFY leaves the function on null, before the pointer is dereferenced below.
    QVERIFY(found);
    const Design before = plainDesign();
    const Design after = OccasionTable::applied(before, *found, regional);
    QCOMPARE(after.mizuhikiKind, cord(mizuhiki));
    QCOMPARE(after.kind, kind);
    QCOMPARE(after.inscription, inscription);
    // An occasion can list several inscriptions; the first is the one put into the design.
    QCOMPARE(found->inscriptions.first(), inscription);
    const QColor ink = OccasionTable::inkOf(pale);
    QCOMPARE(after.item(Design::InscriptionName)->color, ink);
    QCOMPARE(after.item(Design::NamesName)->color, ink);
    // An extra text keeps its own ink, and nothing else of the design moves.
    QCOMPARE(after.item(u"PaintBoxEL3"_s)->color, QColor(Qt::black));
    // The fields an occasion sets are put back and the whole design is compared, so a change to
    // anything else that operator== looks at fails without being named here. backToFront goes back
    // as a whole, which is why the inks are checked one by one above.
    Design rest = after;
    rest.mizuhikiKind = before.mizuhikiKind;
    rest.kind = before.kind;
    rest.inscription = before.inscription;
    rest.backToFront = before.backToFront;
    QVERIFY(rest == before);
}

// Twelve lines: a comment, a blank one, two good ones and eight each broken in its own way. A
// broken line is left out and noted while those after it are still read, as the good last line
// shows.
void TestOccasions::brokenLinesSkippedAndNamed()
{
    const QString text = u"# comment\n"
                         "結婚祝い\t結びきり（紅白鮑あり）\t慶事\t御結婚御祝、寿\t黒\n"
                         "\n"
                         "短い\t蝶結び\t慶事\n"                                          // 4: too few
                         "長い\t蝶結び\t慶事\t御祝\t黒\t蝶結び\t余分\n"                  // 5: too many
                         "謎\t固結び\t慶事\t御祝\t黒\n"                                  // 6: no such cord
                         "謎2\t蝶結び\t弔事\t御祝\t黒\n"                                 // 7: no such kind
                         "空\t蝶結び\t慶事\t、\t黒\n"                                    // 8: no inscription
                         "赤\t蝶結び\t慶事\t御祝\t赤\n"                                  // 9: not 黒 or 薄墨
                         "結婚祝い\t蝶結び\t慶事\t御祝\t黒\n"                            // 10: twice
                         "地域\t結びきり（黒白）\t仏事\t御仏前\t黒\t銀\n"               // 11: regional cord
                         "法要\t結びきり（黒白）\t仏事\t御仏前、御供\t黒\t結びきり（紫黄）\n"_s;
    const OccasionTable table = OccasionTable::fromRows(DataTable::parse(text), u"Youto.txt"_s);
    QCOMPARE(table.occasions().size(), 2);
    QVERIFY(table.find(u"結婚祝い"_s));
    // The tenth line names 結婚祝い again with other values; the first one stands, its inscriptions
    // split at 、.
    QCOMPARE(table.find(u"結婚祝い"_s)->inscriptions, (QStringList{u"御結婚御祝"_s, u"寿"_s}));
    // The sixth field may be left out, as in the 結婚祝い row; where present it names the cords for
    // the regional setting.
    QCOMPARE(table.find(u"法要"_s)->regionalMizuhiki, cord(u"結びきり（紫黄）"_s));

    const QStringList skipped = table.skipped();
    // Checked before the loop, since a longer list would read past the end of the array below.
    QCOMPARE(skipped.size(), 8);
    // The numbers count from 1 and include the comment and the blank line; the messages come in
    // the order of the text.
    const int lines[] = {4, 5, 6, 7, 8, 9, 10, 11};
    for (qsizetype i = 0; i < skipped.size(); ++i)
        QVERIFY2(skipped.at(i).startsWith(u"Youto.txt: %1 行目（"_s.arg(lines[i])), qPrintable(skipped.at(i)));
    // Index 2 is the message for the sixth line, which must quote the cord it could not find.
    QVERIFY(skipped.at(2).contains(u"固結び"_s));
}

void TestOccasions::shopTableReplacesShipped()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u"/"_s;
    QVERIFY(SettingsStore::prepareDataFolder(folder));
    // A freshly prepared folder gives the same occasions as no folder at all, so a shop starts
    // from the shipped ones.
    QCOMPARE(OccasionTable::load(folder).occasions(), OccasionTable::load(QString()).occasions());

    // A shop's own line, in code page 932 as Windows editors save it.
    QFile file(folder + OccasionTable::FileName);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("\x8A\x4A\x8B\xC6\x8F\x6A\x82\xA2\t\x8C\x8B\x82\xD1\x82\xAB\x82\xE8\x81\x69\x8D\x67\x94\x92\x81\x6A\t"
               "\x8C\x63\x8E\x96\t\x8C\xE4\x8F\x6A\t\x8D\x95\r\n");
    // Closing flushes the bytes to the file; load() is given only the folder and reads what is on
    // disk.
    file.close();
    const OccasionTable shop = OccasionTable::load(folder);
    QVERIFY2(shop.skipped().isEmpty(), qPrintable(shop.skipped().join(u'\n')));
    // One, not one more than shipped: the shop's file takes the place of the shipped table and is
    // not merged with it.
    QCOMPARE(shop.occasions().size(), 1);
    QCOMPARE(shop.occasions().first().name, u"開業祝い"_s);
    QCOMPARE(shop.occasions().first().mizuhiki, cord(u"結びきり（紅白）"_s));

    // Not a table of ours at all: every line named, nothing fatal, nothing offered.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(100, '\x01') + "\n\xFF\xFE\x00garbage\n");
    file.close();
    const OccasionTable garbage = OccasionTable::load(folder);
    // A file with nothing usable does not bring the shipped occasions back: the list is empty and
    // both lines are in skipped().
    QVERIFY(garbage.occasions().isEmpty());
    QCOMPARE(garbage.skipped().size(), 2);
}

QTEST_GUILESS_MAIN(TestOccasions)
#include "tst_occasions.moc"
