// The profile file: Windows reading rules, and writes that keep everything else.
#include "core/settings/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "TestFiles.h"

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

// Checks IniFile from both ends. Reading tests plant raw bytes with writeBytes(), open them in a
// new IniFile and pass a sentinel default that shows when nothing acceptable was found. Writing
// tests call save() and then judge the bytes on disk or what a new IniFile reads from them. The
// tables cover number parsing, section and key lookup, line ends, the two encodings, quoting and
// damaged input. The tests share only the directory behind iniPath(), which init() must set first.
class TestIniFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void readInt_data();
    void readInt();
    void readDouble_data();
    void readDouble();
    void lookupRules_data();
    void lookupRules();
    void writeKeepsTheRest_data();
    void writeKeepsTheRest();
    void valuesReadBackAsWritten();
    void numbersWrittenShortest_data();
    void numbersWrittenShortest();
    void textCp932CannotHold();
    void unreadableInputReadsEmpty_data();
    void unreadableInputReadsEmpty();

private:
    QString iniPath() const { return m_dir->filePath(u"test.ini"_s); }
    // Owns the directory: assigning a new one destroys the old object, which removes its files
    // from the disk.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Qt Test runs this before each test function and, where there is a table, before each of its
// rows. No row sees a file left by the one before it.
void TestIniFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Rows that expect def hold text that is refused as a whole: 12abc gives -77, not 12. The number
// has to match the default that readInt() passes.
void TestIniFile::readInt_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("expected");
    const int def = -77;

    QTest::newRow("$FF") << QByteArray("$FF") << 255;
    QTest::newRow("0x0000FF") << QByteArray("0x0000FF") << 255;
    QTest::newRow("0X10") << QByteArray("0X10") << 16;
    QTest::newRow("lower-case hex") << QByteArray("$ff00") << 0xFF00;
    QTest::newRow("12abc") << QByteArray("12abc") << def;
    QTest::newRow("empty") << QByteArray("") << def;
    QTest::newRow("spaces around") << QByteArray(" 7 ") << 7;
    QTest::newRow("-3") << QByteArray("-3") << -3;
    QTest::newRow("+4") << QByteArray("+4") << 4;
    QTest::newRow("leading zeros") << QByteArray("0012") << 12;
    QTest::newRow("1.5") << QByteArray("1.5") << def;
    QTest::newRow("1,5") << QByteArray("1,5") << def;
    QTest::newRow("99999999999") << QByteArray("99999999999") << def;
    QTest::newRow("int max") << QByteArray("2147483647") << 2147483647;
    QTest::newRow("int max + 1") << QByteArray("2147483648") << def;
    // Written as a subtraction because 2147483648 alone does not fit an int and would make the
    // literal a wider type.
    QTest::newRow("int min") << QByteArray("-2147483648") << int(-2147483647 - 1);
    QTest::newRow("int min - 1") << QByteArray("-2147483649") << def;
    // Hex is taken as a 32-bit pattern: all 32 bits set is -1 in two's complement, although
    // 4294967295 is above the int maximum. A 33rd bit, as in the next row, is refused.
    QTest::newRow("32-bit hex pattern") << QByteArray("$FFFFFFFF") << -1;
    QTest::newRow("hex over 32 bits") << QByteArray("$100000000") << def;
    QTest::newRow("prefix only") << QByteArray("$") << def;
    QTest::newRow("0x only") << QByteArray("0x") << def;
    QTest::newRow("bad hex digit") << QByteArray("$1G") << def;
    QTest::newRow("sign only") << QByteArray("-") << def;
    QTest::newRow("inner space") << QByteArray("1 2") << def;
    QTest::newRow("quoted") << QByteArray("\"42\"") << 42;
    QTest::newRow("full-width digits") << QByteArray("\x82\x50") << def;
}

void TestIniFile::readInt()
{
    QFETCH(QByteArray, value);
    QFETCH(int, expected);
    writeBytes(iniPath(), "[S]\r\nK=" + value + "\r\n");
    const IniFile ini(iniPath());
    QCOMPARE(ini.readInt(u"S"_s, u"K"_s, -77), expected);
    QCOMPARE(ini.readInt(u"S"_s, u"missing"_s, -77), -77);
}

