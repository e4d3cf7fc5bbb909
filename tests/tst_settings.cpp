// The shared settings in the data folder: KZRU.INI, the word lists, a new machine's folder.
#include "core/settings/AppSettings.h"
#include "core/settings/Cp932.h"
#include "core/settings/SettingsModel.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/WinColor.h"
#include "core/settings/WordListFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "TestFiles.h"

#include <memory>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Every field away from its default, so a value that is not loaded shows.
AppSettings dirtySettings(const QString &folder)
{
    // The word lists and regionalCondolence keep their defaults here; the word list tests put in a
    // stale entry themselves.
    AppSettings s;
    s.dataFolder = folder;
    s.horizontalOffset = 99;
    s.verticalOffset = 99;
    s.historySize = 99;
    for (DefaultFont &f : s.fonts)
        f = DefaultFont{u"dirty"_s, 99, 99};
    s.selectedFrameColor = 99;
    s.unselectedFrameColor = 99;
    return s;
}

// Finds the member that belongs to an INI key and wraps it in a QVariant, so that one data table
// can check numbers, colours and font names alike. A name that is none of the five plain keys must
// end in a valid font index.
QVariant field(const AppSettings &s, const QString &name)
{
    if (name == u"HPOS")
        return s.horizontalOffset;
    if (name == u"VPOS")
        return s.verticalOffset;
    if (name == u"RIREKI")
        return s.historySize;
    if (name == u"ACTCOLOR")
        return s.selectedFrameColor;
    if (name == u"NOTCOLOR")
        return s.unselectedFrameColor;
    // The last character picks the font: FONTSZ2 reads fonts[2]. A name ending in a letter would
    // give the index -1.
    const DefaultFont &f = s.fonts.at(name.back().digitValue());
    if (name.startsWith(u"FONTNM"))
        return f.name;
    return name.startsWith(u"FONTSZ") ? QVariant(f.size) : QVariant(f.color);
}

