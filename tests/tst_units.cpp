// Conversions between tenths of a millimetre, screen pixels and printer pixels, and the
// card's layout numbers.
#include "core/card/CardLayout.h"
#include "core/card/ItemNames.h"
#include "core/base/Units.h"
#include "core/base/PrinterPage.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Pins unit conversion, card geometry and item numbering to fixed expected values. Qt Test calls a
// function ending in _data before the slot of the same name, then runs that slot once per row,
// where QFETCH picks up the values by column name and type. Slots with no such partner run once.
// The class keeps no state, so the tests can run singly and in any order. Many rows sit where
// rounding and truncating differ, so a changed rounding rule shows up as an off-by-one.
class TstUnits : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tenthsToPixels_data()
    {
        QTest::addColumn<int>("tenths");
        QTest::addColumn<int>("ppi");
        QTest::addColumn<int>("pixels");
        // An inch is 254 tenths, so this is 100 * 96 / 254 = 37.8, rounded to 38.
        QTest::newRow("10 mm") << 100 << 96 << 38;
        QTest::newRow("A4 width") << 2100 << 96 << 794;
        QTest::newRow("A4 height") << 2970 << 96 << 1123;
        QTest::newRow("zero") << 0 << 96 << 0;
        QTest::newRow("120 ppi") << 2100 << 120 << 992;
        // Adding a half and then cutting gives this: -37.8 + 0.5 = -37.3, cut to -37. Rounding to
        // the nearest would give -38.
        QTest::newRow("negative truncates toward zero") << -100 << 96 << -37;
        // The product 2000000000 * 96 does not fit in 32 bits, so it needs a wider type although
        // the result fits an int.
        QTest::newRow("no overflow") << 2000000000 << 96 << 755905512;
    }
    void tenthsToPixels()
    {
        QFETCH(int, tenths);
        QFETCH(int, ppi);
        QFETCH(int, pixels);
        QCOMPARE(Units::tenthsToPixels(tenths, ppi), pixels);
    }

    void pixelsToTenths_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("tenths");
        QTest::newRow("card width") << 794 << 2101;
        QTest::newRow("one pixel") << 1 << 3;
        QTest::newRow("zero") << 0 << 0;
        // 100 tenths make 38 pixels, yet 38 pixels come back as 101 (100.5 rounded up), so a round
        // trip is not exact.
        QTest::newRow("38 pixels") << 38 << 101;
    }
    void pixelsToTenths()
    {
        QFETCH(int, pixels);
        QFETCH(int, tenths);
        QCOMPARE(Units::pixelsToTenths(pixels, 96), tenths);
    }

    void pointsToPixels_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("ppi");
        QTest::addColumn<int>("pixels");
        // A point is 1/72 inch: 11 * 96 / 72 = 14.67, rounded to 15.
        QTest::newRow("11 pt rounds up") << 11 << 96 << 15;
        QTest::newRow("12 pt") << 12 << 96 << 16;
        QTest::newRow("9 pt") << 9 << 96 << 12;
        QTest::newRow("190 pt") << 190 << 96 << 253;
        QTest::newRow("11 pt at 120") << 11 << 120 << 18;
    }
    void pointsToPixels()
    {
        QFETCH(int, points);
        QFETCH(int, ppi);
        QFETCH(int, pixels);
        QCOMPARE(Units::pointsToPixels(points, ppi), pixels);
    }

    // The card takes truncated tenths; the status bar shows rounded millimetres.
    void cardFromPaper_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QSize>("tenths");
        QTest::addColumn<QSize>("card");
        QTest::addColumn<QString>("text");
        QTest::newRow("A4 portrait 600 dpi") << 600 << 4961 << 7016 << QSize(2100, 2970) << QSize(794, 1123)
                                             << u"210×297 ㎜"_s;
        // 4960 dots at 600 dpi are 2099.7 tenths, cut to 2099, which makes 793 pixels. The text
        // still reads 210 because 209.97 mm is rounded.
        QTest::newRow("a little short") << 600 << 4960 << 7014 << QSize(2099, 2969) << QSize(793, 1122)
                                        << u"210×297 ㎜"_s;
        QTest::newRow("A4 landscape 1200 dpi") << 1200 << 14031 << 9921 << QSize(2969, 2099) << QSize(1122, 793)
                                               << u"297×210 ㎜"_s;
        // A zero resolution must give an empty size, not a division by zero.
        QTest::newRow("no printer") << 0 << 0 << 0 << QSize(0, 0) << QSize(0, 0) << u"0×0 ㎜"_s;
    }
    void cardFromPaper()
    {
        QFETCH(int, dpi);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QSize, tenths);
        QFETCH(QSize, card);
        QFETCH(QString, text);
        PrinterPage page;
        page.dpiX = page.dpiY = dpi;
        page.paperWidth = width;
        page.paperHeight = height;
        QCOMPARE(CardLayout::paperTenths(page), tenths);
        QCOMPARE(CardLayout::cardSize(page, 96), card);
        QCOMPARE(CardLayout::paperSizeText(page), text);
    }

    // Both sides use the vertical resolution, as the printer reports it.
    void cardUsesVerticalResolution()
    {
        PrinterPage page;
        page.dpiX = 300;
        page.dpiY = 600;
        page.paperWidth = 4961;
        page.paperHeight = 7016;
        // Divided by dpiX, the width would come out as 4200 tenths.
        QCOMPARE(CardLayout::paperTenths(page), QSize(2100, 2970));
    }

    void defaultPlaces()
    {
        const QSize card(1123, 794);
        // Centred across, (1123 - 17) / 2 = 553. Both inscription checks fit a top at an eighth of
        // the free height: 751 / 8 = 93 and 80 / 8 = 10.
        QCOMPARE(CardLayout::inscriptionPosition(card, QSize(17, 43)), QPoint(553, 93));
        // The halves are cut separately, 397 - 8 = 389; halving the difference, 777 / 2, would
        // give 388.
        QCOMPARE(CardLayout::namesPosition(QSize(794, 1123), QSize(17, 43)), QPoint(397 - 8, 800));
        // Each further picture starts 12 pixels to the right of the last, so stacked pictures do
        // not hide each other's left edge.
        QCOMPARE(CardLayout::picturePosition(card, 0), QPoint(1, 264));
        QCOMPARE(CardLayout::picturePosition(card, 1), QPoint(13, 264));
        QCOMPARE(CardLayout::picturePosition(card, 2), QPoint(25, 264));
        QCOMPARE(CardLayout::extraTextPosition(1), QPoint(13, 13));
        // An item wider than the card sits left of it: division cuts toward zero.
        QCOMPARE(CardLayout::inscriptionPosition(QSize(100, 100), QSize(151, 20)), QPoint(-25, 10));
    }

    void centring_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QSize>("card");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("fits") << QSize(1920, 900) << QSize(1122, 793) << QPoint(399, 53);
        // The offset does not go negative: (500 - 793) / 2 would be -146, but the card is held at
        // 0 and its top edge stays inside the frame.
        QTest::newRow("taller than the frame") << QSize(1920, 500) << QSize(1122, 793) << QPoint(399, 0);
        QTest::newRow("wider than the frame") << QSize(1000, 900) << QSize(1122, 793) << QPoint(0, 53);
        QTest::newRow("same size") << QSize(1122, 793) << QSize(1122, 793) << QPoint(0, 0);
    }
    void centring()
    {
        QFETCH(QSize, frame);
        QFETCH(QSize, card);
        QFETCH(QPoint, topLeft);
        QCOMPARE(CardLayout::centeredCardPosition(frame, card), topLeft);
    }

    void itemNumbers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("number");
        QTest::newRow("inscription") << u"PaintBoxEL1"_s << 1;
        QTest::newRow("names") << u"PaintBoxEL2"_s << 2;
        QTest::newRow("extra") << u"PaintBoxEL17"_s << 17;
        QTest::newRow("no number") << u"PaintBoxEL"_s << 99;
        QTest::newRow("not a number") << u"PaintBoxELx"_s << 99;
        // The whole rest of the name must be a number; the leading 3 is not taken on its own.
        QTest::newRow("trailing junk") << u"PaintBoxEL3a"_s << 99;
    }
    void itemNumbers()
    {
        QFETCH(QString, name);
        QFETCH(int, number);
        QCOMPARE(ItemNames::textItemNumber(name), number);
    }

    void lowestFreeNumber()
    {
        const QStringList used{u"PaintBoxEL1"_s, u"PaintBoxEL2"_s, u"PaintBoxEL3"_s, u"PaintBoxEL5"_s};
        // The search covers 3 to 19 and returns the gap at 4, not the number after the highest one
        // used.
        QCOMPARE(ItemNames::lowestFreeNumber(used, ItemNames::textPrefix(), 3, 19), 4);
        QStringList full;
        for (int n = 1; n <= 19; ++n)
            full.append(ItemNames::pictureItemName(n));
        // With all 19 numbers taken the result is -1, which callers must not use as a number.
        QCOMPARE(ItemNames::lowestFreeNumber(full, ItemNames::picturePrefix(), 1, 19), -1);
        // Only names with the given prefix count, so the picture names leave text number 3 free.
        QCOMPARE(ItemNames::lowestFreeNumber(full, ItemNames::textPrefix(), 3, 19), 3);
    }
};

QTEST_APPLESS_MAIN(TstUnits)
#include "tst_units.moc"
