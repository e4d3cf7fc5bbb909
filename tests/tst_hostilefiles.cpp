// Files that are not what they claim, or claim too much: the window says why, stays usable,
// never blocks on them and never builds a picture of absurd size.
#include "SheetSettings.h"
#include "TestFiles.h"
#include "TinyMetafile.h"
#include "WidgetTestMain.h"
#include "WindowControls.h"
#include "WindowFixture.h"

#include "ui/card/CardBackgroundView.h"
#include "core/card/EmfPicture.h"
#include "core/card/PictureFile.h"
#include "ui/card/CardPageLayer.h"
#include "ui/card/CardFrame.h"
#include "ui/card/PictureItemFrame.h"
#include "ui/card/TextItemFrame.h"
#include "core/docs/DesignFile.h"
#include "core/base/PaperLimits.h"
#include "core/platform/RegularFile.h"
#include "core/print/CupsServerProbe.h"
#include "core/print/PrinterSettingsFile.h"
#include "ui/print/CurrentPrinter.h"

#include <QBuffer>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QLineEdit>
#include <QToolButton>
#include <QSvgRenderer>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace WindowControls;

namespace {

void makeFifo(const QString &path) { QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0); }

void putDword(QByteArray &bytes, int at, quint32 value) { qToLittleEndian(value, bytes.data() + at); }

} // namespace

class TstHostileFiles : public QObject
{
    Q_OBJECT
    WindowFixture F;

    MainWindow &w() { return *F.window; }

private Q_SLOTS:
    void init() { F.start(); }
    void cleanup() { F.stop(); }

    // A design whose sheet no printer takes: refused with the reason, the card as it was,
    // and no picture of the card is ever made whatever its size.
    void sheetOutOfRange_data()
    {
        QTest::addColumn<int>("widthMicrons");
        QTest::addColumn<int>("heightMicrons");
        QTest::newRow("10 m × 10 m") << 10'000'000 << 10'000'000;
        QTest::newRow("1 µm") << 1 << 1;
        QTest::newRow("0 × 0") << 0 << 0;
        QTest::newRow("negative") << -210'000 << -297'000;
        QTest::newRow("5 mm wide") << 5'000 << 297'000;
        QTest::newRow("3.1 m long") << 210'000 << 3'100'000;
    }
    void sheetOutOfRange()
    {
        QFETCH(int, widthMicrons);
        QFETCH(int, heightMicrons);
        const QString design = F.env->root() + u"/sheet.kzru"_s;
        writeBytes(design, "KZRUDT\r\nTXTOMT御祝\r\n");
        writeSheetSettings(DesignFile::printerSettingsPath(design), widthMicrons, heightMicrons);
        const QSize card = w().card()->cardSize();
        w().loadDesign(design);
        QCOMPARE(F.asked, QStringList{u"読込みに失敗しました。\r\n"_s + PaperLimits::outOfRangeMessage()});
        QCOMPARE(w().card()->cardSize(), card);
        // Still usable: typing reaches the inscription.
        control<QComboBox>(w(), u"cmbOmote"_s)->setEditText(u"寿"_s);
        QCOMPARE(w().design().inscription, u"寿"_s);
    }

    // The largest sheet taken builds a card of over eleven thousand pixels a side: its
    // background and mizuhiki are drawn where shown, never held whole.
    void largestSheetTaken()
    {
        const QString design = F.env->root() + u"/banner.kzru"_s;
        writeBytes(design, "KZRUDT\r\nMIZCMB1\r\n");
        writeSheetSettings(DesignFile::printerSettingsPath(design), 3'000'000, 3'000'000);
        w().loadDesign(design);
        QCOMPARE(F.asked, QStringList());
        QVERIFY(w().card()->cardSize().width() > 11000);
        control<QToolButton>(w(), u"ssbGridLine"_s)->click();
        QApplication::processEvents();
        const QImage shown = w().grab().toImage();  // paints what the window shows
        QVERIFY(!shown.isNull());
        QVERIFY(w().card()->imgMizuhiki->isVisible());
    }