// Restores a folder's permissions when the test ends, so QTemporaryDir can remove it.
struct ReadOnlyFolder
{
    // Takes the write permission away for the lifetime of the object. Reading and entering the
    // folder still work, so what fails in the test is the creation of files.
    explicit ReadOnlyFolder(const QString &path) : path(path)
    {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
    }
    // Runs as well when a failed QVERIFY leaves the test function early.
    ~ReadOnlyFolder()
    {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString path;
};

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void missingIniCreatedWithDefaults();
    void loadValues_data();
    void loadValues();
    void saveWritesEveryKeyInOrder();
    void offsetsRoundTrip_data();
    void offsetsRoundTrip();
    void regionalCustomWrittenOnceChosen();
    void textCp932CannotHoldRoundTrips();
    void wordList_data();
    void wordList();
    void wordListsGoToTheirLists();
    void unwritableFolder();
    void prepareSeedsOnceAndNeverOverwrites();
    void defaultDataFolder();
    void winColor_data();
    void winColor();
    void changesAreAnnounced();

private:
    // Ends in a slash because the tests append file names to it directly.
    QString folder() const { return m_dir->path() + u'/'; }
    QString iniPath() const { return folder() + u"KZRU.INI"_s; }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSettings::init()
{
    // QtTest calls init before every data row too, so each row starts in an empty folder; the
    // assignment removes the previous one.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Loading from a folder without KZRU.INI succeeds, creates the file and replaces all the values
// that dirtySettings had set to 99 or "dirty".
void TestSettings::missingIniCreatedWithDefaults()
{
    AppSettings s = dirtySettings(folder());
    QVERIFY(SettingsStore::LoadSettings(s));
    QVERIFY(QFile::exists(iniPath()));
    // Only an empty file is created; the defaults are in the loaded settings and not written out.
    QCOMPARE(QFileInfo(iniPath()).size(), qint64(0));

    QCOMPARE(s.horizontalOffset, 0.0);
    QCOMPARE(s.verticalOffset, 0.0);
    QCOMPARE(s.historySize, 20);
    for (const DefaultFont &f : s.fonts) {
        QCOMPARE(f.name, u"@ＭＳ 明朝"_s);
        QCOMPARE(f.size, 11);
        QCOMPARE(f.color, 0u);
    }
    // Colours hold red in the lowest byte, so 0xFF0000 is blue.
    QCOMPARE(s.selectedFrameColor, 0xFF0000u);
    QCOMPARE(s.unselectedFrameColor, 0x808080u);
}

void TestSettings::loadValues_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("expected");

    // Taking the expected value as a QVariant lets doubles, integers, colours and strings share
    // one column.
    auto row = [](const char *tag, const QByteArray &ini, const QString &name, const QVariant &v) {
        QTest::newRow(tag) << ini << name << v;
    };
    row("HPOS=1.5", "[POSI]\r\nHPOS=1.5\r\n", u"HPOS"_s, 1.5);
    // A decimal comma makes the whole value invalid: the result is the default 0, not the 1 before
    // the comma.
    row("HPOS=1,5", "[POSI]\r\nHPOS=1,5\r\n", u"HPOS"_s, 0.0);
    row("VPOS negative", "[POSI]\r\nVPOS=-2.5\r\n", u"VPOS"_s, -2.5);
    row("lower-case names", "[posi]\r\nvpos=3\r\n", u"VPOS"_s, 3.0);
    // The key is looked up in its own section only; HPOS belongs to POSI, so this one is ignored.
    row("offsets in the wrong section", "[SETING]\r\nHPOS=4\r\n", u"HPOS"_s, 0.0);
    row("RIREKI", "[SETING]\r\nRIREKI=5\r\n", u"RIREKI"_s, 5);
    // Trailing characters are not cut off: 5x gives the default 20 and not 5.
    row("RIREKI malformed", "[SETING]\r\nRIREKI=5x\r\n", u"RIREKI"_s, 20);
    row("FONTNM0", "[SETING]\r\nFONTNM0=\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E\r\n",
        u"FONTNM0"_s, u"ＭＳ ゴシック"_s);
    // A name of nothing but spaces counts as missing and gives the default font.
    row("FONTNM1 empty", "[SETING]\r\nFONTNM1=  \r\n", u"FONTNM1"_s, u"@ＭＳ 明朝"_s);
    row("FONTSZ1=abc", "[SETING]\r\nFONTSZ1=abc\r\n", u"FONTSZ1"_s, 11);
    row("FONTSZ2=24", "[SETING]\r\nFONTSZ2=24\r\n", u"FONTSZ2"_s, 24);
    // The four sizes from here on mark both ends of the accepted range: 1 and 1638 are kept, 0 and
    // 1639 fall back to 11.
    row("FONTSZ0=0", "[SETING]\r\nFONTSZ0=0\r\n", u"FONTSZ0"_s, 11);
    row("FONTSZ0=1", "[SETING]\r\nFONTSZ0=1\r\n", u"FONTSZ0"_s, 1);
    row("FONTSZ2=1638", "[SETING]\r\nFONTSZ2=1638\r\n", u"FONTSZ2"_s, 1638);
    row("FONTSZ2=1639", "[SETING]\r\nFONTSZ2=1639\r\n", u"FONTSZ2"_s, 11);
    // A negative size falls back to the default; its sign is not dropped to make 12.
    row("FONTSZ1 negative", "[SETING]\r\nFONTSZ1=-12\r\n", u"FONTSZ1"_s, 11);
    // Colours may be written with 0x, with $ or in decimal. 0x0000FF is 255, which is red.
    row("FONTCL0=0x0000FF", "[SETING]\r\nFONTCL0=0x0000FF\r\n", u"FONTCL0"_s, 255u);
    row("FONTCL2 decimal", "[SETING]\r\nFONTCL2=65280\r\n", u"FONTCL2"_s, 65280u);
    row("ACTCOLOR=$0000FF", "[SETING]\r\nACTCOLOR=$0000FF\r\n", u"ACTCOLOR"_s, 255u);
    // 8421504 is 0x808080, the default grey of unselected frames.
    row("NOTCOLOR malformed", "[SETING]\r\nNOTCOLOR=grey\r\n", u"NOTCOLOR"_s, 8421504u);
}

void TestSettings::loadValues()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, name);
    QFETCH(QVariant, expected);
    writeBytes(iniPath(), ini);
    // Starting from 99 shows that a default in the result was set by the load and was not simply
    // there before.
    AppSettings s = dirtySettings(folder());
    QVERIFY(SettingsStore::LoadSettings(s));
    QCOMPARE(field(s, name), expected);
    // Keys the file lacks take their defaults, whatever the settings held before.
    if (name != u"RIREKI")
        QCOMPARE(s.historySize, 20);
    // Checks a second key that most rows lack; rows about FONTSZ1 itself were compared above.
    if (name != u"FONTSZ1")
        QCOMPARE(s.fonts[1].size, 11);
}

