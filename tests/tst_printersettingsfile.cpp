// Printer-settings files, the user's paper forms and a printer's paper list, without a
// printer: the byte layout is pinned by fixtures written independently of the code, and
// damaged or hostile files are refused without crashing or allocating what they claim.
#include "TestFiles.h"

#include "core/print/PrinterPapers.h"
#include "core/print/PrinterSettingsFile.h"
#include "core/print/UserPaperForms.h"

#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace Qt::StringLiterals;

// These structs travel as columns of the data tables below, which store and fetch their values
// through Qt's meta-type system.
Q_DECLARE_METATYPE(PrinterSettingsData)
Q_DECLARE_METATYPE(DeviceSettings)
Q_DECLARE_METATYPE(SheetChoice)

namespace {

// The macro is a string literal joined to the folder name at compile time. An empty name yields
// the folder itself, which the "a folder" row relies on.
QString fixture(const QString &name)
{
    return QStringLiteral(KAZARU_TEST_DATA "/printersettingsfile/") + name;
}

// The values are positional, so they must follow the order of the struct's fields. Sizes are in
// microns: 210000 x 297000 is 210 x 297 mm.
DeviceSettings a4Device()
{
    return {u"Kazaru PDF"_s, u"A4"_s, u"A4"_s, QPageSize::A4, 210000, 297000, 1, 6, 1200};
}

// Valid starting point for the damaged files below, equal to the fixture Kazaru.plv. The paper
// appears twice, inside the device block and in the list after it. The empty last value is a sheet
// choice that is off, which adds nothing to the file.
PrinterSettingsData a4Landscape()
{
    return {u"Kazaru PDF"_s, a4Device().toBytes(), 1, u"A4"_s, 9, 6, 1, {}};
}

// The block of a file made by serialize(), whose printer name is `printer`.
qsizetype blockOffset(const QString &printer) { return 8 + 2 + 4 + printer.toUtf8().size() + 4; }

// Writes four bytes in little-endian order on any host, without a bounds check: the caller must
// keep at + 4 within the array. data() detaches first, so a copy sharing the same buffer stays as
// it was.
void setU32(QByteArray &bytes, qsizetype at, quint32 value) { qToLittleEndian(value, bytes.data() + at); }

} // namespace

// Qt Test runs each _data slot first and then its partner once per row. The settings-file tests
// start from a fixture or from a4Landscape() and change one thing; the later ones cover the stored
// user papers and the merged paper list. No state is kept between tests, and files are written
// only into temporary folders.
class TstPrinterSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void goldenFiles_data();
    void goldenFiles();
    void refusedFiles_data();
    void refusedFiles();
    void everyCutIsRefused();
    void badValues_data();
    void badValues();
    void sheetChoice_data();
    void sheetChoice();
    void writeReplacesOrFails();

    void userPaperForms();
    void userPaperFormsSurviveDamage();

    void catalogueLists_data();
    void catalogueLists();
    void catalogueNamesTheCurrentPaper();
};

void TstPrinterSettingsFile::goldenFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<PrinterSettingsData>("data");
    QTest::addColumn<DeviceSettings>("device");
    QTest::newRow("built-in PDF, A4 landscape") << u"Kazaru.plv"_s << a4Landscape() << a4Device();
    // A user paper of 100 x 200 mm: the page size id is Custom, so the microns carry the size.
    const DeviceSettings custom{u"KazaruPDF"_s, u"のし100x200"_s, u"Custom.100x200mm"_s, QPageSize::Custom,
                                100000, 200000, 0, 6, 1200};
    // Non-ASCII names pin the length prefixes as counts of UTF-8 bytes, not characters: のし100x200
    // has 9 characters but takes 2 * 3 + 7 = 13 bytes.
    QTest::newRow("queue, user paper, Japanese names")
        << u"のし.kzrp"_s << PrinterSettingsData{u"KazaruPDF"_s, custom.toBytes(), 0, u"のし100x200"_s, 256, 6, 1, {}}
        << custom;
}