// A comma is refused both as decimal sign and as thousands separator, since 1,500 could mean
// either 1.5 or 1500.
void TestIniFile::readDouble_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<double>("expected");
    const double def = -77;

    QTest::newRow("1.5") << QByteArray("1.5") << 1.5;
    QTest::newRow("1,5") << QByteArray("1,5") << def;
    QTest::newRow("1,500") << QByteArray("1,500") << def;
    QTest::newRow("-1.2") << QByteArray("-1.2") << -1.2;
    QTest::newRow("integer") << QByteArray("3") << 3.0;
    QTest::newRow("spaces around") << QByteArray(" 2.25 ") << 2.25;
    QTest::newRow("no integer part") << QByteArray(".5") << 0.5;
    QTest::newRow("exponent") << QByteArray("1e+20") << 1e20;
    QTest::newRow("empty") << QByteArray("") << def;
    QTest::newRow("dot only") << QByteArray(".") << def;
    QTest::newRow("two dots") << QByteArray("1.5.2") << def;
    QTest::newRow("trailing text") << QByteArray("1.5mm") << def;
    QTest::newRow("bare exponent") << QByteArray("1e") << def;
    // Only finite numbers count: the words inf and nan are refused, and so is 1e999, beyond the
    // largest double of about 1.8e308.
    QTest::newRow("inf") << QByteArray("inf") << def;
    QTest::newRow("nan") << QByteArray("nan") << def;
    QTest::newRow("overflow") << QByteArray("1e999") << def;
    QTest::newRow("hex") << QByteArray("0x10") << def;
}

void TestIniFile::readDouble()
{
    QFETCH(QByteArray, value);
    QFETCH(double, expected);
    writeBytes(iniPath(), "[S]\r\nK=" + value + "\r\n");
    const IniFile ini(iniPath());
    QCOMPARE(ini.readDouble(u"S"_s, u"K"_s, -77), expected);
}

void TestIniFile::lookupRules_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected"); // "<default>" when not found

    // [Posi] and [POSI] name the same section and give HPos different values, 1.5 and 9, so the
    // result tells which one was used.
    const QByteArray sample = "top=level\r\n"
                              "; note=not a key\r\n"
                              "[Posi]\r\n"
                              "  HPos  =  1.5  \r\n"
                              "empty=\r\n"
                              "eq=a=b\r\n"
                              "quoted=\" padded \"\r\n"
                              "half=\"open\r\n"
                              "junk line\r\n"
                              "[ Seting ]\r\n"
                              "RIREKI=5\r\n"
                              "[POSI]\r\n"
                              "HPOS=9\r\n"
                              "VPOS=2\r\n";
    QTest::newRow("names ignore case") << sample << u"POSI"_s << u"hpos"_s << u"1.5"_s;
    // The key's last letter lies outside the BMP and takes two UTF-16 units, so folding case one
    // unit at a time would not match it.
    QTest::newRow("names ignore case beyond ASCII")
        << QByteArray("\xEF\xBB\xBF[\xC3\x84rger]\r\n\xEF\xBC\xA1\xF0\x90\x90\x80=1\r\n")  // [Ärger] Ａ𐐀=1
        << u"ärger"_s << u"ａ\U00010428"_s << u"1"_s;
    // VPOS stands only in the second of the two sections. Lookup stays in the first and does not
    // merge them.
    QTest::newRow("first section wins") << sample << u"posi"_s << u"VPOS"_s << u"<default>"_s;
    QTest::newRow("section name trimmed") << sample << u"SETING"_s << u"RIREKI"_s << u"5"_s;
    // QCOMPARE treats a null QString and an empty one as equal, so the row proves only that the
    // default was not returned.
    QTest::newRow("empty value is not missing") << sample << u"Posi"_s << u"empty"_s << QString();
    QTest::newRow("value holds =") << sample << u"Posi"_s << u"eq"_s << u"a=b"_s;
    QTest::newRow("quotes dropped") << sample << u"Posi"_s << u"quoted"_s << u" padded "_s;
    QTest::newRow("one quote kept") << sample << u"Posi"_s << u"half"_s << u"\"open"_s;
    QTest::newRow("key before any section") << sample << QString() << u"top"_s << u"<default>"_s;
    QTest::newRow("comment is no key") << sample << u"Posi"_s << u"; note"_s << u"<default>"_s;
    QTest::newRow("missing section") << sample << u"Other"_s << u"HPOS"_s << u"<default>"_s;
    QTest::newRow("LF line ends") << QByteArray("[A]\nk=1\n[B]\nk=2\n") << u"B"_s << u"k"_s << u"2"_s;
    QTest::newRow("CR line ends") << QByteArray("[A]\rk=1\r[B]\rk=2") << u"B"_s << u"k"_s << u"2"_s;
    // CR LF, a lone LF and a lone CR each end a line, even mixed in one file. The blank lines this
    // gives do no harm, and j=3 needs no line end after it.
    QTest::newRow("mixed line ends") << QByteArray("[A]\r\n\nk=1\r[B]\n\rk=2\r\nj=3") << u"B"_s << u"j"_s << u"3"_s;
    QTest::newRow("first key wins") << QByteArray("[A]\r\nk=1\r\nK=2\r\n") << u"a"_s << u"k"_s << u"1"_s;
    QTest::newRow("cp932 value") << QByteArray("[F]\r\nN=@\x82\x6C\x82\x72 \x96\xBE\x92\xA9\r\n")
                                 << u"F"_s << u"N"_s << u"@ＭＳ 明朝"_s;
    QTest::newRow("UTF-8 BOM value") << QByteArray("\xEF\xBB\xBF[F]\r\nN=\xF0\xA0\xAE\xB7\r\n")
                                     << u"F"_s << u"N"_s << u"𠮷"_s;
}