void TestSettings::saveWritesEveryKeyInOrder()
{
    // The existing file has a comment, a foreign section and a foreign key, which saving must
    // keep, and an old HPOS, which it must replace. VPOS and all the known SETING keys are
    // missing.
    writeBytes(iniPath(), "; kept comment\r\n"
                          "[USER]\r\n"
                          "Printer=PDF\r\n"
                          "\r\n"
                          "[POSI]\r\n"
                          "HPOS=9\r\n"
                          "[SETING]\r\n"
                          "Extra=1\r\n");
    AppSettings s;
    s.dataFolder = folder();
    s.horizontalOffset = 1.5;
    s.verticalOffset = -0.5;
    s.historySize = 30;
    // Only the middle font is changed, so a mix-up of the three indexes would show in the saved
    // text.
    s.fonts[1] = DefaultFont{u"ＭＳ ゴシック"_s, 24, 0x0000FF};
    s.selectedFrameColor = 255;
    QVERIFY(SettingsStore::SaveSettings(s));

    // HPOS is replaced where it stood and VPOS is added behind it, before the next section begins.
    // In SETING the new keys follow Extra. Colours are written in decimal: 0x0000FF as 255 and
    // 0x808080 as 8421504.
    const QString expected = u"; kept comment\r\n"
                             "[USER]\r\n"
                             "Printer=PDF\r\n"
                             "\r\n"
                             "[POSI]\r\n"
                             "HPOS=1.5\r\n"
                             "VPOS=-0.5\r\n"
                             "[SETING]\r\n"
                             "Extra=1\r\n"
                             "RIREKI=30\r\n"
                             "FONTNM0=@ＭＳ 明朝\r\n" "FONTSZ0=11\r\n" "FONTCL0=0\r\n"
                             "FONTNM1=ＭＳ ゴシック\r\n" "FONTSZ1=24\r\n" "FONTCL1=255\r\n"
                             "FONTNM2=@ＭＳ 明朝\r\n" "FONTSZ2=11\r\n" "FONTCL2=0\r\n"
                             "ACTCOLOR=255\r\n"
                             "NOTCOLOR=8421504\r\n"_s;
    // Read as raw bytes first, because a byte order mark would no longer be visible in the decoded
    // text.
    const QByteArray bytes = readBytes(iniPath());
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF")); // code page 932 holds all of it
    QCOMPARE(Cp932::decodeText(bytes), expected);

    // A new file gets VPOS before HPOS.
    QVERIFY(QFile::remove(iniPath()));
    // The same settings are saved, so the order differs only because there was no HPOS line to
    // keep in its place.
    QVERIFY(SettingsStore::SaveSettings(s));
    QVERIFY(readBytes(iniPath()).startsWith("[POSI]\r\nVPOS=-0.5\r\nHPOS=1.5\r\n[SETING]\r\nRIREKI=30\r\n"));
}

void TestSettings::offsetsRoundTrip_data()
{
    QTest::addColumn<double>("offset");
    QTest::newRow("0") << 0.0;
    QTest::newRow("0.5") << 0.5;
    QTest::newRow("-1.2") << -1.2;
    // The sum is 0.30000000000000004 as a double. Written with the usual six digits it would come
    // back as 0.3, a different value.
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2;
}

void TestSettings::offsetsRoundTrip()
{
    QFETCH(double, offset);
    AppSettings s;
    s.dataFolder = folder();
    s.horizontalOffset = offset;
    // The negated value tests the sign as well. For the row 0 it is -0.0, which compares equal to
    // 0.0.
    s.verticalOffset = -offset;
    QVERIFY(SettingsStore::SaveSettings(s));
    AppSettings loaded = dirtySettings(folder());
    QVERIFY(SettingsStore::LoadSettings(loaded));
    // Exact: the shortest form reads back as the same double.
    QVERIFY(loaded.horizontalOffset == offset);
    // Compared with == because QCOMPARE accepts doubles that are merely close to each other.
    QVERIFY(loaded.verticalOffset == -offset);
}

