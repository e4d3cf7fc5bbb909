// The table of paper sizes the "用紙設定" dialog offers: the copy Kazaru ships, and what
// becomes of a shop's own lines when they cannot be read.
#include "TestFiles.h"

#include "core/base/PaperLimits.h"
#include "core/print/PaperSizeTable.h"
#include "core/print/UserPaperForms.h"
#include "core/settings/DataTable.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using Size = PaperSizeTable::Size;

namespace {

// Builds the table straight from text, with no file involved. Passing FileName is what makes the
// skipped-line messages begin with "Papers.txt:", as the expected texts below do.
PaperSizeTable fromText(const QString &text)
{
    return PaperSizeTable::fromRows(DataTable::parse(text), PaperSizeTable::FileName);
}

} // namespace

// Qt Test runs a slot once per row of the slot with the same name plus _data, and QFETCH picks up
// the columns by name and type. The slots share no state: each builds its own table, and those
// that need a file use a fresh temporary folder, so they can run alone or in any order.
class TstPaperSizes : public QObject
{
    Q_OBJECT
private slots:
    void shippedStandardSizes_data();
    void shippedStandardSizes();
    void shippedTableIsSane();
    void shopLine_data();
    void shopLine();
    void dataFolderCopyReadsAsShipped();
    void shopFileEncodings_data();
    void shopFileEncodings();
    void missingFileGivesTheShippedTable_data();
    void missingFileGivesTheShippedTable();
    void fileOfBadLinesOnly();
    void megabyteTableLoadsItsFirstRows();
};

void TstPaperSizes::shippedStandardSizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");  // tenths of a millimetre
    QTest::addColumn<int>("height");
    QTest::newRow("A3") << u"A3"_s << 2970 << 4200;
    QTest::newRow("A4") << u"A4"_s << 2100 << 2970;
    QTest::newRow("A5") << u"A5"_s << 1480 << 2100;
    // The JIS B sizes are larger than the ISO ones of the same name: ISO B4 is 250 × 353 mm, so a
    // table filled from ISO figures fails here.
    QTest::newRow("B4 (JIS)") << u"B4"_s << 2570 << 3640;
    QTest::newRow("B5 (JIS)") << u"B5"_s << 1820 << 2570;
    QTest::newRow("postcard") << u"はがき"_s << 1000 << 1480;
}

void TstPaperSizes::shippedStandardSizes()
{
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(int, height);
    const PaperSizeTable shipped = PaperSizeTable::shipped();
    // find() gives a null pointer for a name the table does not hold, so the check below must come
    // before the fields are read; when it fails, it leaves the function.
    const Size *size = shipped.find(name);
    QVERIFY2(size, qPrintable(name));
    QCOMPARE(size->widthTenths, width);
    QCOMPARE(size->heightTenths, height);
}

