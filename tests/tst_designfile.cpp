// The design file format and the history folder, without a window.
#include "TestFiles.h"

#include "core/docs/DesignFile.h"
#include "core/docs/History.h"
#include "core/model/Design.h"
#include "core/settings/Cp932.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks the design file format from the inside out: single fields, then records, then lines on
// disk, then whole designs, and last the history folder that keeps printed designs. Text goes
// through the writer and back through the reader where both exist, and hand-written lines show
// what the reader makes of input the writer does not produce. Functions ending in _data fill a
// table, and the function of the same name runs once for each row, fetching columns by name and
// type. Tests that touch the disk work in a temporary folder of their own.
class TstDesignFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitFields_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("plain") << u"a,b,c"_s << QStringList{u"a"_s, u"b"_s, u"c"_s};
        QTest::newRow("quoted comma and blank") << u"\"a, b\",c"_s << QStringList{u"a, b"_s, u"c"_s};
        // Inside quotes two quote characters stand for one, and the field goes on after them.
        QTest::newRow("doubled quote") << u"\"say \"\"hi\"\"\",x"_s << QStringList{u"say \"hi\""_s, u"x"_s};
        QTest::newRow("blank ends a bare field") << u"ab cd,e"_s << QStringList{u"ab"_s, u"cd"_s, u"e"_s};
        QTest::newRow("blanks around commas") << u"  a ,\t b"_s << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("trailing comma adds an empty field") << u"a,"_s << QStringList{u"a"_s, QString()};
        // Differs from the row above by one blank: a comma as the very last character opens an
        // empty field, but a comma followed only by blanks does not.
        QTest::newRow("comma then blank adds nothing") << u"a, "_s << QStringList{u"a"_s};
        QTest::newRow("empty quoted last") << u"x,\"\""_s << QStringList{u"x"_s, QString()};
        QTest::newRow("unclosed quote runs to the end") << u"a,\"b,c"_s << QStringList{u"a"_s, u"b,c"_s};
        // The closing quote ends the field at once, so cd starts a new field although no comma
        // stands between them.
        QTest::newRow("text after a closing quote") << u"\"ab\"cd,e"_s << QStringList{u"ab"_s, u"cd"_s, u"e"_s};
        QTest::newRow("empty fields") << u",,"_s << QStringList{QString(), QString(), QString()};
        // An empty value has no fields at all, not one empty field, so callers must check the
        // count before they index.
        QTest::newRow("empty value") << QString() << QStringList{};
        QTest::newRow("NUL ends the value") << u"a,b"_s + QChar(0) + u",c"_s << QStringList{u"a"_s, u"b"_s};
    }
    void splitFields()
    {
        QFETCH(QString, value);
        QFETCH(QStringList, fields);
        QCOMPARE(DesignFile::splitFields(value), fields);
    }

    // What the writer produces, the reader gives back, whatever the text holds.
    void textRecordRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("kanji") << u"御祝"_s;
        QTest::newRow("commas and blanks") << u"内祝, 寿  と"_s;
        QTest::newRow("quotes") << u"\"引用\" と \"\""_s;
        // The blank survives only because the writer puts the text in quotes; a bare field would
        // lose it, as the rows for splitFields show.
        QTest::newRow("leading blank") << u" 先頭"_s;
        QTest::newRow("empty") << QString();
    }
    void textRecordRoundTrip()
    {
        QFETCH(QString, text);
        // The members are filled by position: size -36, colour 255, top -5, left 1200, then
        // vertical, italic and bold. Top and left differ, as do italic and bold, so a swap of
        // neighbours in writer or reader shows up.
        const DesignFile::TextRecord written{u"PaintBoxEL7"_s, u"@ＭＳ 明朝"_s, -36, 255, -5, 1200,
                                             true, false, true, text};
        const QString value = DesignFile::textRecordValue(written);
        // The reason for a failure is optional: a caller that does not want it passes nullptr.
        const auto read = DesignFile::parseTextRecord(value, nullptr);
        QVERIFY(read);
        QCOMPARE(read->name, written.name);
        QCOMPARE(read->fontName, written.fontName);
        QCOMPARE(read->fontSize, -36);
        QCOMPARE(read->color, 255u);
        QCOMPARE(read->top, -5);
        QCOMPARE(read->left, 1200);
        QVERIFY(read->tate && !read->ita && read->bold);
        QCOMPARE(read->text, text);
    }

    void textRecordReading()
    {
        // The worked example's record: top before left, italic before bold.
        auto r = DesignFile::parseTextRecord(u"PaintBoxEL3,\"@ＭＳ 明朝\",11,255,1,2,1,0,0,\"吉日\""_s, nullptr);
        QVERIFY(r);
        QCOMPARE(r->top, 1);
        QCOMPARE(r->left, 2);
        QVERIFY(r->tate && !r->ita && !r->bold);
        // Unparsable numbers take their defaults; stray pieces of text are joined by commas.
        r = DesignFile::parseTextRecord(u"PaintBoxEL3,F,x,y,z,w,1,1,1,a,b,,c"_s, nullptr);
        QVERIFY(r);
        // Size falls back to 11, while colour and position fall back to 0; a bad number does not
        // refuse the record.
        QCOMPARE(r->fontSize, 11);
        QCOMPARE(r->color, 0u);
        QCOMPARE(QPoint(r->left, r->top), QPoint(0, 0));
        // From the tenth field on the pieces are joined again. The empty third piece still brings
        // its comma, so a, b, nothing and c become a,b,,c.
        QCOMPARE(r->text, u"a,b,,c"_s);
        // A negative colour (Windows' system colours) is written back as it was read.
        r = DesignFile::parseTextRecord(u"PaintBoxEL3,F,11,-255,1,2,1,0,0,\"a\""_s, nullptr);
        // The font and the text come back in quotes although F was read bare: the writer quotes
        // both whatever they hold.
        QCOMPARE(DesignFile::textRecordValue(*r), u"PaintBoxEL3,\"F\",11,-255,1,2,1,0,0,\"a\""_s);
        // An empty running text takes the next piece without a comma.
        r = DesignFile::parseTextRecord(u"N,F,1,1,1,1,1,1,1,,x"_s, nullptr);
        // A comma is put in only when some text has already been gathered. The tenth field is
        // empty here, so x follows without one.
        QCOMPARE(r->text, u"x"_s);
        // No tenth field: no text. Fewer than nine fields: refused, with a reason.
        QCOMPARE(DesignFile::parseTextRecord(u"N,F,1,1,1,1,1,1,1"_s, nullptr)->text, QString());
        QString error;
        QVERIFY(!DesignFile::parseTextRecord(u"N,F,1,1,1,1,1,1"_s, &error));
        QVERIFY(!error.isEmpty());
        // Five fields are one too few for a picture, whose sixth field is the path.
        QVERIFY(!DesignFile::parsePictureRecord(u"ImageEL1,1,2,3,4"_s, &error));
        const auto p = DesignFile::parsePictureRecord(u"ImageEL1,150,20,60,45,\"C:\\a b\\k.jpg\""_s, nullptr);
        QVERIFY(p);
        // The record holds top, left, height, width, the reverse of QRect's order in both pairs:
        // 150,20,60,45 becomes x 20, y 150, width 45, height 60.
        QCOMPARE(QRect(p->left, p->top, p->width, p->height), QRect(20, 150, 45, 60));
        // Backslashes are ordinary characters in a quoted field, so Windows paths need no
        // escaping.
        QCOMPARE(p->path, u"C:\\a b\\k.jpg"_s);
    }

    void flags_data()
    {
        // A field that reads as a number is true only when it is 1, so 2 and -1 are false. A field
        // that is no number, even an empty one, counts as true.
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("value");
        QTest::newRow("1") << u"1"_s << true;
        QTest::newRow("0") << u"0"_s << false;
        QTest::newRow("2") << u"2"_s << false;
        QTest::newRow("-1") << u"-1"_s << false;
        QTest::newRow("letter") << u"T"_s << true;
        QTest::newRow("empty") << QString() << true;
    }
    void flags()
    {
        QFETCH(QString, field);
        QFETCH(bool, value);
        QCOMPARE(DesignFile::parseFlag(field), value);
    }

    void paths_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("design");
        QTest::addColumn<QString>("settings");
        QTest::newRow("other extension") << u"/d/oiwai.txt"_s << u"/d/oiwai.kzru"_s << u"/d/oiwai.kzrp"_s;
        QTest::newRow("no extension") << u"/d/oiwai"_s << u"/d/oiwai.kzru"_s << u"/d/oiwai.kzrp"_s;
        QTest::newRow("last extension only") << u"/d/a.b.kzru"_s << u"/d/a.b.kzru"_s << u"/d/a.b.kzrp"_s;
        // Only a dot after the last slash starts an extension. Cutting at the last dot of the
        // whole path would turn this one into /d.kzru.
        QTest::newRow("dot in a folder") << u"/d.x/お祝い"_s << u"/d.x/お祝い.kzru"_s << u"/d.x/お祝い.kzrp"_s;
    }
    void paths()
    {
        QFETCH(QString, given);
        QFETCH(QString, design);
        QFETCH(QString, settings);
        // Both paths are derived from whatever name was given, which keeps the two files of a
        // design side by side under one base name.
        QCOMPARE(DesignFile::designPath(given), design);
        QCOMPARE(DesignFile::printerSettingsPath(given), settings);
    }

    void decimals()
    {
        const QLocale c = QLocale::c();
        QCOMPARE(DesignFile::formatDecimal(5, c), u"5"_s);
        QCOMPARE(DesignFile::formatDecimal(-1.5, c), u"-1.5"_s);
        QCOMPARE(DesignFile::formatDecimal(0, c), u"0"_s);
        // At 17 digits the sum would come out as 0.30000000000000004.
        QCOMPARE(DesignFile::formatDecimal(0.1 + 0.2, c), u"0.3"_s);  // 15 digits, not 17
        QCOMPARE(DesignFile::formatDecimal(12345.5, c), u"12345.5"_s);  // no group separator
        const QLocale german(QLocale::German);
        // The locale decides the decimal sign both ways, so text must be parsed with the locale it
        // was formatted with.
        QCOMPARE(DesignFile::formatDecimal(-1.5, german), u"-1,5"_s);
        QCOMPARE(DesignFile::parseDecimal(u"-1,5"_s, german), -1.5);
        QCOMPARE(DesignFile::parseDecimal(u"2.5"_s, c), 2.5);
        QVERIFY(!DesignFile::parseDecimal(u"abc"_s, c));
        QVERIFY(!DesignFile::parseDecimal(QString(), c));
        // The word inf is refused as well, so infinity cannot enter through a number field.
        QVERIFY(!DesignFile::parseDecimal(u"inf"_s, c));
    }

    void itemNames()
    {
        // A name starts with a letter or an underscore and goes on with letters, digits or
        // underscores. The bad names below break this with an empty name, a leading digit, a
        // blank, letters outside ASCII and a hyphen.
        QVERIFY(DesignFile::isValidItemName(u"PaintBoxEL25"_s));
        QVERIFY(DesignFile::isValidItemName(u"_x1"_s));
        for (const QString &bad : {QString(), u"1abc"_s, u"Paint Box"_s, u"名前"_s, u"a-b"_s})
            QVERIFY2(!DesignFile::isValidItemName(bad), qPrintable(bad));
    }

    // Code page 932 with CR LF; text it cannot hold switches the file to UTF-8 with a BOM.
    void writeAndReadLines()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"のし.kzru"_s);
        QVERIFY(DesignFile::writeLines(path, {u"KZRUDT"_s, u"TXTOMT御祝〜"_s}, nullptr));
        // CR LF ends the last line too, not only the lines between.
        QCOMPARE(readBytes(path), Cp932::encodeText(u"KZRUDT\r\nTXTOMT御祝〜\r\n"_s));
        // The first character of the name lies outside code page 932, and a single such character
        // changes the encoding of the whole file.
        QVERIFY(DesignFile::writeLines(path, {u"KZRUDT"_s, u"NAMEMJ𠮷野"_s}, nullptr));
        QVERIFY(readBytes(path).startsWith("\xEF\xBB\xBF"));
        // The reader takes the encoding from the BOM and drops it; left in place it would become
        // part of the first line and spoil the KZRUDT tag.
        QCOMPARE(*DesignFile::readLines(path, nullptr), (QStringList{u"KZRUDT"_s, u"NAMEMJ𠮷野"_s}));
        // Any line ends.
        writeBytes(path, "KZRUDT\rA\nB\r\nC");
        // CR LF counts as one line end, so no empty line appears between B and C, and the last
        // line counts without any line end.
        QCOMPARE(*DesignFile::readLines(path, nullptr), (QStringList{u"KZRUDT"_s, u"A"_s, u"B"_s, u"C"_s}));
    }

    // A write that fails (here: a file size limit, as on a full disk) leaves the old file as
    // it was, and says why.
    void failedWriteKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"a.kzru"_s);
        QVERIFY(DesignFile::writeLines(path, {u"KZRUDT"_s, u"TXTOMT古い"_s}, nullptr));
        const QByteArray old = readBytes(path);

        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // By default SIGXFSZ ends the process when a write passes the size limit. Ignored, the
        // write fails with an error that writeLines can report.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // a short write instead of a kill
        rlimit small = saved;
        // The old file takes 20 bytes and fits. The new one needs 8 for the tag line and 6 + 200 +
        // 2 for the text in code page 932, well over 64. Only the soft limit is lowered, so it can
        // be raised again afterwards.
        small.rlim_cur = 64;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        QString error;
        // The result is kept and checked later, because a failing QVERIFY leaves the function at
        // once and the tiny limit would then stay in force for the tests that follow.
        const bool written
            = DesignFile::writeLines(path, {u"KZRUDT"_s, u"TXTOMT"_s + QString(100, u'新')}, &error);
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(!written);
        QVERIFY(!error.isEmpty());
        QCOMPARE(readBytes(path), old);
        // Hidden files are listed too, so a temporary file left behind under a dotted name would
        // be noticed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"a.kzru"_s});  // no leftovers
        // The folder does not exist, and writeLines reports that instead of creating it.
        QVERIFY(!DesignFile::writeLines(dir.filePath(u"missing/b.kzru"_s), {u"KZRUDT"_s}, &error));
    }

    void unreadableFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // An empty file is an error for readLines, whereas the history summary further down
        // accepts one.
        QTest::newRow("empty") << QByteArray();
        // One byte over the limit, the smallest size that must be refused.
        QTest::newRow("too large") << QByteArray(DesignFile::MaxFileBytes + 1, 'A');
        QTest::newRow("huge line") << QByteArray("KZRUDT\r\nTXTOMT") + QByteArray(DesignFile::MaxLineChars + 1, 'A');
    }
    void unreadableFiles()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"x.kzru"_s);
        writeBytes(path, bytes);
        QString error;
        QVERIFY(!DesignFile::readLines(path, &error));
        QVERIFY(!error.isEmpty());
        // The error text still holds the earlier reason here, so only the return value is checked.
        QVERIFY(!DesignFile::readLines(dir.filePath(u"none.kzru"_s), &error));
        QVERIFY(!DesignFile::readLines(dir.path(), &error));  // a folder
    }

    // A design written and read back is the same design, and the lines it writes are the
    // lines of a design file.
    void designRoundTrip()
    {
        Design design;
        design.kind = 2;
        design.namesAlignment = ItemAlignment::Left;
        design.nameSpacing = 12.5;
        design.mizuhikiKind = 3;
        design.offsetX = -1.2;
        design.offsetY = 9.9;
        design.inscription = u"御霊前"_s;
        // The empty name in the middle must keep its place, and the comma and quotes in the third
        // must come back unchanged.
        design.names = QStringList{u"山田太郎"_s, QString(), u"佐藤, \"花子\""_s};
        DesignItem names;
        names.name = Design::NamesName;
        names.position = QPoint(480, 420);
        names.fontName = u"@ＭＳ 明朝"_s;
        names.fontSize = 20;
        names.vertical = true;
        DesignItem picture;
        picture.kind = DesignItem::Kind::Picture;
        picture.name = u"ImageEL1"_s;
        picture.geometry = QRect(900, 100, 60, 40);
        picture.picturePath = QStringLiteral(KAZARU_RESOURCES "/awabi/awaS.bmp");
        // Copied from names to take over its font, size and vertical setting; the copy is
        // independent, so the changes below do not reach names.
        DesignItem inscription = names;
        inscription.name = Design::InscriptionName;
        inscription.position = QPoint(-5, 60);
        inscription.color = QColor(0, 0, 255);
        inscription.bold = true;
        DesignItem extra;
        extra.name = u"PaintBoxEL3"_s;
        extra.fontName = u"ＭＳ ゴシック"_s;
        extra.italic = true;
        extra.text = u"内祝, 3"_s;
        // Each kind of upright run has its own tag: Digits gives TCYFLD, LongNumbers TCYLNG and
        // Capitals TCYCAP, followed by the item's name.
        extra.uprightRuns = UprightRun::Digits | UprightRun::Capitals;
        inscription.uprightRuns = UprightRun::Digits | UprightRun::LongNumbers;
        design.backToFront = {names, picture, inscription, extra};
        design.namesTitle = true;

        const QStringList lines = DesignFile::designLines(design);
        // The tag, six option lines in fixed order and the inscription come first. The design was
        // given Left and the line says OPTSOL2.
        QCOMPARE(lines.mid(0, 8), (QStringList{u"KZRUDT"_s, u"OPTOMT2"_s, u"OPTSOL2"_s, u"GYOKAN12.5"_s,
                                               u"MIZCMB3"_s, u"OFFSLR-1.2"_s, u"OFFSUD9.9"_s, u"TXTOMT御霊前"_s}));
        QCOMPARE(lines.at(11), u"FLDDATPaintBoxEL2,\"@ＭＳ 明朝\",20,0,420,480,1,0,0,\"\""_s);
        // Blue, with red and green 0, is written as 16711680 = 255 * 65536: blue takes the highest
        // of the three bytes and red the lowest, as in a Windows COLORREF.
        QCOMPARE(lines.at(13), u"FLDDATPaintBoxEL1,\"@ＭＳ 明朝\",20,16711680,60,-5,1,0,1,\"御霊前\""_s);
        // The title line and 縦中横 in lines of their own after the records, which older
        // readers pass over.
        QCOMPARE(lines.mid(15), (QStringList{u"NAMTTL1"_s, u"TCYFLDPaintBoxEL1"_s, u"TCYLNGPaintBoxEL1"_s, u"TCYFLDPaintBoxEL3"_s,
                                             u"TCYCAPPaintBoxEL3"_s}));
        QString error;
        // Compares whole designs, so a member that takes part in the comparison but is not written
        // or read fails here once it is set above.
        QCOMPARE(DesignFile::readDesign(lines, Design(), &error), design);
        QCOMPARE(error, QString());
    }

    // What reading makes of lines the program itself never writes.
    void designReading_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("expected");  // the design written again, after the header
        QTest::addColumn<bool>("good");
        // Stops before the tenth field, so that each row can add a text of its own.
        const QString item1 = u"FLDDATPaintBoxEL1,\"F\",11,0,1,2,1,0,0,"_s;
        QTest::newRow("the inscription item's text beats TXTOMT, wherever it stands")
            << QStringList{u"KZRUDT"_s, item1 + u"\"寿\""_s, u"TXTOMT御祝"_s}
            << u"TXTOMT寿|FLDDATPaintBoxEL1,\"F\",11,0,1,2,1,0,0,\"寿\""_s << true;
        QTest::newRow("a fixed item twice: once, in front, the later record")
            << QStringList{u"KZRUDT"_s, item1 + u"\"a\""_s, u"FLDDATPaintBoxEL3,\"F\",11,0,5,5,0,0,0,\"x\""_s,
                           u"FLDDATPaintBoxEL1,\"F\",30,0,7,8,1,0,0,\"b\""_s}
            << u"TXTOMTb|FLDDATPaintBoxEL3,\"F\",11,0,5,5,0,0,0,\"x\"|FLDDATPaintBoxEL1,\"F\",30,0,7,8,1,0,0,\"b\""_s
            << true;
        // Choices out of range fall back (9 to 1, 0 to 3, 99 to 0), while the offset is held at
        // its limit (-12 to -10). Numbers are rounded to one decimal, halves away from zero: 3.25
        // gives 3.3 and 0.04 gives 0.
        QTest::newRow("values out of range keep or take their defaults, numbers as the fields round them")
            << QStringList{u"KZRUDT"_s, u"OPTOMT9"_s, u"OPTSOL0"_s, u"MIZCMB99"_s, u"GYOKAN3.25"_s, u"OFFSLR-12"_s,
                           u"OFFSUD0.04"_s}
            << u"OPTOMT1|OPTSOL3|GYOKAN3.3|MIZCMB0|OFFSLR-10|OFFSUD0|TXTOMT"_s << true;
        // The TCYFLD line comes before the record it names, so it can only be applied once the
        // items are known. PaintBoxEL9 has no record, and its line is dropped without an error.
        QTest::newRow("縦中横 for a text item, wherever it stands; none for a picture or no item")
            << QStringList{u"KZRUDT"_s, u"TCYFLDPaintBoxEL3"_s, u"FLDDATPaintBoxEL3,\"F\",11,0,5,5,0,0,0,\"x\""_s,
                           u"TCYFLDPaintBoxEL9"_s, u"TCYFLDImageEL1"_s}
            << u"TXTOMT|FLDDATPaintBoxEL3,\"F\",11,0,5,5,0,0,0,\"x\"|TCYFLDPaintBoxEL3"_s << true;
        // Reading stops at GYOKANabc. The caller gets an error and also the design so far, with
        // the first name and the item but not the name after the bad line.
        QTest::newRow("a bad line: what was read before it")
            << QStringList{u"KZRUDT"_s, u"NAMEMJ一"_s, u"FLDDATPaintBoxEL3,\"F\",11,0,5,5,0,0,0,\"x\""_s,
                           u"GYOKANabc"_s, u"NAMEMJ二"_s}
            << u"TXTOMT|NAMEMJ一|FLDDATPaintBoxEL3,\"F\",11,0,5,5,0,0,0,\"x\""_s << false;
    }
    void designReading()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, expected);
        QFETCH(bool, good);
        QString error;
        const Design design = DesignFile::readDesign(lines, Design(), &error);
        QCOMPARE(error.isEmpty(), good);
        QStringList written = DesignFile::designLines(design);
        QStringList header = written.mid(1, 6);
        written = written.mid(7);
        // Only the options a row names are checked, which lets a row leave out those it does not
        // care about.
        for (const QString &line : expected.split(u'|')) {
            if (line.startsWith(u"OPT"_s) || line.startsWith(u"GYO"_s) || line.startsWith(u"MIZ"_s)
                || line.startsWith(u"OFF"_s))
                QVERIFY2(header.contains(line), qPrintable(header.join(u' ')));
        }
        // Takes the option lines out of the expected text, each with the bar after it, so that
        // what remains can be compared with the lines from TXTOMT on.
        expected.remove(QRegularExpression(u"(OPT|GYO|MIZ|OFF)[^|]*\\|"_s));
        QCOMPARE(written.join(u'|'), expected);
    }

    void historyListing()
    {
        QTemporaryDir dir;
        for (const QString &name : {u"20241203150742"_s, u"20250101000000"_s, u"20231231235959"_s, u"Copy"_s})
            writeBytes(dir.filePath(name + u".kzru"_s), "KZRUDT\r\n");
        // Printer settings without a design make no entry, and neither does a folder whose name
        // ends like a design.
        writeBytes(dir.filePath(u"20260101000000.kzrp"_s), "x");
        QDir(dir.path()).mkdir(u"folder.kzru"_s);
        const QString folder = dir.path();  // without the trailing separator
        // The list is sorted by name in descending order. For names made of date and time that
        // means newest first, and Copy leads because letters sort after digits.
        QCOMPARE(History::list(folder), (QStringList{folder + u"/Copy.kzru"_s, folder + u"/20250101000000.kzru"_s,
                                                     folder + u"/20241203150742.kzru"_s,
                                                     folder + u"/20231231235959.kzru"_s}));
        QVERIFY(History::list(dir.filePath(u"missing"_s)).isEmpty());
    }

    // Prints in quick succession (a name list) each keep an entry, newest first.
    void historyKeepsEveryPrintOfOneSecond()
    {
        QTemporaryDir dir;
        Design design;
        QStringList kept;
        for (const QString &name : {u"山田"_s, u"佐藤"_s, u"鈴木"_s}) {
            design.names = {name};
            QString error;
            // The limit of ten is above the three prints, so nothing is dropped to make room.
            const std::optional<QString> path = History::keep(dir.path(), 10, design, PrinterSettingsData(), &error);
            QVERIFY2(path, qPrintable(error));
            kept.prepend(*path);
        }
        // Two prints sharing a file name would leave fewer than three paths here, the later one
        // having replaced the earlier.
        kept.removeDuplicates();
        QCOMPARE(kept.size(), 3);
        const QStringList listed = History::list(dir.path());
        QCOMPARE(listed.size(), 3);
        QString error;
        // Names given within one second must also sort in the order of printing, since the list
        // goes by name alone.
        QCOMPARE(History::readSummary(listed.first(), &error)->names, u"鈴木"_s);
        QCOMPARE(History::readSummary(listed.last(), &error)->names, u"山田"_s);
    }

    void historySurplus_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("doomed");
        // The list is cut to count - 1 so that the coming print fits: of three entries with count
        // 3, two stay and e2 goes.
        QTest::newRow("full: the oldest goes") << 3 << 3 << QStringList{u"e2"_s};
        QTest::newRow("room left") << 2 << 3 << QStringList{};
        QTest::newRow("count lowered") << 5 << 2 << QStringList{u"e4"_s, u"e3"_s, u"e2"_s, u"e1"_s};
        // With count taken as 1, no old entry may stay beside the new one, so even the newest, e0,
        // goes.
        QTest::newRow("count below one acts as one") << 2 << 0 << QStringList{u"e1"_s, u"e0"_s};
    }
    void historySurplus()
    {
        QFETCH(int, entries);
        QFETCH(int, count);
        QFETCH(QStringList, doomed);
        QStringList before;
        for (int i = 0; i < entries; ++i)
            before.append(u"e%1"_s.arg(i));
        // Entries come in newest first, e0 being the newest, and the doomed ones come out oldest
        // first.
        QCOMPARE(History::surplus(before, count), doomed);
    }

    void historyRemoveTakesBothFiles()
    {
        QTemporaryDir dir;
        const QString design = dir.filePath(u"20240101000000.kzru"_s);
        writeBytes(design, "KZRUDT\r\n");
        writeBytes(dir.filePath(u"20240101000000.kzrp"_s), "x");
        // Only the design is named, and the printer settings beside it go as well. A path in the
        // list that does not exist does no harm.
        History::remove({design, dir.filePath(u"gone.kzru"_s)});
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    void historySummary()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"20241203150742.kzru"_s);
        // No tag check; the last TXTOMT wins; names joined by single blanks.
        writeBytes(path, Cp932::encodeText(u"ANYTAG\r\nTXTOMT御祝\r\nNAMEMJ山田\r\nTXTOMT寿\r\nNAMEMJ\r\nNAMEMJ花子\r\n"_s));
        auto summary = History::readSummary(path, nullptr);
        QVERIFY(summary);
        QCOMPARE(summary->inscription, u"寿"_s);
        // The empty NAMEMJ line counts as a name, so the blanks on both sides of it meet and two
        // stand between the names.
        QCOMPARE(summary->names, u"山田  花子"_s);
        writeBytes(path, "KZRUDT\r\nTXTOMT\r\n");
        QCOMPARE(History::readSummary(path, nullptr)->names, QString());
        writeBytes(path, QByteArray());
        QVERIFY(History::readSummary(path, nullptr));  // empty, not an error
        QVERIFY(!History::readSummary(dir.filePath(u"none.kzru"_s), nullptr));

        // Taken from the file name alone, with the seconds dropped; the file itself is empty by
        // now.
        QCOMPARE(History::dateColumn(path), u"2024/12/03 15:07"_s);
        // The name is cut at fixed places and the separators are put in regardless: Copy fills the
        // four places of the year, and the other parts are empty.
        QCOMPARE(History::dateColumn(u"/r/Copy.kzru"_s), u"Copy// :"_s);
        QCOMPARE(History::entryName(QDateTime(QDate(2024, 12, 3), QTime(15, 7, 42))), u"20241203150742"_s);
        // Padding with zeros gives every name fourteen digits. The newest-first order of the list
        // depends on this, since names of unequal length would not sort by time.
        QCOMPARE(History::entryName(QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5))), u"20250102030405"_s);
    }
};

QTEST_GUILESS_MAIN(TstDesignFile)
#include "tst_designfile.moc"