// Saves three times into the same file: with the option off, on, and off again. The value false
// leaves no entry in a file that lacks one, but is written as 0 once the entry exists.
void TestSettings::regionalCustomWrittenOnceChosen()
{
    AppSettings s;
    s.dataFolder = folder();
    QVERIFY(SettingsStore::SaveSettings(s));
    QVERIFY(!readBytes(iniPath()).contains("YOUTO"));  // a file nobody chose it in stays as it was

    s.regionalCondolence = true;
    QVERIFY(SettingsStore::SaveSettings(s));
    QVERIFY(readBytes(iniPath()).contains("[YOUTO]\r\nKANSAI=1\r\n"));
    AppSettings loaded = dirtySettings(folder());
    QVERIFY(SettingsStore::LoadSettings(loaded));
    QVERIFY(loaded.regionalCondolence);

    // Turned off again, it says so instead of disappearing.
    s.regionalCondolence = false;
    QVERIFY(SettingsStore::SaveSettings(s));
    QVERIFY(readBytes(iniPath()).contains("[YOUTO]\r\nKANSAI=0\r\n"));
    // loaded still holds true from the load before, so the load has to read the 0 to pass.
    QVERIFY(SettingsStore::LoadSettings(loaded));
    QVERIFY(!loaded.regionalCondolence);
}

// A character outside code page 932 switches the file to UTF-8 with a byte order mark, for the INI
// file and for a word list. The mark is what tells such a file from one in the code page when it
// is read.
void TestSettings::textCp932CannotHoldRoundTrips()
{
    AppSettings s;
    s.dataFolder = folder();
    s.fonts[2].name = u"𠮷体"_s;
    QVERIFY(SettingsStore::SaveSettings(s));
    QVERIFY(readBytes(iniPath()).startsWith("\xEF\xBB\xBF[POSI]\r\n"));
    AppSettings loaded;
    loaded.dataFolder = folder();
    QVERIFY(SettingsStore::LoadSettings(loaded));
    QCOMPARE(loaded.fonts[2].name, u"𠮷体"_s);

    // The second word would fit code page 932, but the encoding is chosen for the file as a whole.
    const QStringList words{u"𠮷野"_s, u"御祝"_s};
    QVERIFY(WordListFile::write(folder() + u"Moji.txt"_s, words));
    QVERIFY(readBytes(folder() + u"Moji.txt"_s).startsWith("\xEF\xBB\xBF"));
    QCOMPARE(WordListFile::read(folder() + u"Moji.txt"_s), words);
}

void TestSettings::wordList_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");

    // An empty line is an entry of its own. This list is expected from five spellings of the same
    // three lines.
    const QStringList abc{u"a"_s, QString(), u"b"_s};
    QTest::newRow("empty line in the middle, CR LF") << QByteArray("a\r\n\r\nb\r\n") << abc;
    QTest::newRow("LF") << QByteArray("a\n\nb\n") << abc;
    QTest::newRow("CR") << QByteArray("a\r\rb\r") << abc;
    // A final line end closes the last entry and starts no new one, so leaving it out changes
    // nothing.
    QTest::newRow("no final line end") << QByteArray("a\r\n\r\nb") << abc;
    // The line ends are LF, CR LF and CR in turn; CR LF has to count as one, or a second empty
    // entry would appear.
    QTest::newRow("mixed line ends") << QByteArray("a\n\r\nb\r") << abc;
    // A single line end is one empty entry, whereas the empty file below has no entry at all.
    QTest::newRow("one empty line") << QByteArray("\r\n") << QStringList{QString()};
    // Three line ends make three entries; empty ones at the end are not trimmed.
    QTest::newRow("trailing empty entries") << QByteArray("a\r\n\r\n\r\n") << QStringList{u"a"_s, QString(), QString()};
    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("spaces kept") << QByteArray(" a \r\n") << QStringList{u" a "_s};
    QTest::newRow("cp932") << QByteArray("\x8C\xE4\x8F\x6A\r\n\x8E\xF5\r\n") << QStringList{u"御祝"_s, u"寿"_s};
    QTest::newRow("UTF-8 BOM") << QByteArray("\xEF\xBB\xBF\xE5\xBE\xA1\xE7\xA5\x9D\r\n\xE5\xAF\xBF\r\n")
                               << QStringList{u"御祝"_s, u"寿"_s};
    // The length is given because the text contains zero bytes, and without it QByteArray would
    // stop at the first one.
    QTest::newRow("UTF-16LE BOM") << QByteArray("\xFF\xFE\xA1\x5F\x5D\x79\x0D\x00\x0A\x00\xFF\x5B\x0D\x00\x0A\x00", 16)
                                  << QStringList{u"御祝"_s, u"寿"_s};
    // Two invalid bytes give one replacement character each, and so does the lead byte at the end
    // that has no second byte. The rest of the file is still read.
    QTest::newRow("invalid cp932") << QByteArray("\x80\xFF\r\n\x81") << QStringList{u"\uFFFD\uFFFD"_s, u"\uFFFD"_s};
    // One byte over the limit gives an empty list, not the first part of the file.
    QTest::newRow("over the size cap") << QByteArray(WordListFile::kMaxFileSize + 1, 'x') << QStringList();
}

