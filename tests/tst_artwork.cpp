// The artwork checked in under resources/: the sizes and formats the program relies on,
// white paper around the picture, cords across the whole sheet, the colours each kind
// promises, and files that are what the generator draws today.
#include "Artwork.h"

#include <QFile>
#include <QImageReader>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

QString resource(const QString &relative)
{
    return QStringLiteral(KAZARU_RESOURCES "/") + relative;
}

enum Ink { Paper, Red, Yellow, Purple, Dark, Other };

Ink ink(QRgb c)
{
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    if (r > 245 && g > 245 && b > 245)
        return Paper;
    if (std::max({r, g, b}) < 70)
        return Dark;
    if (r > 140 && r - g > 80 && r - b > 60)
        return Red;
    if (r > 180 && g > 130 && b < 110 && r - b > 100)
        return Yellow;
    if (b - g > 40 && r - g > 20)
        return Purple;
    return Other;
}

// How many pixels of each ink a region holds.
QMap<Ink, int> census(const QImage &image, const QRect &region)
{
    QMap<Ink, int> count;
    const QRect r = region & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++count[ink(image.pixel(x, y))];
    return count;
}

// The mean difference of two pictures of the same size, over all channels.
double meanDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            sum += std::abs(qRed(p[col]) - qRed(q[col])) + std::abs(qGreen(p[col]) - qGreen(q[col]))
                + std::abs(qBlue(p[col]) - qBlue(q[col]));
    }
    return sum / (3.0 * x.width() * x.height());
}

constexpr int kEnough = 200;

} // namespace

class TestArtwork : public QObject
{
    Q_OBJECT

private slots:
    void mizuhiki_data();
    void mizuhiki();
    void awabi_data();
    void awabi();
    void filesMatchTheGenerator_data();
    void filesMatchTheGenerator();
};

void TestArtwork::mizuhiki_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<int>>("inks");
    QTest::addColumn<QList<int>>("absent");
    QTest::addColumn<bool>("awabi");

    const QSize low(2384, 682), tall(2384, 982);
    using L = QList<int>;
    QTest::newRow("蝶結び") << u"M_CR"_s << low << L{Red} << L{Purple, Yellow} << false;
    QTest::newRow("蝶結び（鮑あり）") << u"M_CRA"_s << tall << L{Red} << L{Purple} << true;
    QTest::newRow("結びきり（紅白）") << u"M_MR"_s << tall << L{Red} << L{Purple, Yellow} << false;
    QTest::newRow("結びきり（紅白鮑あり）") << u"M_MRA"_s << tall << L{Red} << L{Purple} << true;
    QTest::newRow("結びきり（黒白）") << u"M_MB"_s << low << L{Dark} << L{Red, Purple, Yellow} << false;
    QTest::newRow("結びきり（紫黄）") << u"M_MP"_s << low << L{Purple, Yellow} << L{Red} << false;
    QTest::newRow("赤棒") << u"M_RED"_s << low << L{Red} << L{Purple, Yellow} << false;
}

void TestArtwork::mizuhiki()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QList<int>, inks);
    QFETCH(QList<int>, absent);
    QFETCH(bool, awabi);

    QImageReader reader(resource(u"mizuhiki/"_s + name + u".jpg"_s));
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    QCOMPARE(reader.size(), size);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    // A grey-scale JPEG would come back as Grayscale8.
    QCOMPARE(image.format(), QImage::Format_RGB32);

    const int w = size.width(), h = size.height();
    for (const QPoint corner : {QPoint(0, 0), QPoint(w - 16, 0), QPoint(0, h - 16), QPoint(w - 16, h - 16)}) {
        const auto corners = census(image, QRect(corner, QSize(16, 16)));
        QCOMPARE(corners.value(Paper), 16 * 16);
    }

    // The cords run through the middle of the sheet from edge to edge.
    for (const int x : {0, w / 8, w - w / 8, w - 4}) {
        const auto band = census(image, QRect(x, h / 2 - 20, 4, 40));
        QVERIFY2(band.value(Paper) < 80, qPrintable(u"no cord at x = %1"_s.arg(x)));
    }

    const auto all = census(image, image.rect());
    for (const int wanted : inks)
        QVERIFY2(all.value(Ink(wanted)) > kEnough, qPrintable(u"missing ink %1"_s.arg(wanted)));
    for (const int unwanted : absent)
        QVERIFY2(all.value(Ink(unwanted)) < 20, qPrintable(u"unexpected ink %1"_s.arg(unwanted)));

    // The awabi symbol sits at the upper right, well clear of the knot and the cords.
    const auto corner = census(image, QRect(w * 3 / 4, 0, w / 4, h / 2 - 120));
    if (awabi) {
        QVERIFY(corner.value(Red) > kEnough);
        QVERIFY(corner.value(Yellow) > kEnough / 4);
    } else {
        QCOMPARE(corner.value(Paper), (w - w * 3 / 4) * (h / 2 - 120));
    }
}

void TestArtwork::awabi_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("small") << u"awaS"_s << QSize(48, 98);
    QTest::newRow("medium") << u"awaM"_s << QSize(80, 163);
    QTest::newRow("large") << u"awaL"_s << QSize(159, 325);
}

void TestArtwork::awabi()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);

    const QString path = resource(u"awabi/"_s + name + u".bmp"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(30);
    QVERIFY(header.startsWith("BM"));
    // The bit count of the info header: 24 bits to the pixel, no palette.
    QCOMPARE(quint8(header.at(28)) | quint8(header.at(29)) << 8, 24);

    QImageReader reader(path);
    QCOMPARE(reader.size(), size);
    const QImage image = reader.read();
    QVERIFY(!image.isNull());
    for (const QPoint corner : {QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1)})
        QCOMPARE(ink(image.pixel(corner)), Paper);
    const auto all = census(image, image.rect());
    // Even the smallest shows the red lining and the yellow strip.
    QVERIFY(all.value(Red) > size.width() * size.height() / 100);
    QVERIFY(all.value(Yellow) > size.width() * size.height() / 400);
}

void TestArtwork::filesMatchTheGenerator_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QImage>("drawn");
    QTest::addColumn<double>("tolerance");
    // JPEG loses a little; the bitmaps are exact.
    for (const Artwork::Mizuhiki &kind : Artwork::mizuhiki())
        QTest::newRow(qPrintable(kind.name)) << u"mizuhiki/"_s + kind.name + u".jpg"_s << Artwork::render(kind) << 1.5;
    for (const Artwork::Awabi &kind : Artwork::awabi())
        QTest::newRow(qPrintable(kind.name)) << u"awabi/"_s + kind.name + u".bmp"_s << Artwork::render(kind) << 0.05;
}

void TestArtwork::filesMatchTheGenerator()
{
    QFETCH(QString, file);
    QFETCH(QImage, drawn);
    QFETCH(double, tolerance);

    // Fails when the drawing changed and the files were not made again.
    const QImage stored(resource(file));
    QCOMPARE(stored.size(), drawn.size());
    QVERIFY2(meanDifference(stored, drawn) <= tolerance,
             qPrintable(u"%1 differs from the generator: run kazaru_artwork resources"_s.arg(file)));
}

QTEST_MAIN(TestArtwork)
#include "tst_artwork.moc"
