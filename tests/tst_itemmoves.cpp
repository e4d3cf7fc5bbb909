// How items move and resize on the card, and the card's background lines.
#include "core/card/CardBackground.h"
#include "core/card/ItemMoves.h"
#include "core/base/PrinterPage.h"

#include <QTest>

using namespace Qt::StringLiterals;
using ItemMoves::Edge;
using ItemMoves::EdgeZones;

// Pins down the arithmetic behind items on a card and the lines painted behind them. ItemMoves is
// called with plain rectangles and points: edgeZones() tells which edges the mouse is on,
// stepPicture() turns such zones and a mouse movement into new bounds, and the others hold, allow
// or judge a position against the card's size. CardBackground is checked through its line
// positions, single pixels of a drawn image and a printer page converted to card pixels. No state
// passes between the tests. EdgeZones is declared a metatype here because it serves as a table
// column.
Q_DECLARE_METATYPE(EdgeZones)

class TstItemMoves : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dragHoldsTextOnCard_data()
    {
        QTest::addColumn<QRect>("item");
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<QRect>("after");
        QTest::addColumn<bool>("clamped");
        const QSize card(400, 300);
        QTest::newRow("free") << QRect(100, 100, 20, 50) << QPoint(10, -5) << QRect(110, 95, 20, 50) << false;
        // 370 + 30 would put the right side at 420, so the item is held at 400 - 20 = 380 and
        // reported as clamped.
        QTest::newRow("past the right edge") << QRect(370, 100, 20, 50) << QPoint(30, 0) << QRect(380, 100, 20, 50) << true;
        QTest::newRow("past the left edge") << QRect(5, 100, 20, 50) << QPoint(-10, 0) << QRect(0, 100, 20, 50) << true;
        QTest::newRow("past the top") << QRect(5, 5, 20, 50) << QPoint(0, -10) << QRect(5, 0, 20, 50) << true;
        QTest::newRow("past the bottom") << QRect(5, 240, 20, 50) << QPoint(0, 20) << QRect(5, 250, 20, 50) << true;
        QTest::newRow("exactly at the edge") << QRect(370, 240, 20, 50) << QPoint(10, 10) << QRect(380, 250, 20, 50) << false;
        // Taller than the card: the bottom rule comes last, so the top goes negative.
        QTest::newRow("taller than the card") << QRect(5, -50, 20, 400) << QPoint(0, 30) << QRect(5, -100, 20, 400) << true;
    }
    void dragHoldsTextOnCard()
    {
        QFETCH(QRect, item);
        QFETCH(QPoint, delta);
        QFETCH(QRect, after);
        QFETCH(bool, clamped);
        // Starts as the opposite of the expected answer, so a call that never sets the flag fails
        // in every row.
        bool held = !clamped;
        QCOMPARE(ItemMoves::dragTextItem(item, delta, QSize(400, 300), &held), after);
        QCOMPARE(held, clamped);
    }

    void edgeZones_data()
    {
        QTest::addColumn<QSize>("item");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<EdgeZones>("zones");
        QTest::addColumn<int>("cursor");
        const QSize box(100, 100);
        // On a box 100 wide, 4 is the last left position and 96 the first right one; 5 and 95
        // already belong to the middle. First means left or top, Second right or bottom.
        QTest::newRow("X=4 left") << box << QPoint(4, 50) << EdgeZones{Edge::First, Edge::None} << int(Qt::SizeHorCursor);
        QTest::newRow("X=5 inside") << box << QPoint(5, 50) << EdgeZones{} << int(Qt::PointingHandCursor);
        QTest::newRow("X=95 inside") << box << QPoint(95, 50) << EdgeZones{} << int(Qt::PointingHandCursor);
        QTest::newRow("X=96 right") << box << QPoint(96, 50) << EdgeZones{Edge::Second, Edge::None} << int(Qt::SizeHorCursor);
        QTest::newRow("top") << box << QPoint(50, 0) << EdgeZones{Edge::None, Edge::First} << int(Qt::SizeVerCursor);
        QTest::newRow("bottom") << box << QPoint(50, 99) << EdgeZones{Edge::None, Edge::Second} << int(Qt::SizeVerCursor);
        QTest::newRow("top-left") << box << QPoint(1, 1) << EdgeZones{Edge::First, Edge::First} << int(Qt::SizeFDiagCursor);
        QTest::newRow("bottom-right") << box << QPoint(98, 98) << EdgeZones{Edge::Second, Edge::Second} << int(Qt::SizeFDiagCursor);
        QTest::newRow("top-right") << box << QPoint(98, 1) << EdgeZones{Edge::Second, Edge::First} << int(Qt::SizeBDiagCursor);
        QTest::newRow("bottom-left") << box << QPoint(1, 98) << EdgeZones{Edge::First, Edge::Second} << int(Qt::SizeBDiagCursor);
        // The right zone starts 4 before the width, here 8 - 4 = 4, so this point lies in both
        // zones and the left one is chosen.
        QTest::newRow("narrow: left wins") << QSize(8, 100) << QPoint(4, 50) << EdgeZones{Edge::First, Edge::None} << int(Qt::SizeHorCursor);
    }
    void edgeZones()
    {
        QFETCH(QSize, item);
        QFETCH(QPoint, at);
        QFETCH(EdgeZones, zones);
        QFETCH(int, cursor);
        QCOMPARE(ItemMoves::edgeZones(item, at), zones);
        QCOMPARE(ItemMoves::cursorForZones(zones, false), cursor);
    }

    void pictureSteps()
    {
        const QRect box(50, 50, 100, 100);
        // Left edge: the right edge stays still.
        auto left = ItemMoves::stepPicture(box, QPoint(2, 50), QPoint(12, 50), {Edge::First, Edge::None});
        // The mouse went from 2 to 12, so the left side moves from 50 to 60 and the width drops
        // from 100 to 90.
        QCOMPARE(left.bounds, QRect(60, 50, 90, 100));
        QCOMPARE(left.bounds.right(), box.right());
        // The points are relative to the item. Its origin moved along with the mouse, which is
        // therefore at 2 again.
        QCOMPARE(left.grabPoint, QPoint(2, 50));
        QVERIFY(!left.refused);
        // Right edge: the reference follows the mouse.
        auto right = ItemMoves::stepPicture(box, QPoint(98, 50), QPoint(108, 50), {Edge::Second, Edge::None});
        // Here the origin stays, so the next step has to count from 108; counting from 98 would
        // add the same 10 pixels again.
        QCOMPARE(right.bounds, QRect(50, 50, 110, 100));
        QCOMPARE(right.grabPoint, QPoint(108, 50));
        // Pulling the right edge in to 14 is refused; the width stays.
        auto tooNarrow = ItemMoves::stepPicture(box, QPoint(98, 50), QPoint(12, 50), {Edge::Second, Edge::None});
        // 12 - 98 = -86 would leave a width of 14. The grab point stays too, so a later step is
        // still measured from 98.
        QVERIFY(tooNarrow.refused);
        QCOMPARE(tooNarrow.bounds, box);
        QCOMPARE(tooNarrow.grabPoint, QPoint(98, 50));
        // 15 is allowed.
        QCOMPARE(ItemMoves::stepPicture(box, QPoint(98, 50), QPoint(13, 50), {Edge::Second, Edge::None}).bounds.width(), 15);
        // Top edge.
        auto top = ItemMoves::stepPicture(box, QPoint(50, 2), QPoint(50, -8), {Edge::None, Edge::First});
        QCOMPARE(top.bounds, QRect(50, 40, 100, 110));
        // Dragging moves without resizing; pictures are not held on the card.
        auto drag = ItemMoves::stepPicture(box, QPoint(50, 50), QPoint(-100, 60), {});
        QCOMPARE(drag.bounds, QRect(-100, 60, 100, 100));
        // A picture narrower than the minimum cannot be dragged sideways, only up and down.
        auto narrow = ItemMoves::stepPicture(QRect(50, 50, 10, 100), QPoint(5, 50), QPoint(25, 60), {});
        // The movement is (20, 10): the sideways part is dropped and the 10 down are kept, so
        // refused does not mean that nothing moved.
        QVERIFY(narrow.refused);
        QCOMPARE(narrow.bounds, QRect(50, 60, 10, 100));
    }

    void keySteps()
    {
        const QSize card(400, 300);
        // 375 + 5 + 20 = 400 just touches the card's edge and is allowed; from 377 the item would
        // end at 402.
        QVERIFY(ItemMoves::wholeStepFits(QRect(375, 10, 20, 20), QPoint(5, 0), card));
        QVERIFY(!ItemMoves::wholeStepFits(QRect(377, 10, 20, 20), QPoint(5, 0), card));  // no partial step
        QVERIFY(!ItemMoves::wholeStepFits(QRect(0, 10, 20, 20), QPoint(-1, 0), card));
        QVERIFY(ItemMoves::wholeStepFits(QRect(0, 1, 20, 20), QPoint(0, -1), card));
    }

    void releasedOffCard()
    {
        const QSize card(400, 300);
        QVERIFY(!ItemMoves::whollyOffCard(QRect(-99, 10, 100, 100), card));   // one pixel still on
        QVERIFY(ItemMoves::whollyOffCard(QRect(-101, 10, 100, 100), card));
        QVERIFY(ItemMoves::whollyOffCard(QRect(10, 301, 100, 100), card));
        QVERIFY(ItemMoves::whollyOffCard(QRect(401, 10, 100, 100), card));
        // Starting exactly at the card's width and height still counts as on the card; 401 or 301
        // does not.
        QVERIFY(!ItemMoves::whollyOffCard(QRect(400, 300, 100, 100), card));
    }

    void gridLines()
    {
        QCOMPARE(CardBackground::gridSpacingFor(96), 26);
        QCOMPARE(CardBackground::gridSpacingFor(120), 21);
        // Lines start at the middle, 425 / 2 = 212, and go outwards in pairs, right before left.
        // Eight pairs reach 212 + 208 = 420 and 212 - 208 = 4, which makes 17 lines.
        const QList<int> lines = CardBackground::gridLines(425, 26);
        QCOMPARE(lines.mid(0, 5), QList<int>({212, 238, 186, 264, 160}));
        QCOMPARE(lines.last(), 4);
        QCOMPARE(lines.at(lines.size() - 2), 420);
        QCOMPARE(lines.size(), 17);
    }

    void backgroundDrawing()
    {
        CardBackground background;
        background.card = QSize(425, 300);
        background.printable = QRect(10, 12, 400, 270);
        background.grid = true;
        background.centreLines = true;
        const QImage image = background.draw();
        QCOMPARE(image.pixelColor(212, 150), QColor(255, 107, 107));  // the centre line over the grid
        // One grid step right of the centre line, 212 + 26 = 238.
        QCOMPARE(image.pixelColor(238, 20), QColor(255, 177, 177));
        QCOMPARE(image.pixelColor(10, 100), QColor(192, 192, 192));    // printable outline
        QCOMPARE(image.pixelColor(100, 100).alpha(), 0);              // the mizuhiki shows through
        // A printer that reaches the whole sheet draws no outline.
        background.printable = QRect(0, 0, 425, 300);
        background.grid = background.centreLines = false;
        const QImage empty = background.draw();
        // An outline around the whole sheet would colour this pixel on its left side.
        QCOMPARE(empty.pixelColor(0, 100).alpha(), 0);
    }

    void printableAreaOnCard()
    {
        PrinterPage page;
        page.dpiX = page.dpiY = 600;
        page.paperWidth = 4961;
        page.paperHeight = 7016;
        page.leftOffset = 100;   // 4.2 mm
        page.topOffset = 100;
        page.pageWidth = 4761;
        page.pageHeight = 6816;
        // 100 dots at 600 dpi are 16 pixels at 96. The height agrees with a conversion through
        // whole tenths of a millimetre: 6816 dots are 2885 tenths, or 1090.4 pixels, while 6816 *
        // 96 / 600 = 1090.56 would round to 1091.
        QCOMPARE(CardBackground::printableArea(page, 96), QRect(16, 16, 762, 1090));
    }
};

QTEST_APPLESS_MAIN(TstItemMoves)
#include "tst_itemmoves.moc"