void TestSettings::wordList()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    writeBytes(folder() + u"Keiji.txt"_s, bytes);
    AppSettings s;
    s.dataFolder = folder();
    // The stale entry must go even in the rows that expect an empty list.
    s.keiji = QStringList{u"stale"_s};
    SettingsStore::LoadWordLists(s);
    QCOMPARE(s.keiji, expected);
}

// The three files hold different words, so a file read into the wrong list would show.
void TestSettings::wordListsGoToTheirLists()
{
    writeBytes(folder() + u"Butuji.txt"_s, "\x8E\x75\r\n"); // 志
    writeBytes(folder() + u"Sonota.txt"_s, "\x90\xA1\x8E\x75\r\n"); // 寸志
    writeBytes(folder() + u"Moji.txt"_s, "\x8B\x67\x93\xFA\r\n"); // 吉日
    AppSettings s;
    s.dataFolder = folder();
    s.keiji = QStringList{u"stale"_s};
    QVERIFY(SettingsStore::LoadSettings(s)); // loads the word lists too
    // There is no Keiji.txt here: a missing file empties its list and does not make the load fail.
    QCOMPARE(s.keiji, QStringList());
    QCOMPARE(s.butuji, QStringList{u"志"_s});
    QCOMPARE(s.sonota, QStringList{u"寸志"_s});
    QCOMPARE(s.moji, QStringList{u"吉日"_s});
}

void TestSettings::unwritableFolder()
{
    // Root may write into the folder regardless of its permissions, so the calls below would
    // succeed.
    if (geteuid() == 0)
        QSKIP("running as root: folder permissions are not enforced");
    const ReadOnlyFolder readOnly(m_dir->path());

    AppSettings s = dirtySettings(folder());
    // The folder has no INI file and none can be created, which is what makes the load fail.
    QVERIFY(!SettingsStore::LoadSettings(s));
    QCOMPARE(s.historySize, 99); // left as it was
    QVERIFY(!QFile::exists(iniPath()));
    QVERIFY(!SettingsStore::SaveSettings(s));
    // This folder exists but cannot be filled; the one in the next line cannot even be created.
    QVERIFY(!SettingsStore::prepareDataFolder(folder()));
    QVERIFY(!SettingsStore::prepareDataFolder(folder() + u"sub/"_s));
}

