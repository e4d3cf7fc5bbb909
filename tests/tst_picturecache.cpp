// Pictures are decoded once per session: the same file and size come from memory, a changed
// file is read again, a broken one is not kept, and the cache stays within its budget.
#include "TestFiles.h"

#include "core/card/PictureCache.h"
#include "core/card/PictureFile.h"

#include <QGuiApplication>
#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QByteArray encoded(const QSize &size, const QColor &color, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 90);
    return bytes;
}

QByteArray jpegOf(const QSize &size, const QColor &color) { return encoded(size, color, "JPEG"); }

} // namespace

class TestPictureCache : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void init() { PictureCache::instance().clear(); PictureCache::instance().setBudget(256LL << 20); }

    void decodedOncePerFileAndSize()
    {
        PictureCache &cache = PictureCache::instance();
        writeBytes(path(u"a.jpg"_s), jpegOf({400, 300}, Qt::red));
        const int before = cache.decodes();
        QCOMPARE(cache.check(path(u"a.jpg"_s)).naturalSize, QSize(400, 300));
        QCOMPARE(cache.check(path(u"a.jpg"_s)).naturalSize, QSize(400, 300));
        QCOMPARE(cache.decodes(), before + 1);  // checked once, small

        // Each side on its own, never enlarged; the same copy for the same size.
        const QImage small = cache.scaledDownTo(path(u"a.jpg"_s), {100, 200});
        QCOMPARE(small.size(), QSize(100, 200));
        QCOMPARE(cache.scaledDownTo(path(u"a.jpg"_s), {100, 200}).cacheKey(), small.cacheKey());
        const QImage whole = cache.scaledDownTo(path(u"a.jpg"_s), {800, 800});
        QCOMPARE(whole.size(), QSize(400, 300));
        QCOMPARE(cache.scaledDownTo(path(u"a.jpg"_s), {400, 300}).cacheKey(), whole.cacheKey());
        QCOMPARE(cache.decodes(), before + 3);
    }

    // A small bitmap is decoded whole anyway: once, for the check, the page and the card.
    void smallBitmapDecodedOnce()
    {
        PictureCache &cache = PictureCache::instance();
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        picture.setPixelColor(0, 0, Qt::red);
        picture.save(path(u"e.bmp"_s), "BMP");
        const int before = cache.decodes();
        QCOMPARE(cache.check(path(u"e.bmp"_s)).naturalSize, QSize(300, 200));
        const QImage whole = cache.scaledDownTo(path(u"e.bmp"_s), {2000, 2000});
        QCOMPARE(whole.size(), QSize(300, 200));
        QCOMPARE(whole.pixelColor(0, 0), QColor(Qt::red));  // not resampled
        const QImage card = cache.scaledDownTo(path(u"e.bmp"_s), {150, 100});
        QCOMPARE(card.size(), QSize(150, 100));
        QCOMPARE(card.pixelColor(100, 50), QColor(Qt::blue));
        QCOMPARE(cache.decodes(), before + 1);
    }

    // A phone photo is never held whole: checking it and the card's copy stay small.
    void largePhotoNeverDecodedWhole()
    {
        PictureCache &cache = PictureCache::instance();
        writeBytes(path(u"photo.jpg"_s), jpegOf({6000, 4000}, Qt::darkGreen));
        QCOMPARE(cache.check(path(u"photo.jpg"_s)).naturalSize, QSize(4096, 2730));
        QCOMPARE(cache.scaledDownTo(path(u"photo.jpg"_s), {1123, 793}).size(), QSize(1123, 793));
        QVERIFY2(cache.bytesHeld() < 8 * 1024 * 1024, qPrintable(QString::number(cache.bytesHeld())));
    }

    void changedFileReadAgain()
    {
        PictureCache &cache = PictureCache::instance();
        const QString file = path(u"b.jpg"_s);
        writeBytes(file, jpegOf({40, 30}, Qt::red));
        QCOMPARE(cache.check(file).naturalSize, QSize(40, 30));
        writeBytes(file, jpegOf({60, 50}, Qt::blue));
        QCOMPARE(cache.check(file).naturalSize, QSize(60, 50));
        const QColor now = cache.scaledDownTo(file, {30, 25}).pixelColor(10, 10);
        QVERIFY2(now.blue() > 200 && now.red() < 50, qPrintable(now.name()));
    }

    void brokenFileNotKept()
    {
        PictureCache &cache = PictureCache::instance();
        const QString file = path(u"c.jpg"_s);
        writeBytes(file, "not a picture");
        QVERIFY(!cache.check(file).error.isEmpty());
        QVERIFY(cache.scaledDownTo(file, {10, 10}).isNull());
        QCOMPARE(cache.bytesHeld(), 0);
        // Mended, it reads at once: a broken file is never kept.
        const QByteArray good = jpegOf({20, 20}, Qt::green);
        writeBytes(file, good);
        QVERIFY(cache.check(file).error.isEmpty());
        QCOMPARE(cache.scaledDownTo(file, {100, 100}).size(), QSize(20, 20));
    }

    // A picture is read by what it holds, whatever its name says; a format named by the
    // first bytes or by the extension alike.
    void contentNamesTheFormat_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("a JPEG named .jpg") << u"a.jpg"_s << QByteArray("JPEG");
        QTest::newRow("a PNG named .bmp") << u"b.bmp"_s << QByteArray("PNG");
        QTest::newRow("a bitmap named .jpg") << u"c.jpg"_s << QByteArray("BMP");
        QTest::newRow("a JPEG named .png") << u"d.png"_s << QByteArray("JPEG");
        QTest::newRow("a PPM, found by Qt") << u"e.ppm"_s << QByteArray("PPM");
    }
    void contentNamesTheFormat()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        const QByteArray bytes = encoded({30, 20}, Qt::red, format.constData());
        if (bytes.isEmpty())
            QSKIP("Qt cannot write this format here");
        writeBytes(path(name), bytes);
        const PictureFile::Result read = PictureFile::read(path(name));
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QCOMPARE(read.image.size(), QSize(30, 20));
        QCOMPARE(PictureFile::isJpeg(path(name)), format == "JPEG");
    }

    void staysWithinItsBudget()
    {
        PictureCache &cache = PictureCache::instance();
        cache.setBudget(3 * 400 * 400 * 4);
        for (int i = 0; i < 6; ++i) {
            const QString file = path(u"d%1.jpg"_s.arg(i));
            writeBytes(file, jpegOf({400, 400}, Qt::gray));
            QVERIFY(!cache.scaledDownTo(file, {400, 400}).isNull());
            QVERIFY(cache.bytesHeld() <= 3 * 400 * 400 * 4);
        }
        // The newest stays even when it alone is over the budget.
        cache.setBudget(1);
        QVERIFY(!cache.scaledDownTo(path(u"d5.jpg"_s), {50, 50}).isNull());
        const int decodes = cache.decodes();
        cache.scaledDownTo(path(u"d5.jpg"_s), {50, 50});
        QCOMPARE(cache.decodes(), decodes);
    }
};

QTEST_MAIN(TestPictureCache)
#include "tst_picturecache.moc"