// Checks rules that hold for the whole shipped table, whatever rows it has, whereas
// shippedStandardSizes() pins exact figures for a few names.
void TstPaperSizes::shippedTableIsSane()
{
    const PaperSizeTable shipped = PaperSizeTable::shipped();
    QCOMPARE(shipped.skipped(), QStringList());
    QVERIFY(shipped.sizes().size() >= 6);
    for (const Size &size : shipped.sizes()) {
        // Kept in a variable so that the pointer from constData() stays valid for all the checks
        // in this pass; it names the offending row when one fails.
        const QByteArray what = size.name.toUtf8();
        QVERIFY2(size.widthTenths <= size.heightTenths, what.constData());  // portrait
        // The dialog refuses a side under 30 mm: such a size could not be registered.
        QVERIFY2(size.widthTenths >= 300, what.constData());
        // One metre in tenths of a millimetre, tighter than the 3 m a shop's own line may reach.
        QVERIFY2(size.heightTenths <= 10'000, what.constData());
        QVERIFY2(!size.source.isEmpty(), what.constData());
    }
}

void TstPaperSizes::shopLine_data()
{
    // The line under test comes second, after "A4	210	297".
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("why");  // the reason it was left out; empty when it was read
    // Compared only when "why" is empty; rows that expect a refusal pass a default Size() just to
    // fill the column.
    QTest::addColumn<Size>("read");

    const auto size = [](const QString &name, int width, int height, const QString &source = {}) {
        return Size{name, width, height, source};
    };
    const QString columns = u"列の数が違います"_s;
    const QString range = u"大きさが扱える範囲（一辺 10 mm～3 m）にありません"_s;
    // Exactly at the limit, so it must be read; the "a name too long" row adds one more character
    // to it and must be refused.
    const QString longest = QString(UserPaperForms::MaxNameLength, u'長');

    QTest::newRow("with its source") << u"短冊\t60\t250\tうちの店の短冊"_s << QString()
                                     << size(u"短冊"_s, 600, 2500, u"うちの店の短冊"_s);
    QTest::newRow("without a source") << u"短冊\t60\t250"_s << QString() << size(u"短冊"_s, 600, 2500);
    QTest::newRow("a trailing tab") << u"短冊\t60\t250\t"_s << QString() << size(u"短冊"_s, 600, 2500);
    // The tab at the end makes a fifth, empty column, which is tolerated. The "five columns" row
    // differs only in having text there, and is refused.
    QTest::newRow("a trailing tab after the source") << u"短冊\t60\t250\t測った\t"_s << QString()
                                                     << size(u"短冊"_s, 600, 2500, u"測った"_s);
    QTest::newRow("spaces around the fields") << u" 短冊 \t 60 \t 250 "_s << QString() << size(u"短冊"_s, 600, 2500);
    QTest::newRow("one decimal") << u"短冊\t60.5\t250.0"_s << QString() << size(u"短冊"_s, 605, 2500);
    // Full-width digits and point count as numbers, so ２５０．５ becomes 2505 tenths. Kanji numerals
    // do not, as the "height in kanji" row shows.
    QTest::newRow("full-width digits and point") << u"短冊\t６０\t２５０．５"_s << QString()
                                                 << size(u"短冊"_s, 600, 2505);
    QTest::newRow("the largest sheet") << u"幕\t3000\t3000"_s << QString() << size(u"幕"_s, 30000, 30000);
    QTest::newRow("the longest name") << longest + u"\t60\t250"_s << QString() << size(longest, 600, 2500);

    QTest::newRow("name and width only") << u"短冊\t60"_s << columns << Size();
    QTest::newRow("five columns") << u"短冊\t60\t250\t出典\t余り"_s << columns << Size();
    QTest::newRow("no name") << u"\t60\t250"_s << u"名前がありません"_s << Size();
    QTest::newRow("a name too long") << longest + u"長\t60\t250"_s << u"名前が長すぎます（31 文字まで）"_s << Size();
    QTest::newRow("width in words") << u"短冊\tabc\t250"_s << u"幅「abc」を数として読めません"_s << Size();
    QTest::newRow("height in kanji") << u"短冊\t60\t二五〇"_s << u"高さ「二五〇」を数として読めません"_s << Size();
    QTest::newRow("width empty") << u"短冊\t\t250"_s << u"幅「」を数として読めません"_s << Size();
    QTest::newRow("negative width") << u"短冊\t-60\t250"_s << u"幅「-60」を数として読めません"_s << Size();
    QTest::newRow("two decimals") << u"短冊\t60.25\t250"_s << u"幅「60.25」を数として読めません"_s << Size();
    QTest::newRow("a point and no decimal") << u"短冊\t60.\t250"_s << u"幅「60.」を数として読めません"_s << Size();
    QTest::newRow("a comma") << u"短冊\t60,5\t250"_s << u"幅「60,5」を数として読めません"_s << Size();
    QTest::newRow("a unit") << u"短冊\t60mm\t250"_s << u"幅「60mm」を数として読めません"_s << Size();
    // Refused as unreadable, not as out of range: a number this long is turned away before its
    // size is judged. Compare 3000.1 below, which is read and then found too large.
    QTest::newRow("seven digits") << u"短冊\t60\t9999999"_s << u"高さ「9999999」を数として読めません"_s
                                             << Size();
    // 9.9 mm is 99 tenths, just under the 100 that the 10 mm limit allows.
    QTest::newRow("narrower than 10 mm") << u"短冊\t9.9\t250"_s << range << Size();
    QTest::newRow("longer than 3 m") << u"幕\t100\t3000.1"_s << range << Size();
    QTest::newRow("zero") << u"無\t0\t0"_s << range << Size();
    // The measurements differ from the first line's on purpose: shopLine() expects the table to
    // still hold 2100 × 2970, so the earlier line wins and the later one does not overwrite it.
    QTest::newRow("a name already there") << u"A4\t211\t298"_s << u"「A4」は前の行にもあります"_s << Size();
}

void TstPaperSizes::shopLine()
{
    QFETCH(QString, line);
    QFETCH(QString, why);
    QFETCH(Size, read);
    const Size a4{u"A4"_s, 2100, 2970, {}};

    // The good A4 line in front shows that a bad line does not take its neighbours with it, and it
    // fixes the reported line number at 2.
    const PaperSizeTable catalogue = fromText(u"A4\t210\t297\n"_s + line + u"\n"_s);
    if (why.isEmpty()) {
        QCOMPARE(catalogue.skipped(), QStringList());
        QCOMPARE(catalogue.sizes(), QList<Size>({a4, read}));
    } else {
        QCOMPARE(catalogue.skipped(), QStringList({u"Papers.txt: 2 行目（%1）"_s.arg(why)}));
        QCOMPARE(catalogue.sizes(), QList<Size>({a4}));
    }
}

void TstPaperSizes::dataFolderCopyReadsAsShipped()
{
    // What the first start writes into the data folder is what the dialog reads from then on.
    QTemporaryDir dir;
    // Must be verified before loading: load() falls back to the shipped table when the file is
    // missing, so without this check the comparison below would pass even if nothing had been
    // written.
    QVERIFY(DataTable::seed(dir.path(), PaperSizeTable::FileName));
    const PaperSizeTable copy = PaperSizeTable::load(dir.path() + u"/Papers.txt"_s);
    QCOMPARE(copy.skipped(), QStringList());
    QCOMPARE(copy.sizes(), PaperSizeTable::shipped().sizes());
}

void TstPaperSizes::shopFileEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("UTF-8 with a byte-order mark, as the shipped copy") << QByteArray("\xEF\xBB\xBF店の大判\t400\t600\n");
    QTest::newRow("UTF-8 without a mark, as a new file on Linux") << QByteArray("店の大判\t400\t600\n");
    // 0x93 cannot begin a UTF-8 character, so these bytes cannot be read like the row above. The
    // line also ends in CR LF, and the CR must not stick to the height, or 600 would not be read
    // as a number.
    QTest::newRow("code page 932, as Windows editors save it") << QByteArray("\x93X\x82\xCC\x91\xE5\x94\xBB\t400\t600\r\n");
}