void TestSettings::prepareSeedsOnceAndNeverOverwrites()
{
    // Neither new nor Kazaru exists yet, so the missing parent has to be created as well.
    const QString dir = folder() + u"new/Kazaru/"_s;
    QVERIFY(SettingsStore::prepareDataFolder(dir));
    QVERIFY(QFileInfo(dir + u"Rireki"_s).isDir());
    // Compared as bytes, because the seeded lists must be in code page 932 with CR LF.
    QCOMPARE(readBytes(dir + u"Moji.txt"_s),
             QByteArray("\x8B\x67\x93\xFA\r\n\x8A\x4F\x88\xEA\x93\xAF\r\n\x88\xEA\x93\xAF\r\n"));

    AppSettings s;
    s.dataFolder = dir;
    SettingsStore::LoadWordLists(s);
    QCOMPARE(s.keiji.size(), 10);
    QCOMPARE(s.keiji.first(), u"御祝"_s);
    QCOMPARE(s.keiji.last(), u"御年賀"_s);
    QCOMPARE(s.butuji, (QStringList{u"御霊前"_s, u"御仏前"_s, u"御香典"_s, u"御供"_s, u"志"_s,
                                    u"満中陰志"_s, u"粗供養"_s, u"御布施"_s}));
    QCOMPARE(s.sonota, (QStringList{u"粗品"_s, u"御礼"_s, u"御挨拶"_s, u"寸志"_s, u"御見舞"_s}));

    // The tables a shop may extend are seeded beside the word lists.
    QVERIFY(readBytes(dir + u"Youto.txt"_s).contains("\t"));
    QVERIFY(readBytes(dir + u"Papers.txt"_s).contains("\t"));

    // The user's own lists stay, even an empty one; only a missing file is seeded again.
    writeBytes(dir + u"Youto.txt"_s, "mine\r\n");
    writeBytes(dir + u"Keiji.txt"_s, "mine\r\n");
    // An empty file is a list the user has cleared, and must be told apart from the missing
    // Sonota.txt below.
    writeBytes(dir + u"Butuji.txt"_s, QByteArray());
    QVERIFY(QFile::remove(dir + u"Sonota.txt"_s));
    QVERIFY(SettingsStore::prepareDataFolder(dir));
    QCOMPARE(readBytes(dir + u"Keiji.txt"_s), QByteArray("mine\r\n"));
    QCOMPARE(readBytes(dir + u"Youto.txt"_s), QByteArray("mine\r\n"));
    QCOMPARE(readBytes(dir + u"Butuji.txt"_s), QByteArray());
    SettingsStore::LoadWordLists(s);
    // The removed file was seeded again with its five words, while the files beside it kept their
    // contents.
    QCOMPARE(s.sonota.size(), 5);
}

void TestSettings::defaultDataFolder()
{
    // qgetenv returns a null array for an unset variable and an empty one for a variable set to
    // nothing, so both states can be restored.
    const QByteArray old = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir->path()));
    const QString dataFolder = SettingsStore::defaultDataFolder();
    // The variable is restored before the comparison, because a failing QCOMPARE returns at once
    // and would leave it changed for the tests that follow.
    if (old.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", old);
    QCOMPARE(dataFolder, m_dir->path() + u"/Kazaru/"_s);
}

void TestSettings::winColor_data()
{
    QTest::addColumn<quint32>("win");
    QTest::addColumn<QColor>("color");
    QTest::newRow("red") << 0x0000FFu << QColor(255, 0, 0);
    QTest::newRow("blue") << 0xFF0000u << QColor(0, 0, 255);
    QTest::newRow("grey") << 0x808080u << QColor(128, 128, 128);
    // Three different bytes show the order: the lowest, 0x56, is red, 0x34 is green and 0x12 is
    // blue. The grey row could not reveal a swap.
    QTest::newRow("mixed") << 0x123456u << QColor(0x56, 0x34, 0x12);
}

void TestSettings::winColor()
{
    QFETCH(quint32, win);
    QFETCH(QColor, color);
    QCOMPARE(colorFromWin(win), color);
    QCOMPARE(winFromColor(color), win);
    QCOMPARE(colorFromWin(win | 0xFF000000u), color); // system-colour flags ignored
}

// Whoever shows the settings hears of a change once, and not of a change to the same values.
void TestSettings::changesAreAnnounced()
{
    SettingsModel model;
    // Counts the signals from here on; the expected totals below add up over the whole test.
    QSignalSpy changed(&model, &SettingsModel::changed);
    model.edit([](AppSettings &s) { s.moji = {u"様"_s}; });
    QCOMPARE(changed.size(), 1);
    QCOMPARE(model.values().moji, QStringList{u"様"_s});
    model.edit([](AppSettings &s) { s.moji = {u"様"_s}; });
    // Setting the complete values again is also silent when nothing in them differs.
    model.setValues(model.values());
    QCOMPARE(changed.size(), 1);
    // A change deep inside the font array must be noticed too, so the comparison of old and new
    // has to include the fonts.
    model.edit([](AppSettings &s) { s.fonts[2].size = 40; });
    QCOMPARE(changed.size(), 2);
    QCOMPARE(model.values().fonts[2].size, 40);
}

// QColor needs no QGuiApplication, so these tests run without a display.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