    // FIFOs named like the files Kazaru reads: a message, never a wait for a writer.
    void fifosDoNotBlock()
    {
        const QString design = F.env->root() + u"/fifo.kzru"_s;
        writeBytes(design, "KZRUDT\r\n");
        makeFifo(DesignFile::printerSettingsPath(design));
        w().loadDesign(design);
        QCOMPARE(F.asked, QStringList{u"読込みに失敗しました。"_s});

        const QString picture = F.env->root() + u"/写真.jpg"_s;
        makeFifo(picture);
        w().addPictureItem(picture);
        QCOMPARE(F.asked.size(), 2);
        QVERIFY2(F.asked.last().startsWith(u"画像を読み込めません。"_s), qPrintable(F.asked.last()));
        w().dropFiles({picture});
        QCOMPARE(F.asked.size(), 3);

        const QString pair = F.env->root() + u"/pair.kzru"_s;
        makeFifo(pair);
        QVERIFY(w().printer().SaveToFile(DesignFile::printerSettingsPath(pair)));
        w().loadDesign(pair);
        QCOMPARE(F.asked.size(), 4);
        QVERIFY2(F.asked.last().contains(u"ファイルではありません。"_s), qPrintable(F.asked.last()));
    }

    // Files read along the way, a FIFO in their place: the start of a picture (is it a JPEG
    // to pass through?) and the print server's client.conf are passed over at once.
    void fifosReadAlongTheWay()
    {
        const QString fifo = F.env->root() + u"/写真.jpg"_s;
        makeFifo(fifo);
        QVERIFY(!PictureFile::isJpeg(fifo));
        QCOMPARE(RegularFile::readStart(fifo, 3).status, RegularFile::Status::NotAFile);
        QCOMPARE(RegularFile::readStart(F.env->root(), 3).status, RegularFile::Status::NotAFile);
        const QString jpeg = F.env->root() + u"/short.jpg"_s;
        writeBytes(jpeg, "\xFF\xD8");
        QCOMPARE(RegularFile::readStart(jpeg, 3).bytes, QByteArray("\xFF\xD8"));
        QVERIFY(!PictureFile::isJpeg(jpeg));
        writeBytes(jpeg, "\xFF\xD8\xFF\xE0");
        QVERIFY(PictureFile::isJpeg(jpeg));

        const QByteArray serverRoot = qgetenv("CUPS_SERVERROOT");
        const QByteArray server = qgetenv("CUPS_SERVER");
        const auto restore = qScopeGuard([&] {
            qputenv("CUPS_SERVERROOT", serverRoot);
            qputenv("CUPS_SERVER", server);
        });
        QDir().mkpath(F.env->root() + u"/cups-root"_s);
        makeFifo(F.env->root() + u"/cups-root/client.conf"_s);
        qputenv("CUPS_SERVERROOT", (F.env->root() + u"/cups-root"_s).toLocal8Bit());
        qunsetenv("CUPS_SERVER");
        const CupsServerProbe::Address address = CupsServerProbe::currentServer();
        QVERIFY(!address.host.isEmpty() || !address.socketPath.isEmpty());
    }

    // The current printer settings in the data folder are a FIFO: Kazaru starts all the same,
    // on the system's printer.
    void startsWithAFifoForPrinterSettings()
    {
        F.stop();
        F.start([](const TestEnvironment &env) {
            QDir().mkpath(env.dataFolder());
            makeFifo(env.dataFolder() + u"Kazaru.plv"_s);
        });
        QCOMPARE(F.asked, QStringList());
        QVERIFY(!w().printer().PrinterName().isEmpty());
        control<QComboBox>(w(), u"cmbOmote"_s)->setEditText(u"寿"_s);
        QCOMPARE(w().design().inscription, u"寿"_s);
    }

    // A phone photo of 8000 × 6000 pixels is an ordinary picture: taken, decoded scaled down.
    void phonePhoto()
    {
        QImage photo(8000, 6000, QImage::Format_Grayscale8);
        photo.fill(90);
        const QString path = F.env->root() + u"/IMG_0001.JPG"_s;
        QVERIFY(photo.save(path, "JPG", 30));
        photo = QImage();
        w().addPictureItem(path);
        QCOMPARE(F.asked, QStringList());
        const PictureItemFrame *item = w().pictureItems().first();
        QCOMPARE(item->size(), QSize(PictureFile::MaximumSide, PictureFile::MaximumSide * 3 / 4));
        QCOMPARE(item->PicPath, path);
    }