// Writing and reading are each held against the same fixed bytes. A round trip alone would pass if
// both sides changed the layout in the same way.
void TstPrinterSettingsFile::goldenFiles()
{
    QFETCH(QString, file);
    QFETCH(PrinterSettingsData, data);
    QFETCH(DeviceSettings, device);
    const QByteArray bytes = readBytes(fixture(file));
    // Stops at an empty fixture, before the comparisons below could report it as a layout
    // difference.
    QVERIFY(!bytes.isEmpty());
    QCOMPARE(PrinterSettingsFile::serialize(data), bytes);
    const std::optional<PrinterSettingsData> read = PrinterSettingsFile::read(fixture(file));
    QVERIFY(read);
    QCOMPARE(*read, data);
    // The comparison above sees the device settings as plain bytes only; this decodes them field
    // by field.
    QCOMPARE(DeviceSettings::fromBytes(read->deviceSettings), std::optional<DeviceSettings>(device));
}

void TstPrinterSettingsFile::refusedFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("cut in the middle") << fixture(u"truncated.plv"_s);
    QTest::newRow("wrong magic") << fixture(u"wrong-magic.plv"_s);
    QTest::newRow("name length near 4 GiB") << fixture(u"oversized-length.plv"_s);
    QTest::newRow("list count near 4 G") << fixture(u"huge-count.plv"_s);
    // This name must stay absent from the fixture folder.
    QTest::newRow("missing") << fixture(u"no-such.plv"_s);
    QTest::newRow("a folder") << fixture(QString());
}

void TstPrinterSettingsFile::refusedFiles()
{
    QFETCH(QString, path);
    QVERIFY(!PrinterSettingsFile::read(path));
}

void TstPrinterSettingsFile::everyCutIsRefused()
{
    const QByteArray whole = readBytes(fixture(u"のし.kzrp"_s));
    // The uncut file has to parse, otherwise the refusals below would prove nothing about the
    // cuts.
    QVERIFY(PrinterSettingsFile::parse(whole));
    // Runs from the empty file up to one byte short of the whole, so the end falls once inside
    // each length, text and count.
    for (qsizetype size = 0; size < whole.size(); ++size)
        QVERIFY2(!PrinterSettingsFile::parse(whole.left(size)), qPrintable(QString::number(size)));
    // A stray byte after the last field is refused as well: the file must end exactly where its
    // contents do.
    QVERIFY(!PrinterSettingsFile::parse(whole + '\0'));

    // Too large to be ours: refused before it is read.
    QTemporaryDir dir;
    QFile big(dir.filePath(u"big.plv"_s));
    QVERIFY(big.open(QIODevice::WriteOnly));
    // One byte over the limit, with a valid file at its start. resize() sets the length without
    // building that much data in memory.
    QVERIFY(big.write(whole) == whole.size() && big.resize(PrinterSettingsFile::MaxFileSize + 1));
    big.close();
    QVERIFY(!PrinterSettingsFile::read(big.fileName()));
}

