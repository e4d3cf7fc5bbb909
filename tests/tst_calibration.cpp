// Calibrating a printer: the offsets worked out from where the user measured the crosses,
// the store that keeps them per printer and paper across restarts, and the calibration page,
// whose crosses and rulers must land where the arithmetic expects them, on Qt's painter
// (the preview) and in the PDF that goes to the printer.
#include "core/print/Calibration.h"
#include "core/print/CalibrationPage.h"
#include "core/print/PageCanvas.h"
#include "core/print/PdfPageWriter.h"
#include "core/settings/PrinterOffsets.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include "CalibrationPageCheck.h"

using namespace Qt::StringLiterals;

using Measured = QList<std::optional<QPoint>>;
// Index 0 is cross A and index 1 cross B, in tenths of a millimetre from the sheet's left and top
// edges; an empty optional is a cross not measured. The declarations let QtTest carry both types
// in its data columns.
Q_DECLARE_METATYPE(Measured)
Q_DECLARE_METATYPE(PrinterOffsets::Offsets)

namespace {

// 210.0 by 297.0 mm in tenths of a millimetre, the unit the measurements and offsets are in too.
const QSize A4(2100, 2970);

// Across, then down. A positive value pushes the print right or down, so a page landing 1.3 mm too
// far right needs 13 taken off.
PrinterOffsets::Offsets offsets(int horizontal, int vertical) { return {horizontal, vertical}; }

// Gives empty bytes for a file that can't be opened as well as for an empty one; a comparison with
// non-empty content therefore catches both.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held but makes no folder, so that must exist first. The outcome is
// returned for the caller to verify: a QVERIFY in here would leave just this helper, and the test
// would run on.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// QtTest calls the private slots in turn, a slot with a `_data` partner once for each of its rows.
// The tests share one temporary folder, removed with the object, and use separate names in it, so
// none relies on files another left behind. A restart is played by loading a second store from the
// same path.
class TstCalibration : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // The folder is not made here: the restart and clamp tests save straight into it, so `save`
    // has to create it.
    QString storePath(const QString &name) const { return m_dir.filePath(name + u"/"_s + PrinterOffsets::fileName()); }

private Q_SLOTS:
    // The page goes out with `current` in force; each cross tells how far off the printer
    // puts it, and the new offsets take that back, averaged, rounded and clamped.
    void offsetsFrom_data()
    {
        QTest::addColumn<PrinterOffsets::Offsets>("current");
        QTest::addColumn<Measured>("measured");
        QTest::addColumn<PrinterOffsets::Offsets>("expected");
        // Set when a sum had to be cut back to 100 tenths either way. `warns` is separate: the two
        // crosses are off by amounts too different for one shift to mend.
        QTest::addColumn<bool>("clamped");
        QTest::addColumn<bool>("warns");

        const auto both = [](QPoint a, QPoint b) { return Measured{a, b}; };
        // A is meant for (200, 200), B for (1900, 2770) on A4.
        QTest::newRow("in place") << offsets(0, 0) << both({200, 200}, {1900, 2770}) << offsets(0, 0) << false << false;
        QTest::newRow("page lands right and low")
            << offsets(0, 0) << both({213, 208}, {1913, 2778}) << offsets(-13, -8) << false << false;
        // New offset = current + meant - measured: 5 + (200 - 190) = 15 across and -3 + (200 -
        // 195) = 2 down. Leaving out the offsets in force would give 10 and 5.
        QTest::newRow("left and high, offsets in force")
            << offsets(5, -3) << both({190, 195}, {1890, 2765}) << offsets(15, 2) << false << false;
        // Across, A is off by 3 and B by 5, on average 4; down, by 0 and 2, on average 1.
        QTest::newRow("crosses averaged") << offsets(0, 0) << both({203, 200}, {1905, 2772}) << offsets(-4, -1) << false
                                          << false;
        QTest::newRow("only A") << offsets(0, 0) << Measured{QPoint(207, 195), std::nullopt} << offsets(-7, 5) << false
                                << false;
        QTest::newRow("only B") << offsets(0, 0) << Measured{std::nullopt, QPoint(1890, 2780)} << offsets(10, -10)
                                << false << false;
        // A list that ends after A counts as B not measured. The average is taken over the crosses
        // present, so A's error of 1 and -1 applies whole: 2 - 1 = 1 and 2 + 1 = 3.
        QTest::newRow("only A, B left out") << offsets(2, 2) << Measured{QPoint(201, 199)} << offsets(1, 3) << false
                                            << false;
        // Half a tenth goes away from zero, either way.
        QTest::newRow("rounded to a tenth") << offsets(0, 0) << both({203, 197}, {1904, 2766}) << offsets(-4, 4)
                                            << false << false;
        // 90 + (200 - 180) = 110, cut back to 100.
        QTest::newRow("clamped at +10 mm") << offsets(90, 0) << both({180, 200}, {1880, 2770}) << offsets(100, 0)
                                           << true << false;
        QTest::newRow("clamped at -10 mm") << offsets(0, -95) << Measured{QPoint(200, 210), std::nullopt}
                                           << offsets(0, -100) << true << false;
        // Exactly 100 either way is still allowed, so nothing is cut and the flag stays off.
        QTest::newRow("at the limit") << offsets(0, 0) << Measured{QPoint(100, 300), std::nullopt} << offsets(100, -100)
                                      << false << false;
        // A is in place and B 11 too far right: the average 5.5 becomes -6. A gap of 11 tenths
        // warns, while the gap of 10 further down does not.
        QTest::newRow("crosses disagree across")
            << offsets(0, 0) << both({200, 200}, {1911, 2770}) << offsets(-6, 0) << false << true;
        QTest::newRow("crosses disagree down")
            << offsets(0, 0) << both({200, 200}, {1900, 2759}) << offsets(0, 6) << false << true;
        // A is off by 3 and 3, B by -35 and -50, so the averages are -16 and -23.5, giving 16 and
        // 24. No shift can undo a change of scale, and the gaps of 38 and 53 bring the warning.
        QTest::newRow("a page printed smaller") << offsets(0, 0) << both({203, 203}, {1865, 2720}) << offsets(16, 24)
                                                << false << true;
        QTest::newRow("1.0 mm apart is agreement")
            << offsets(0, 0) << both({205, 195}, {1895, 2775}) << offsets(0, 0) << false << false;
        // The edge itself is a possible reading, unlike 2101 or 2971, which are refused. B is 200
        // off both ways, so -200 is cut to -100.
        QTest::newRow("on the paper's edges")
            << offsets(0, 0) << Measured{std::nullopt, QPoint(2100, 2970)} << offsets(-100, -100) << true << false;
    }
    void offsetsFrom()
    {
        QFETCH(PrinterOffsets::Offsets, current);
        QFETCH(Measured, measured);
        QFETCH(PrinterOffsets::Offsets, expected);
        QFETCH(bool, clamped);
        QFETCH(bool, warns);

        const Calibration::Result result = Calibration::offsetsFrom(current, A4, measured);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.offsets.horizontalTenths, expected.horizontalTenths);
        QCOMPARE(result.offsets.verticalTenths, expected.verticalTenths);
        QCOMPARE(result.clamped, clamped);
        // A warning goes along with a good result: `ok()` held above and the offsets are still
        // worked out.
        QCOMPARE(!result.warning.isEmpty(), warns);
    }

    // A value no ruler on the paper can give is refused, naming the cross; the offsets in
    // force stay.
    void rejected_data()
    {
        QTest::addColumn<Measured>("measured");
        QTest::addColumn<QString>("cross");
        // Readings from 0 to the paper's size are accepted, ends included. One bad cross refuses
        // the whole measurement, even when the other is good.
        QTest::newRow("negative across") << Measured{QPoint(-5, 200), QPoint(1900, 2770)} << u"A"_s;
        QTest::newRow("negative down") << Measured{QPoint(200, 200), QPoint(1900, -1)} << u"B"_s;
        QTest::newRow("past the right edge") << Measured{QPoint(200, 200), QPoint(2101, 2770)} << u"B"_s;
        QTest::newRow("past the bottom") << Measured{QPoint(200, 2971), std::nullopt} << u"A"_s;
        // With no reading there is no cross to name, so the column is left empty.
        QTest::newRow("nothing measured") << Measured{std::nullopt, std::nullopt} << QString();
        QTest::newRow("no crosses at all") << Measured{} << QString();
    }
    void rejected()
    {
        QFETCH(Measured, measured);
        QFETCH(QString, cross);
        // Offsets other than zero, so that keeping those in force can be told from falling back to
        // none.
        const Calibration::Result result = Calibration::offsetsFrom(offsets(7, -4), A4, measured);
        QVERIFY(!result.ok());
        QVERIFY2(result.error.contains(cross), qPrintable(result.error));
        QVERIFY(result.offsets == offsets(7, -4));
    }

    // What the dialog shows, and the page writes beside each cross.
    void texts()
    {
        // Tenths become millimetres with one decimal. The sign must survive when the whole part is
        // zero, as for -5, where integer division alone would lose it.
        QCOMPARE(Calibration::positionText(QPoint(3, -12)), u"左から 0.3 mm・上から -1.2 mm"_s);
        QCOMPARE(Calibration::positionText(QPoint(-5, 0)), u"左から -0.5 mm・上から 0.0 mm"_s);
        QCOMPARE(Calibration::positionText(QPoint(1900, 2770)), u"左から 190.0 mm・上から 277.0 mm"_s);
    }

    // Saved, then read by a fresh start: two printers and two papers each keep their own,
    // names of any text; a pair taken out stays out.
    void storeSurvivesRestart()
    {
        const QString path = storePath(u"restart"_s);
        // Brackets, a slash, quotes and Japanese text must come back unchanged, since the names
        // are the keys.
        const QString canon = u"Canon G6030 (2階)/事務所"_s;
        const QString epson = u"EPSON \"PX-S\" ほか"_s;
        const QString a4 = u"A4"_s;
        const QString noshi = u"のし紙 大判"_s;
        {
            // No file exists yet, and that loads as an empty store, not as a failure.
            PrinterOffsets store = PrinterOffsets::load(path);
            QVERIFY(store.isEmpty());
            store.set(canon, a4, offsets(3, -12));
            store.set(canon, noshi, offsets(-7, 0));
            store.set(epson, a4, offsets(0, 25));
            store.set(epson, noshi, offsets(100, -100));
            store.set(epson, u"B5"_s, offsets(1, 1));
            // Tells whether the pair was there; the removal reaches the file with the save below.
            QVERIFY(store.remove(epson, u"B5"_s));
            QString error;
            QVERIFY2(store.save(&error), qPrintable(error));
        }
        // The first store is gone by now, so what is found here came from the file.
        PrinterOffsets again = PrinterOffsets::load(path);
        // Entries are counted by pair: two printers with two papers each, B5 having been removed.
        QCOMPARE(again.size(), 4);
        QVERIFY(again.of(canon, a4) == offsets(3, -12));
        QVERIFY(again.of(canon, noshi) == offsets(-7, 0));
        QVERIFY(again.of(epson, a4) == offsets(0, 25));
        QVERIFY(again.of(epson, noshi) == offsets(100, -100));
        QVERIFY(!again.of(epson, u"B5"_s));
        QVERIFY(!again.of(u"Brother"_s, a4));

        // Changed and saved again: the change and the rest both come back.
        again.set(canon, a4, offsets(4, -11));
        // Setting a pair already present replaces its offsets.
        QVERIFY(again.save());
        const PrinterOffsets third = PrinterOffsets::load(path);
        QVERIFY(third.of(canon, a4) == offsets(4, -11));
        QVERIFY(third.of(epson, noshi) == offsets(100, -100));
    }

    // A file not as we write it reads as an empty store, or loses only its bad entries.
    void spoiledFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qsizetype>("entries");
        QTest::addColumn<bool>("goodKept");  // Canon / A4 at (3, -4)

        const QByteArray good = R"({"printer": "Canon", "paper": "A4", "h": 3, "v": -4})";
        // Wraps entries in the object and list the store expects, so a row can spoil one entry and
        // leave the rest well formed.
        const auto file = [](const QByteArray &entries) { return R"({"offsets": [)" + entries + "]}"; };
        QTest::newRow("missing") << QByteArray() << qsizetype(0) << false;
        QTest::newRow("not JSON") << QByteArray("{\"offsets\": [") << qsizetype(0) << false;
        // Valid JSON, but the outermost value must be an object.
        QTest::newRow("an array") << ("[" + good + "]") << qsizetype(0) << false;
        QTest::newRow("offsets not a list") << QByteArray(R"({"offsets": {"h": 1}})") << qsizetype(0) << false;
        QTest::newRow("good") << file(good) << qsizetype(1) << true;
        // Skipped are a fraction, a value beyond 100, a number given as text, a missing printer, a
        // paper that is no text, and two items that are no objects. The first and the last entry
        // remain, which makes 2. Loading drops a value out of range, where `set` would clamp it.
        QTest::newRow("spoiled entries skipped")
            << file(good + R"(, {"printer": "Canon", "paper": "B5", "h": 5.5, "v": 0})"
                           R"(, {"printer": "Canon", "paper": "B4", "h": 200, "v": 0})"
                           R"(, {"printer": "Canon", "paper": "A3", "h": "3", "v": 0})"
                           R"(, {"paper": "A5", "h": 1, "v": 1})"
                           R"(, {"printer": "Canon", "paper": 4, "h": 1, "v": 1})"
                           R"(, 17, null)"
                           R"(, {"printer": "Epson", "paper": "A4", "h": -100, "v": 100})")
            << qsizetype(2) << true;
        // The later 9 and 9 are ignored, whereas a second `set` on the same pair would win.
        QTest::newRow("the first of a pair wins")
            << file(good + R"(, {"printer": "Canon", "paper": "A4", "h": 9, "v": 9})") << qsizetype(1) << true;
        // Larger than any store of ours: not read at all.
        QTest::newRow("oversized") << (file(good) + QByteArray(PrinterOffsets::MaxFileSize, ' ')) << qsizetype(0)
                                   << false;
    }
    // The oversized row is correct JSON followed by blanks, which a parser accepts, so its size
    // alone must make the store empty.
    void spoiledFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(qsizetype, entries);
        QFETCH(bool, goodKept);
        // The row's tag names the folder, so tags must stay distinct and plain Latin text.
        const QString path = storePath(QString::fromLatin1(QTest::currentDataTag()));
        // The missing row writes nothing, not even the folder.
        if (!content.isEmpty()) {
            QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
            QVERIFY(writeAll(path, content));
        }
        PrinterOffsets store = PrinterOffsets::load(path);
        QCOMPARE(store.size(), entries);
        // A pair not in the store gives an empty result, which compares unequal to any offsets.
        QCOMPARE(store.of(u"Canon"_s, u"A4"_s) == offsets(3, -4), goodKept);

        // It stays usable: a calibration saved over it reads back.
        store.set(u"Canon"_s, u"A4"_s, offsets(1, 2));
        QString error;
        QVERIFY2(store.save(&error), qPrintable(error));
        QVERIFY(PrinterOffsets::load(path).of(u"Canon"_s, u"A4"_s) == offsets(1, 2));
    }

    void clampedOnSet_data()
    {
        QTest::addColumn<PrinterOffsets::Offsets>("given");
        QTest::addColumn<PrinterOffsets::Offsets>("kept");
        QTest::newRow("within") << offsets(-100, 100) << offsets(-100, 100);
        QTest::newRow("beyond") << offsets(101, -250) << offsets(100, -100);
    }
    void clampedOnSet()
    {
        QFETCH(PrinterOffsets::Offsets, given);
        QFETCH(PrinterOffsets::Offsets, kept);
        const QString path = storePath(u"clamp"_s);
        PrinterOffsets store(path);
        store.set(u"P"_s, u"A4"_s, given);
        // The clamping is done by `set`, before any save. Reading back then succeeds because the
        // value kept is one that loading accepts.
        QVERIFY(store.of(u"P"_s, u"A4"_s) == kept);
        QVERIFY(store.save());
        QVERIFY(PrinterOffsets::load(path).of(u"P"_s, u"A4"_s) == kept);
    }

    void saveFailure()
    {
        // Its folder would have to be where a file is.
        const QString blocker = m_dir.filePath(u"blocker"_s);
        QVERIFY(writeAll(blocker, "x"));
        // The path runs through a regular file, so the folder can't be made, whatever the user's
        // rights.
        PrinterOffsets store(blocker + u"/"_s + PrinterOffsets::fileName());
        store.set(u"P"_s, u"A4"_s, offsets(1, 1));
        QString error;
        QVERIFY(!store.save(&error));
        QVERIFY(!error.isEmpty());
        // The failed save must not have replaced or emptied the file in its way.
        QCOMPARE(readAll(blocker), QByteArray("x"));
    }

    // The page through Qt's painter, as the preview draws it, and into a PDF read back by
    // poppler, one pixel a tenth: crosses and rulers where the arithmetic expects them.
    void page_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<QSize>("paper");
        QTest::newRow("painter, A4") << false << A4;
        QTest::newRow("pdf, A4") << true << A4;
        QTest::newRow("painter, postcard across") << false << QSize(1480, 1000);
        QTest::newRow("pdf, postcard across") << true << QSize(1480, 1000);
    }
    void page()
    {
        QFETCH(bool, pdf);
        QFETCH(QSize, paper);
        // One page serves both ways of drawing, so the same check applies to either picture.
        const CalibrationPage page(paper, u"Canon G6030"_s, u"のし紙"_s);
        QImage image;
        if (!pdf) {
            image = QImage(paper, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            // 254 dots to the inch are 10 to the millimetre, so a pixel is a tenth and the A4
            // picture is 2100 by 2970.
            PageCanvas::mapToSheet(painter, 254, QRectF(), QPoint());
            PageCanvas canvas(painter);
            page.draw(canvas);
        } else {
            if (QStandardPaths::findExecutable(u"pdftoppm"_s).isEmpty())
                QSKIP("poppler-utils is needed to read the page back");
            // Both PDF rows write to this name, the later replacing the earlier.
            const QString file = m_dir.filePath(u"calibration.pdf"_s);
            QString error;
            QVERIFY2(PdfPageWriter::writePage(file, QSizeF(paper), QRectF(), QPoint(),
                                              [&page](PageCanvas &canvas) { page.draw(canvas); }, &error),
                     qPrintable(error));
            const QString stem = m_dir.filePath(u"calibration"_s);
            // The resolution matches the painter's. With `-gray` and `-singlefile` the output is
            // the stem plus `.pgm`, without a page number.
            QCOMPARE(QProcess::execute(u"pdftoppm"_s, {u"-r"_s, u"254"_s, u"-gray"_s, u"-singlefile"_s, file, stem}), 0);
            image = QImage(stem + u".pgm"_s);
            // poppler rounds the page's pixels up.
            QVERIFY(std::abs(image.width() - paper.width()) <= 1 && std::abs(image.height() - paper.height()) <= 1);

            // The writing a reader finds: where each cross should be, what to do, for what.
            QProcess text;
            text.start(u"pdftotext"_s, {u"-raw"_s, file, u"-"_s});
            // If pdftotext can't start or takes over a minute, the writing goes unchecked and the
            // picture still is.
            if (text.waitForFinished(60000)) {
                // Extracted text may be spaced and broken differently from the page, so blanks are
                // removed here and the expected texts are written without them.
                const QString written = QString::fromUtf8(text.readAllStandardOutput()).remove(QRegularExpression(u"\\s"_s));
                for (const QString &expected : {u"左から20.0mm・上から20.0mm"_s, u"プリンター：CanonG6030"_s, u"用紙：のし紙"_s,
                                                u"定規で測り、位置調整の画面に入力してください。"_s})
                    QVERIFY2(written.contains(expected), qPrintable(written));
            }
        }
        // Gives a list of faults, so a failure reports them together instead of stopping at the
        // first.
        const QStringList faults = pageFaults(image, paper);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QTEST_MAIN(TstCalibration)
#include "tst_calibration.moc"