    // A tiny metafile declaring a huge picture is drawn within bounds on the card; one whose
    // header points outside itself is refused before the library reads it.
    void metafiles()
    {
        const QString huge = F.env->root() + u"/huge.emf"_s;
        writeBytes(huge, tinyMetafile(12000));
        const QSize declared = QSvgRenderer(EmfPicture::readAsSvg(huge)).defaultSize();
        QVERIFY2(declared.width() > PictureFile::MaximumMetafileSide, qPrintable(QString::number(declared.width())));
        const PictureFile::Result read = PictureFile::read(huge);
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QVERIFY(read.image.width() <= PictureFile::MaximumMetafileSide
                && read.image.height() <= PictureFile::MaximumMetafileSide);

        // The records end without the end-of-file record: the library would read past them.
        QByteArray noEnd = tinyMetafile(100).left(88);
        noEnd += QByteArray::fromHex("0e004000" "14000000" "000000000000000000000000");  // not quite the end
        noEnd += QByteArray::fromHex("36000000" "28000000") + QByteArray(32, '\0');
        for (const QByteArray &bad : {tinyMetafile(100, 10, 40), tinyMetafile(100, 1000, 88), tinyMetafile(100, 0, 104),
                                      tinyMetafile(100).left(100), noEnd}) {
            QVERIFY(!EmfPicture::wellFormed(bad));
            writeBytes(F.env->root() + u"/bad.emf"_s, bad);
            QVERIFY(PictureFile::read(F.env->root() + u"/bad.emf"_s).error.startsWith(u"画像を読み込めません。"_s));
        }
        QVERIFY(EmfPicture::wellFormed(tinyMetafile(100)));
    }

    // A BMP whose header declares more rows than the file holds is refused before Qt makes
    // the whole image; the same picture with all its rows is taken.
    void truncatedBitmap()
    {
        QImage small(1, 40, QImage::Format_RGB888);
        small.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(small.save(&buffer, "BMP"));
        const QString path = F.env->root() + u"/tall.bmp"_s;
        writeBytes(path, bytes);
        QVERIFY(PictureFile::read(path).error.isEmpty());

        putDword(bytes, 22, quint32(-16'711'878));  // 16.7 million rows, top-down
        writeBytes(path, bytes);
        QVERIFY(PictureFile::read(path).error.startsWith(u"画像を読み込めません。"_s));
        putDword(bytes, 18, 0x7FFF'FFFF);  // and as wide as a header can say
        writeBytes(path, bytes);
        QVERIFY(PictureFile::read(path).error.startsWith(u"画像を読み込めません。"_s));

        // Run-length coded rows have no fixed size, but not a few hundred pixels a byte.
        putDword(bytes, 18, 20'000);
        putDword(bytes, 22, 8'000);
        putDword(bytes, 28, 8);  // 8 bits a pixel, RLE8
        putDword(bytes, 30, 1);
        writeBytes(path, bytes);
        QVERIFY(PictureFile::read(path).error.startsWith(u"画像を読み込めません。"_s));
        putDword(bytes, 22, quint32(-8'000));  // top-down
        writeBytes(path, bytes);
        QVERIFY(PictureFile::read(path).error.startsWith(u"画像を読み込めません。"_s));
    }

    // Saving onto a full disk says the system's reason, and the design saved there before
    // stays whole.
    void fullDisk()
    {
        if (geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        const QString disk = F.env->root() + u"/disk"_s;
        QDir().mkpath(disk);
        if (QProcess::execute(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=64k"_s, u"tmpfs"_s, disk}) != 0)
            QSKIP("this machine does not let the test mount a tmpfs");
        const auto unmount = qScopeGuard([&] { QProcess::execute(u"umount"_s, {disk}); });
        const QString design = disk + u"/御祝.kzru"_s;
        control<QComboBox>(w(), u"cmbOmote"_s)->setEditText(u"御祝"_s);
        QVERIFY(w().saveDesign(design, true));
        const QByteArray before = readBytes(design);
        // Fill the disk but for room for the printer settings, not for the design.
        QFile filler(disk + u"/filler"_s);
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const qint64 room = QStorageInfo(disk).bytesAvailable() - 3 * 4096;
        QCOMPARE(filler.write(QByteArray(room, 'x')), room);
        filler.close();
        control<QPlainTextEdit>(w(), u"memNagaki"_s)->setPlainText(QString(20000, QChar(0x5C71)));  // more than the room left
        QVERIFY(!w().saveDesign(design, true));
        QCOMPARE(F.asked.size(), 1);
        const QString reason = QString::fromLocal8Bit(std::strerror(ENOSPC));
        QVERIFY2(F.asked.first().contains(reason), qPrintable(F.asked.first()));
        QCOMPARE(readBytes(design), before);
    }
};

KAZARU_WIDGET_TEST_MAIN(TstHostileFiles)
#include "tst_hostilefiles.moc"