// The file and its device block are judged separately, because a file can be readable while its
// block is not. Where fileRead is false, badValues() never looks at deviceRead.
void TstPrinterSettingsFile::badValues_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("fileRead");     // the file as a whole
    QTest::addColumn<bool>("deviceRead");   // its device-settings block

    // Sets the orientation before serializing but patches the paper number into the finished
    // bytes, since only that way can it become text that is no number.
    const auto withList = [](int orientation, const QString &number) {
        PrinterSettingsData data = a4Landscape();
        data.orientation = orientation;
        QByteArray bytes = PrinterSettingsFile::serialize(data);
        // The paper number is the list's fourth entry: "9" becomes `number`.
        const QByteArray nine = QByteArray("\x01\x00\x00\x00", 4) + '9';
        // Searched from the end, so the match is the list's entry and not equal bytes earlier in
        // the file.
        const qsizetype at = bytes.lastIndexOf(nine);
        // The entry may change its length: for "A4" the five bytes of "9" become six, four zeros
        // and two letters, and the next line writes 2 over the zeros.
        bytes.replace(at, nine.size(), QByteArray(4, '\0') + number.toUtf8());
        setU32(bytes, at, quint32(number.toUtf8().size()));
        return bytes;
    };
    // Patching "9" over "9" leaves the bytes alone, so the orientation is the only thing wrong
    // here.
    QTest::newRow("orientation 2") << withList(2, u"9"_s) << false << true;
    QTest::newRow("paper number not a number") << withList(1, u"A4"_s) << false << true;
    QTest::newRow("negative paper number is a number") << withList(1, u"-3"_s) << true << true;
    // The list's count stands before its six entries ("Kazaru PDF", "1", "A4", "9", "6", "1").
    const QByteArray whole = PrinterSettingsFile::serialize(a4Landscape());
    // Counted back from the end: six 4-byte lengths and 16 bytes of text make 40, and the count
    // takes the 4 before them, so it starts 44 bytes from the end.
    const qsizetype countAt = whole.size() - (6 * 4 + 10 + 1 + 2 + 1 + 1 + 1) - 4;
    // Drops the last entry, a 4-byte length and the one character "1". The count is lowered to
    // match, so the refusal comes from having five entries and not from a cut.
    QByteArray shortList = whole.chopped(4 + 1);
    setU32(shortList, countAt, 5);
    QTest::newRow("a list of five") << shortList << false << false;
    // The explicit size 7 keeps the zero bytes, at which a plain C string would end. The count
    // must rise to 7 too, or the new entry would be stray bytes after the list.
    QByteArray longerList = whole + QByteArray("\x03\x00\x00\x00new", 7);
    setU32(longerList, countAt, 7);
    QTest::newRow("a newer version's longer list") << longerList << true << true;

    // The block is spoiled before serialize() wraps it, so the file around it stays consistent and
    // only the decoding of the block can fail.
    const auto withDevice = [](DeviceSettings device) {
        PrinterSettingsData data = a4Landscape();
        data.deviceSettings = device.toBytes();
        return PrinterSettingsFile::serialize(data);
    };
    DeviceSettings device = a4Device();
    device.orientation = 2;
    QTest::newRow("device: orientation 2") << withDevice(device) << true << false;
    // Each row starts again from the valid device, so that it holds one bad value and not those of
    // the rows before.
    device = a4Device();
    device.widthMicrons = 0;
    QTest::newRow("device: no width") << withDevice(device) << true << false;
    device = a4Device();
    device.resolution = 50;
    QTest::newRow("device: 50 dpi") << withDevice(device) << true << false;
    device = a4Device();
    device.pageSizeId = 10000;
    QTest::newRow("device: unknown paper id") << withDevice(device) << true << false;

    QByteArray badUtf8 = PrinterSettingsFile::serialize(a4Landscape());
    // For this name the block starts at 8 + 2 + 4 + 10 + 4 = 28; 2 + 4 bytes further is the first
    // letter of the name inside it. The byte 0xFF occurs in no valid UTF-8 text.
    badUtf8[blockOffset(u"Kazaru PDF"_s) + 2 + 4] = '\xFF';  // in the block's printer name
    QTest::newRow("device: invalid UTF-8") << badUtf8 << true << false;
    QByteArray longBlock = PrinterSettingsFile::serialize(a4Landscape());
    // The block's length stands in the four bytes just before it, here at offset 24. The claim is
    // far larger than the file, so the reader must compare it with what is left.
    setU32(longBlock, blockOffset(u"Kazaru PDF"_s) - 4, 0x7FFFFFFF);
    QTest::newRow("block length beyond the file") << longBlock << false << false;
}

void TstPrinterSettingsFile::badValues()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, fileRead);
    QFETCH(bool, deviceRead);
    const std::optional<PrinterSettingsData> data = PrinterSettingsFile::parse(file);
    QCOMPARE(bool(data), fileRead);
    // Only a file that parsed has a block to decode.
    if (data)
        QCOMPARE(bool(DeviceSettings::fromBytes(data->deviceSettings)), deviceRead);
}

void TstPrinterSettingsFile::sheetChoice_data()
{
    QTest::addColumn<SheetChoice>("written");
    QTest::addColumn<SheetChoice>("read");
    // Sheet sides are in microns, the gap in tenths of a millimetre: 50 is 5 mm, and the 20000
    // below is 2 m.
    const SheetChoice a4{u"A4"_s, 210000, 297000, 50};
    QTest::newRow("A4, 5 mm") << a4 << a4;
    QTest::newRow("no gap") << SheetChoice{u"B4"_s, 257000, 364000, 0} << SheetChoice{u"B4"_s, 257000, 364000, 0};
    QTest::newRow("off") << SheetChoice{} << SheetChoice{};
    // Nonsense is dropped, the rest of the file still counts: one noshi per sheet.
    QTest::newRow("a sheet of 1 mm") << SheetChoice{u"x"_s, 1000, 297000, 50} << SheetChoice{};
    QTest::newRow("a negative gap") << SheetChoice{u"A4"_s, 210000, 297000, -5} << SheetChoice{};
    QTest::newRow("a gap of 2 m") << SheetChoice{u"A4"_s, 210000, 297000, 20000} << SheetChoice{};
}