void TestIniFile::lookupRules()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    writeBytes(iniPath(), file);
    const IniFile ini(iniPath());
    QCOMPARE(ini.readString(section, key, u"<default>"_s), expected);
}

// Comments, blank lines and malformed lines outlive a save; only the line ends are made uniform.
void TestIniFile::writeKeepsTheRest_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("after");

    const QByteArray sample = "; settings\r\n"
                              "[A]\r\n"
                              "x = 1\r\n"
                              "odd line\r\n"
                              "\r\n"
                              "[B]\r\n"
                              "y=2\r\n";
    // Asked for as X, the key keeps its own x, but the spaces around the equals sign are not kept.
    QTest::newRow("replace in place, key spelling kept")
        << sample << u"a"_s << u"X"_s
        << QByteArray("; settings\r\n[A]\r\nx=new\r\nodd line\r\n\r\n[B]\r\ny=2\r\n");
    // The new key goes after the section's last line that is not blank, so the empty line still
    // parts [A] from [B].
    QTest::newRow("new key at the end of its section")
        << sample << u"A"_s << u"z"_s
        << QByteArray("; settings\r\n[A]\r\nx = 1\r\nodd line\r\nz=new\r\n\r\n[B]\r\ny=2\r\n");
    QTest::newRow("new key in the last section")
        << sample << u"B"_s << u"z"_s
        << QByteArray("; settings\r\n[A]\r\nx = 1\r\nodd line\r\n\r\n[B]\r\ny=2\r\nz=new\r\n");
    QTest::newRow("missing section appended")
        << sample << u"C"_s << u"z"_s
        << QByteArray("; settings\r\n[A]\r\nx = 1\r\nodd line\r\n\r\n[B]\r\ny=2\r\n[C]\r\nz=new\r\n");
    QTest::newRow("LF file comes back CR LF")
        << QByteArray("[A]\nx=1\n") << u"A"_s << u"x"_s << QByteArray("[A]\r\nx=new\r\n");
    QTest::newRow("missing file created")
        << QByteArray() << u"A"_s << u"x"_s << QByteArray("[A]\r\nx=new\r\n");
}

void TestIniFile::writeKeepsTheRest()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QByteArray, after);
    // An empty entry stands for no file at all; writing zero bytes would test an empty file
    // instead.
    if (!before.isEmpty())
        writeBytes(iniPath(), before);
    IniFile ini(iniPath());
    ini.writeString(section, key, u"new"_s);
    QVERIFY(ini.save());
    QCOMPARE(readBytes(iniPath()), after);
}