void TstPaperSizes::shopFileEncodings()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.path() + u"/Papers.txt"_s;
    writeBytes(path, bytes);
    const PaperSizeTable catalogue = PaperSizeTable::load(path);
    QCOMPARE(catalogue.skipped(), QStringList());
    QCOMPARE(catalogue.sizes(), QList<Size>({{u"店の大判"_s, 4000, 6000, {}}}));
}

void TstPaperSizes::missingFileGivesTheShippedTable_data()
{
    QTest::addColumn<QString>("path");  // under a fresh temporary folder; empty: no path at all
    QTest::addColumn<bool>("folderThere");  // a folder stands where the file should be
    QTest::newRow("no file") << u"/Papers.txt"_s << false;
    QTest::newRow("no data folder") << u"/gone/Papers.txt"_s << false;
    QTest::newRow("a folder of that name") << u"/Papers.txt"_s << true;
    QTest::newRow("no path") << QString() << false;
}

void TstPaperSizes::missingFileGivesTheShippedTable()
{
    QFETCH(QString, path);
    QFETCH(bool, folderThere);
    QTemporaryDir dir;
    // An empty "path" has to stay empty here; joined to the folder it would test the folder's own
    // path instead of no path at all.
    const QString full = path.isEmpty() ? QString() : dir.path() + path;
    if (folderThere)
        QVERIFY(QDir().mkpath(full));

    const PaperSizeTable catalogue = PaperSizeTable::load(full);
    QCOMPARE(catalogue.sizes(), PaperSizeTable::shipped().sizes());
    // The fallback is silent: a missing file is not reported as a skipped line.
    QCOMPARE(catalogue.skipped(), QStringList());
}

void TstPaperSizes::fileOfBadLinesOnly()
{
    QTemporaryDir dir;
    const QString path = dir.path() + u"/Papers.txt"_s;
    // As a shop's editor might save it: CR LF, a comment and a blank line among the rows.
    writeBytes(path, u"# うちの用紙\r\n短冊\t60\r\n\r\n大判\tabc\t600\r\n# 下は測り直し\r\n小\t5\t5\r\n"_s.toUtf8());

    const PaperSizeTable catalogue = PaperSizeTable::load(path);
    // A file that can be read but has no usable row gives an empty table. The shipped sizes stand
    // in only when the file itself cannot be read.
    QCOMPARE(catalogue.sizes(), QList<Size>());
    // Comments and blank lines are passed over without a message but still counted, so the numbers
    // match what an editor shows: rows at 2, 4 and 6, with the blank at 3 and the second comment
    // at 5.
    QCOMPARE(catalogue.skipped(),
             QStringList({u"Papers.txt: 2 行目（列の数が違います）"_s, u"Papers.txt: 4 行目（幅「abc」を数として読めません）"_s,
                          u"Papers.txt: 6 行目（大きさが扱える範囲（一辺 10 mm～3 m）にありません）"_s}));
}

// A table near the file cap (tens of thousands of rows, a duplicate among them) loads its
// first rows, each name once, and says where it stopped.
void TstPaperSizes::megabyteTableLoadsItsFirstRows()
{
    QString text = u"用紙0\t100\t200\n"_s;
    for (int i = 0; i < 60'000; ++i)
        text += u"用紙%1\t100\t200\n"_s.arg(i);
    const PaperSizeTable catalogue = fromText(text);
    QCOMPARE(catalogue.sizes().size(), DataTable::MaxRows - 1);
    QCOMPARE(catalogue.find(u"用紙4998"_s)->heightTenths, 2000);
    QVERIFY(!catalogue.find(u"用紙4999"_s));
    // The text has 60001 lines, so 60001 − 5000 = 55001 are left unread. They share one closing
    // message instead of getting one each.
    QCOMPARE(catalogue.skipped(), (QStringList{u"Papers.txt: 2 行目（「用紙0」は前の行にもあります）"_s,
                                               u"Papers.txt: 5001 行目 から先の 55001 行（5000 行まで）"_s}));
}

// Runs under QCoreApplication, so these tests need no display; nothing here may create a widget.
QTEST_GUILESS_MAIN(TstPaperSizes)
#include "tst_papersizes.moc"