void TstPrinterSettingsFile::sheetChoice()
{
    QFETCH(SheetChoice, written);
    QFETCH(SheetChoice, read);
    PrinterSettingsData data = a4Landscape();
    data.sheet = written;
    const QByteArray bytes = PrinterSettingsFile::serialize(data);
    // Without a sheet the file is byte for byte what it always was.
    if (!written.isOn())
        QCOMPARE(bytes, readBytes(fixture(u"Kazaru.plv"_s)));
    const std::optional<PrinterSettingsData> back = PrinterSettingsFile::parse(bytes);
    QVERIFY(back);
    QCOMPARE(back->sheet, read);
    // With the expected sheet put in, the whole struct is compared: a dropped sheet must not
    // disturb the other fields.
    data.sheet = read;
    QCOMPARE(*back, data);
}

void TstPrinterSettingsFile::writeReplacesOrFails()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Kazaru.plv"_s);
    // The old content is longer than the new file, so bytes left over from it would show in the
    // comparison.
    writeBytes(path, QByteArray(4096, 'x'));
    QString error;
    QVERIFY(PrinterSettingsFile::write(path, a4Landscape(), &error));
    QCOMPARE(readBytes(path), readBytes(fixture(u"Kazaru.plv"_s)));

    // write() does not create a missing folder; it fails and fills in the error text.
    QVERIFY(!PrinterSettingsFile::write(dir.filePath(u"no-folder/Kazaru.plv"_s), a4Landscape(), &error));
    QVERIFY(!error.isEmpty());
}

void TstPrinterSettingsFile::userPaperForms()
{
    QTemporaryDir dir;
    // The folders data/Kazaru do not exist yet, so the first put() has to create them. Sizes here
    // are in tenths of a millimetre: 1000 x 2000 is 100 x 200 mm.
    UserPaperForms forms(dir.filePath(u"data/Kazaru/UserPapers.json"_s));
    QVERIFY(forms.papers().isEmpty());
    QVERIFY(forms.put({u"のし100x200"_s, 1000, 2000}));
    QVERIFY(forms.put({u" 短冊 "_s, 600, 2500}));
    QVERIFY(forms.put({u"のし100x200"_s, 1010, 2020}));  // updated in its place
    // The limit itself is accepted and one character more is refused, not cut.
    const QString longest(UserPaperForms::MaxNameLength, u'紙');
    QVERIFY(forms.put({longest, 300, 300}));
    QVERIFY(!forms.put({longest + u'紙', 300, 300}));
    QVERIFY(!forms.put({QString(), 300, 300}));
    QVERIFY(!forms.put({u"零"_s, 0, 300}));
    // A second object on the same path has to read the file, so this shows what was saved: the
    // updated paper still first, the spaces in a name kept, and nothing of the three refused ones.
    QCOMPARE(UserPaperForms(forms.path()).papers(),
             QList<UserPaper>({{u"のし100x200"_s, 1010, 2020}, {u" 短冊 "_s, 600, 2500}, {longest, 300, 300}}));

    QVERIFY(forms.remove(u" 短冊 "_s));
    // A name that is not in the list is reported as false, and the list stays as it is.
    QVERIFY(!forms.remove(u"短冊"_s));
    QCOMPARE(forms.papers().size(), 2);
}

void TstPrinterSettingsFile::userPaperFormsSurviveDamage()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"UserPapers.json"_s);
    UserPaperForms forms(path);
    // JSON broken off inside a key. It reads as an empty list, and the next put() replaces the
    // file instead of failing on it.
    writeBytes(path, "{\"papers\": [{\"name\": \"A\", \"wid");
    QVERIFY(forms.papers().isEmpty());
    QVERIFY(forms.put({u"B"_s, 500, 700}));
    QCOMPARE(forms.papers(), QList<UserPaper>({{u"B"_s, 500, 700}}));

    // Entries spoiled by hand are passed over, the rest stays.
    writeBytes(path, R"({"papers": [{"name": "ok", "width": 500, "height": 700}, {"name": "neg", "width": -5,
                "height": 700}, {"name": "", "width": 500, "height": 700}, "text", {"name": "ok", "width": 1,
                "height": 1}, {"name": "huge", "width": 2000000000, "height": 700}]})");
    // The same object sees the file as it is now, not the list it saved before. Of the six entries
    // only the first remains; the later "ok" neither replaces it nor appears twice.
    QCOMPARE(forms.papers(), QList<UserPaper>({{u"ok"_s, 500, 700}}));
}