// Whatever a value holds, it reads back as it was written, however often it is saved.
void TestIniFile::valuesReadBackAsWritten()
{
    // Reading trims outer spaces and drops one pair of quotes, so several of these survive only if
    // writing guards them: left bare, " leading" would come back without its space.
    const QStringList values{u"plain"_s, u"\"quoted\""_s, u"''"_s, u"\"\"\"\""_s, u" leading"_s, u"trailing "_s,
                             u"\"half"_s, u"a \"b\" c"_s, u"ＭＳ 明朝"_s};
    for (const QString &value : values) {
        // The first round writes the value and the next two write back what was read, so quotes
        // gained or lost at each save would show.
        for (int save = 0; save < 3; ++save) {
            IniFile ini(iniPath());
            if (save == 0)
                ini.writeString(u"S"_s, u"K"_s, value);
            else
                ini.writeString(u"S"_s, u"K"_s, ini.readString(u"S"_s, u"K"_s, QString()));
            QVERIFY(ini.save());
            QCOMPARE(IniFile(iniPath()).readString(u"S"_s, u"K"_s, QString()), value);
        }
    }
}

void TestIniFile::numbersWrittenShortest_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("0") << 0.0 << u"0"_s;
    QTest::newRow("0.5") << 0.5 << u"0.5"_s;
    QTest::newRow("-1.2") << -1.2 << u"-1.2"_s;
    // Rounding makes the sum differ from 0.3, so all 17 digits are needed; the text 0.3 would read
    // back as another double.
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << u"0.30000000000000004"_s;
    QTest::newRow("huge") << 1e20 << u"1e+20"_s;
}

void TestIniFile::numbersWrittenShortest()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    {
        IniFile ini(iniPath());
        ini.writeDouble(u"S"_s, u"D"_s, value);
        ini.writeInt(u"S"_s, u"I"_s, -42);
        QVERIFY(ini.save());
    }
    const IniFile ini(iniPath());
    QCOMPARE(ini.readString(u"S"_s, u"D"_s, {}), text);
    // NAN as the default equals none of the values in the table, so a key that was not found
    // cannot pass.
    QCOMPARE(ini.readDouble(u"S"_s, u"D"_s, NAN), value);
    QCOMPARE(ini.readString(u"S"_s, u"I"_s, {}), u"-42"_s);
}

// A file stays in cp932 while its text fits there. One character that does not fit turns the whole
// file into UTF-8 with a BOM, older values included.
void TestIniFile::textCp932CannotHold()
{
    {
        IniFile ini(iniPath());
        ini.writeString(u"F"_s, u"N"_s, u"明朝"_s);
        QVERIFY(ini.save());
    }
    QCOMPARE(readBytes(iniPath()), QByteArray("[F]\r\nN=\x96\xBE\x92\xA9\r\n"));
    {
        IniFile ini(iniPath());
        // A raw line break would split the value into two lines, so it is saved as a space and
        // does not come back.
        ini.writeString(u"F"_s, u"M"_s, u"𠮷\nnext"_s);
        QVERIFY(ini.save());
    }
    QCOMPARE(readBytes(iniPath()),
             QByteArray("\xEF\xBB\xBF[F]\r\nN=\xE6\x98\x8E\xE6\x9C\x9D\r\nM=\xF0\xA0\xAE\xB7 next\r\n"));
    const IniFile ini(iniPath());
    QCOMPARE(ini.readString(u"F"_s, u"N"_s, {}), u"明朝"_s);
    QCOMPARE(ini.readString(u"F"_s, u"M"_s, {}), u"𠮷 next"_s);
}

void TestIniFile::unreadableInputReadsEmpty_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("expected");

    QByteArray binary(64 * 1024, '\0');
    // The pattern is the same on every run, so a failure can be repeated. The largest product,
    // 65535 * 7919, still fits an int.
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 7919 + i / 13) & 0xFF);
    QTest::newRow("binary") << QByteArray(binary + "\r\n[S]\r\nK=5\r\n") << 5;
    QByteArray big = "[S]\r\nK=5\r\n";
    // The filler alone equals the cap, so the two valid lines put the file 10 bytes over.
    // Expecting -1 although they come first shows that an oversized file is refused whole, not cut
    // at the cap.
    big += QByteArray(IniFile::kMaxFileSize, ';');
    QTest::newRow("over the size cap") << big << -1;
}

void TestIniFile::unreadableInputReadsEmpty()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, expected);
    writeBytes(iniPath(), bytes);
    const IniFile ini(iniPath());
    QCOMPARE(ini.readInt(u"S"_s, u"K"_s, -1), expected);

    // Opening a directory as if it were a profile must simply leave the defaults.
    const IniFile directory(m_dir->path());
    QCOMPARE(directory.readInt(u"S"_s, u"K"_s, -1), -1);
}

QTEST_APPLESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