void TstPrinterSettingsFile::catalogueLists_data()
{
    QTest::addColumn<bool>("customSizes");
    QTest::addColumn<QStringList>("names");
    // The order matters: the printer's own papers come first, and user papers follow in their
    // stored order if the printer takes custom sizes.
    const QStringList own = {u"A4"_s, u"A3"_s, u"B4"_s, u"B5"_s, u"A5"_s, u"Letter"_s};
    QTest::newRow("takes custom sizes") << true << own + QStringList({u"のし"_s, u"短冊"_s});
    QTest::newRow("takes no custom sizes") << false << own;
}

void TstPrinterSettingsFile::catalogueLists()
{
    QFETCH(bool, customSizes);
    QFETCH(QStringList, names);
    // A user paper named like one of the printer's own is left out.
    const PrinterPapers papers(PrinterPapers::pdfPrinterPapers(), QPageSize(QPageSize::A4), customSizes,
                                {{u"のし"_s, 1000, 2000}, {u"A4"_s, 500, 500}, {u"短冊"_s, 600, 2500}});
    QCOMPARE(papers.names(), names);
    QCOMPARE(papers.defaultName(), u"A4"_s);
    // Japanese B sizes are JIS.
    QCOMPARE(papers.find(u"B4"_s)->size.id(), QPageSize::JisB4);
    QCOMPARE(papers.findByNumber(12)->name, u"B4"_s);
    // User papers are not found by this number, although the golden file of a user paper carries
    // 256.
    QCOMPARE(papers.findByNumber(256), nullptr);
    // The A4 found is the printer's own and not the 50 x 50 mm user paper of that name.
    QCOMPARE(papers.find(u"A4"_s)->user, false);

    const QString longName(100, u'x');
    // ExactMatch keeps the given size and name instead of turning to a similar standard size. The
    // default page size is invalid here, so the default name falls back to the one paper listed,
    // cut to the same length.
    const PrinterPapers listed({QPageSize(QSize(300, 400), longName, QPageSize::ExactMatch)}, QPageSize(), false, {});
    QCOMPARE(listed.names(), QStringList({longName.left(PrinterPapers::MaxNameLength)}));
    QCOMPARE(listed.defaultName(), longName.left(PrinterPapers::MaxNameLength));
}

void TstPrinterSettingsFile::catalogueNamesTheCurrentPaper()
{
    const PrinterPapers papers(PrinterPapers::pdfPrinterPapers(), QPageSize(QPageSize::A4), true,
                                {{u"のし"_s, 1000, 2000}, {u"A4の別名"_s, 2100, 2970}});
    // Qt's own A4, as a printer reports it.
    QCOMPARE(papers.nameOf(QPageSize(QPageSize::A4), QString()), u"A4"_s);
    QCOMPARE(papers.nameOf(QPageSize(QPageSize::JisB5), QString()), u"B5"_s);
    // A user paper the size of A4 is known by its own name only while it is the one chosen.
    QCOMPARE(papers.nameOf(QPageSize(QPageSize::A4), u"A4の別名"_s), u"A4の別名"_s);
    // The chosen name counts only if its paper has the size asked for. A3 does not fit it, so the
    // name is found by size.
    QCOMPARE(papers.nameOf(QPageSize(QPageSize::A3), u"A4の別名"_s), u"A3"_s);
    const QPageSize noshi = PrinterPapers::pageSizeOf({u"のし"_s, 1000, 2000});
    QCOMPARE(papers.nameOf(noshi, QString()), u"のし"_s);
    // A size the printer does not list, or a user paper's name on another size.
    QCOMPARE(papers.nameOf(QPageSize(QPageSize::B4), QString()), QString());
    // 210 mm long instead of 200, so the size matches nothing, and the name inside the page size
    // does not help.
    QCOMPARE(papers.nameOf(PrinterPapers::pageSizeOf({u"のし"_s, 1000, 2100}), QString()), QString());
}

// Runs without a GUI application, so nothing here may create a widget.
QTEST_GUILESS_MAIN(TstPrinterSettingsFile)
#include "tst_printersettingsfile.moc"
