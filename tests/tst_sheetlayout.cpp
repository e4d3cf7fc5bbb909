// Several noshi on one sheet, to be cut apart: how many fit and where, cut marks that stay
// out of every noshi, and a sheet drawn through Qt's painter and into a PDF, read back a
// pixel to a tenth of a millimetre, with each noshi moved and cut to its own place.
#include "core/print/PageCanvas.h"
#include "core/print/PdfPageWriter.h"
#include "core/print/SheetLayout.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QSizeF A4(2100, 2970);

// Four noshi of 90 × 130 mm on A4 with the usual gap: every mark lands on the sheet.
SheetLayout sheetOfFour() { return SheetLayout(A4, QRectF(), QSizeF(900, 1300), SheetLayout::DefaultGapTenths); }
const QList<QRect> Cells{{125, 160, 900, 1300}, {1075, 160, 900, 1300}, {125, 1510, 900, 1300}, {1075, 1510, 900, 1300}};
const QColor Inks[] = {QColor(200, 0, 0), QColor(0, 128, 0), QColor(0, 0, 200), QColor(160, 0, 160)};

// What each noshi draws, in its own tenths, in its own colour: a bar 200..600 across and
// 350..450 down, and two lines that run past all four of its edges.
void drawTestNoshi(int index, PageCanvas &canvas)
{
    const QColor ink = Inks[index % 4];
    canvas.Line(QLineF(200, 400, 600, 400), 100, ink);
    canvas.Line(QLineF(-300, 800, 1200, 800), 20, ink);
    canvas.Line(QLineF(700, -300, 700, 1600), 20, ink);
}

bool inked(const QImage &image, int x, int y) { return image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 192; }

// Ink within a pixel of the point: a line a tenth thick on a pixel boundary is half in each.
bool inkNear(const QImage &image, const QPointF &at)
{
    const int x = int(std::floor(at.x()));
    const int y = int(std::floor(at.y()));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (inked(image, x + dx, y + dy))
                return true;
    return false;
}

// The first and last inked pixel of `count` from `from` on, a step at a time, along the
// step's direction; -1 when none.
std::pair<int, int> inkSpan(const QImage &image, QPoint from, const QPoint &step, int count)
{
    int first = -1;
    int last = -1;
    for (int i = 0; i < count; ++i, from += step) {
        if (inked(image, from.x(), from.y())) {
            const int along = step.x() != 0 ? from.x() : from.y();
            if (first < 0)
                first = along;
            last = along;
        }
    }
    return {first, last};
}

bool blank(const QImage &image, const QRect &area)
{
    const QRect within = area & image.rect();
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (qGray(image.pixel(x, y)) < 240)
                return false;
    return true;
}

QString at(const QPointF &point) { return u"(%1, %2)"_s.arg(point.x()).arg(point.y()); }

// What is wrong with a picture of sheetOfFour() with its first `filled` noshi drawn by
// drawTestNoshi, one pixel a tenth; the colours do not matter.
QStringList sheetFaults(const QImage &image, int filled)
{
    QStringList faults;
    const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
    const auto printed = [filled](int column, int row) {
        return column >= 0 && column < 2 && row >= 0 && row < 2 && row * 2 + column < filled;
    };
    for (int index = 0; index < 4; ++index) {
        const QRect cell = Cells[index];
        const int column = index % 2;
        const int row = index / 2;
        if (index >= filled) {
            // Not drawn, and no marks of its own where no printed noshi would bring them.
            if (!blank(image, cell.adjusted(-5, -5, 5, 5)))
                faults << u"noshi %1 is drawn, though not filled"_s.arg(index);
        } else {
            // The lines that run past the edges stop at them; the drawing of a noshi moved
            // to its place, or not cut, shows here. Marks start further out than this.
            QRect drawn;
            const QRect around = cell.adjusted(-8, -8, 8, 8);
            for (int y = around.top(); y <= around.bottom(); ++y)
                for (int x = around.left(); x <= around.right(); ++x)
                    if (inked(image, x, y))
                        drawn |= QRect(x, y, 1, 1);
            if (!near(drawn.left(), cell.left()) || !near(drawn.top(), cell.top()) || !near(drawn.right(), cell.right())
                || !near(drawn.bottom(), cell.bottom()))
                faults << u"noshi %1 inks %2, %3, %4 × %5"_s.arg(index).arg(drawn.x()).arg(drawn.y()).arg(drawn.width())
                              .arg(drawn.height());
            // The bar where the noshi drew it.
            const auto [left, right] = inkSpan(image, QPoint(cell.left() + 100, cell.top() + 400), QPoint(1, 0), 550);
            if (!near(left, cell.left() + 200) || !near(right, cell.left() + 599))
                faults << u"noshi %1's bar runs across from %2 to %3"_s.arg(index).arg(left).arg(right);
            const auto [top, bottom] = inkSpan(image, QPoint(cell.left() + 400, cell.top() + 300), QPoint(0, 1), 200);
            if (!near(top, cell.top() + 350) || !near(bottom, cell.top() + 449))
                faults << u"noshi %1's bar runs down from %2 to %3"_s.arg(index).arg(top).arg(bottom);
        }
        for (const int side : {-1, 1}) {
            for (const int end : {-1, 1}) {
                const QPointF corner(side < 0 ? cell.left() : cell.left() + cell.width(),
                                     end < 0 ? cell.top() : cell.top() + cell.height());
                if (index < filled) {
                    // Nothing of a mark inside the noshi's corner.
                    const QRect inside(QPoint(side < 0 ? cell.left() : cell.right() - 29, end < 0 ? cell.top() : cell.bottom() - 29),
                                       QSize(30, 30));
                    if (!blank(image, inside))
                        faults << u"ink inside noshi %1 at its corner %2"_s.arg(index).arg(at(corner));
                }
                const struct {
                    QPointF away;
                    bool towardsSheet;   // another cell lies that way
                    bool towardsPrinted; // a printed noshi lies that way
                } directions[] = {{QPointF(side, 0), column + side >= 0 && column + side < 2, printed(column + side, row)},
                                  {QPointF(0, end), row + end >= 0 && row + end < 2, printed(column, row + end)}};
                for (const auto &direction : directions) {
                    const auto along = [&](double distance) { return corner + direction.away * distance; };
                    if (index >= filled) {
                        if (!direction.towardsSheet && inkNear(image, along(20)))
                            faults << u"a mark of unfilled noshi %1 at %2"_s.arg(index).arg(at(along(20)));
                        continue;
                    }
                    // A millimetre clear of the corner, then the mark to the gap's middle (2.5 mm
                    // out) beside a printed noshi, 4 mm out elsewhere.
                    const int reach = direction.towardsPrinted ? 25 : 40;
                    if (inkNear(image, along(5)))
                        faults << u"a mark touches noshi %1 at %2"_s.arg(index).arg(at(along(5)));
                    if (!inkNear(image, along(12)) || !inkNear(image, along(reach - 2)))
                        faults << u"no mark from %1 to %2"_s.arg(at(along(10)), at(along(reach)));
                    if (!direction.towardsPrinted && inkNear(image, along(reach + 3)))
                        faults << u"a mark runs past %1"_s.arg(at(along(reach)));
                }
            }
        }
    }
    return faults;
}

// Whether an upright or level mark touches the rectangle, edges included.
bool touches(const QLineF &mark, const QRectF &rect)
{
    return qMax(mark.x1(), mark.x2()) >= rect.left() && qMin(mark.x1(), mark.x2()) <= rect.right()
           && qMax(mark.y1(), mark.y2()) >= rect.top() && qMin(mark.y1(), mark.y2()) <= rect.bottom();
}

bool same(const QPointF &a, const QPointF &b) { return QLineF(a, b).length() < 1e-6; }

} // namespace

class TstSheetLayout : public QObject
{
    Q_OBJECT

    static void sheets()
    {
        QTest::addColumn<int>("filled");
        QTest::newRow("full") << 4;
        // The last sheet of a run: marks beside the empty place run their full length.
        QTest::newRow("three of four") << 3;
    }

private Q_SLOTS:
    void fitting_data()
    {
        QTest::addColumn<QSizeF>("sheet");
        QTest::addColumn<QRectF>("printable");
        QTest::addColumn<QSizeF>("noshi");
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("across");
        QTest::addColumn<int>("down");
        QTest::addColumn<QRectF>("first");
        QTest::addColumn<QRectF>("second");
        QTest::addColumn<QRectF>("last");

        const QSizeF noshi(1000, 1400);
        const auto at = [](double x, double y, const QSizeF &size = QSizeF(1000, 1400)) { return QRectF(QPointF(x, y), size); };
        // Block 2050 × 2850, centred.
        QTest::newRow("A4, four") << A4 << QRectF() << noshi << 50 << 2 << 2 << at(25, 60) << at(1075, 60) << at(1075, 1510);
        // 4.2 mm margins leave 201.6 mm across: two need 205.
        QTest::newRow("printer's margins") << A4 << QRectF(42, 42, 2016, 2886) << noshi << 50 << 1 << 2 << at(550, 60)
                                           << at(550, 1510) << at(550, 1510);
        // Row after row: the second beside the first.
        const QSizeF small(600, 900);
        QTest::newRow("nine") << A4 << QRectF() << small << 50 << 3 << 3 << at(100, 85, small) << at(750, 85, small)
                              << at(1400, 1985, small);
        // A noshi on its side is not turned to fit more.
        const QSizeF turned(1400, 1000);
        QTest::newRow("turned") << A4 << QRectF() << turned << 50 << 1 << 2 << at(350, 460, turned)
                                << at(350, 1510, turned) << at(350, 1510, turned);
        // A6 fills A4 exactly, edge to edge.
        const QSizeF a6(1050, 1485);
        QTest::newRow("no gap, exact") << A4 << QRectF() << a6 << 0 << 2 << 2 << at(0, 0, a6) << at(1050, 0, a6)
                                       << at(1050, 1485, a6);
        // A printable area from a printer's dots is a fraction of a tenth off.
        const QSizeF square(1000, 1000);
        QTest::newRow("a fraction short") << QSizeF(2020, 1020) << QRectF(10, 10, 1999.7, 1000) << square << 0 << 2 << 1
                                          << at(9.85, 10, square) << at(1009.85, 10, square) << at(1009.85, 10, square);
        QTest::newRow("a tenth short") << QSizeF(2020, 1020) << QRectF(10, 10, 1999, 1000) << square << 0 << 1 << 1
                                       << at(509.5, 10, square) << QRectF() << at(509.5, 10, square);
        QTest::newRow("too wide") << A4 << QRectF() << QSizeF(2200, 1400) << 50 << 0 << 0 << QRectF() << QRectF() << QRectF();
        QTest::newRow("too tall") << A4 << QRectF() << QSizeF(1000, 3000) << 50 << 0 << 0 << QRectF() << QRectF() << QRectF();
        QTest::newRow("no size") << A4 << QRectF() << QSizeF() << 0 << 0 << 0 << QRectF() << QRectF() << QRectF();
    }
    void fitting()
    {
        QFETCH(QSizeF, sheet);
        QFETCH(QRectF, printable);
        QFETCH(QSizeF, noshi);
        QFETCH(int, gap);
        QFETCH(int, across);
        QFETCH(int, down);
        QFETCH(QRectF, first);
        QFETCH(QRectF, second);
        QFETCH(QRectF, last);

        const SheetLayout layout(sheet, printable, noshi, gap);
        QCOMPARE(layout.sheet(), sheet);
        QCOMPARE(layout.across(), across);
        QCOMPARE(layout.down(), down);
        QCOMPARE(layout.perSheet(), across * down);
        QCOMPARE(layout.cell(0), first);
        QCOMPARE(layout.cell(1), second);
        QCOMPARE(layout.cell(layout.perSheet() - 1), last);
        QCOMPARE(layout.cell(layout.perSheet()), QRectF());
        if (layout.perSheet() == 0)
            QVERIFY(layout.cutMarks().isEmpty());
    }

    // Four noshi with room round them: each corner's two marks start a millimetre out and
    // run 3 mm, but between two noshi only to the middle of the gap, where the neighbour's
    // mark meets them, and not at all when the gap leaves no room.
    void cutMarks_data()
    {
        QTest::addColumn<int>("gap");
        QTest::addColumn<double>("between");  // a mark's length between noshi; 0: none
        QTest::newRow("wide gap") << 100 << 30.0;
        QTest::newRow("usual gap") << 50 << 15.0;
        QTest::newRow("3 mm") << 30 << 5.0;
        QTest::newRow("just room") << 22 << 1.0;
        QTest::newRow("2 mm") << 20 << 0.0;
        QTest::newRow("no gap") << 0 << 0.0;
    }
    void cutMarks()
    {
        QFETCH(int, gap);
        QFETCH(double, between);
        const SheetLayout layout(QSizeF(2400, 3200), QRectF(), QSizeF(1000, 1400), gap);
        QCOMPARE(layout.perSheet(), 4);
        const QRectF block = layout.cell(0) | layout.cell(3);

        const QList<QLineF> marks = layout.cutMarks();
        // Two at each of the 16 corners, the half between noshi only when there is room.
        QCOMPARE(marks.size(), between > 0 ? 32 : 16);
        for (const QLineF &mark : marks) {
            for (int index = 0; index < 4; ++index)
                QVERIFY2(!touches(mark, layout.cell(index).adjusted(-0.5, -0.5, 0.5, 0.5)), qPrintable(at(mark.p1())));
            QVERIFY(mark.dx() == 0 || mark.dy() == 0);
            // It continues an edge from a corner, a millimetre clear of it.
            const QPointF back = mark.p1() - (mark.p2() - mark.p1()) / mark.length() * SheetLayout::CutMarkDistance;
            bool fromCorner = false;
            for (int index = 0; index < 4; ++index) {
                const QRectF cell = layout.cell(index);
                for (const QPointF &corner : {cell.topLeft(), cell.topRight(), cell.bottomLeft(), cell.bottomRight()})
                    fromCorner = fromCorner || same(back, corner);
            }
            QVERIFY2(fromCorner, qPrintable(at(mark.p1())));
            if (block.contains(mark.p2())) {
                QCOMPARE(mark.length(), between);
                // Cut short, it meets the neighbour's mark in the middle of the gap.
                const bool meets = std::any_of(marks.cbegin(), marks.cend(), [&mark](const QLineF &other) {
                    return other != mark && same(other.p2(), mark.p2());
                });
                QVERIFY2(meets || between == SheetLayout::CutMarkLength, qPrintable(at(mark.p2())));
            } else {
                QCOMPARE(mark.length(), double(SheetLayout::CutMarkLength));
            }
        }
    }

    // Through Qt's painter, as the preview draws, one pixel a tenth.
    void paintedSheet_data() { sheets(); }
    void paintedSheet()
    {
        QFETCH(int, filled);
        const SheetLayout layout = sheetOfFour();
        for (int index = 0; index < 4; ++index)
            QCOMPARE(layout.cell(index), QRectF(Cells[index]));
        QImage image(A4.toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            PageCanvas::mapToSheet(painter, 254, QRectF(), QPoint());
            PageCanvas canvas(painter);
            layout.draw(canvas, filled, drawTestNoshi);
        }
        const QStringList faults = sheetFaults(image, filled);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

        // Each noshi's colour only inside its own place: it was handed its own number.
        QString stray;
        for (int y = 0; y < image.height() && stray.isEmpty(); ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width() && stray.isEmpty(); ++x) {
                const QRgb rgb = line[x];
                if (qRed(rgb) == qGreen(rgb) && qGreen(rgb) == qBlue(rgb))
                    continue;
                const QColor pixel = QColor::fromRgb(rgb);
                if (pixel.hsvSaturation() < 40)
                    continue;
                int owner = -1;
                for (int index = 0; index < filled; ++index)
                    if (Cells[index].contains(x, y))
                        owner = index;
                const int hue = owner < 0 ? 180 : std::abs(pixel.hsvHue() - Inks[owner].hsvHue());
                if (qMin(hue, 360 - hue) > 20)
                    stray = u"%1, %2"_s.arg(x).arg(y);
            }
        }
        QVERIFY2(stray.isEmpty(), qPrintable(u"a noshi's colour at "_s + stray));
    }

    // Into a PDF, read back by poppler at one pixel a tenth.
    void pdfSheet_data() { sheets(); }
    void pdfSheet()
    {
        QFETCH(int, filled);
        if (QStandardPaths::findExecutable(u"pdftoppm"_s).isEmpty())
            QSKIP("poppler-utils is needed to read the sheet back");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pdf = dir.filePath(u"sheet.pdf"_s);
        const SheetLayout layout = sheetOfFour();
        QString error;
        QVERIFY2(PdfPageWriter::writePages(pdf, A4, QRectF(), QPoint(), 1,
                                           [&](int, PageCanvas &canvas) { layout.draw(canvas, filled, drawTestNoshi); },
                                           &error),
                 qPrintable(error));
        QCOMPARE(QProcess::execute(u"pdftoppm"_s, {u"-r"_s, u"254"_s, u"-gray"_s, u"-singlefile"_s, pdf, dir.filePath(u"sheet"_s)}),
                 0);
        const QImage image(dir.filePath(u"sheet.pgm"_s));
        QVERIFY(!image.isNull());
        const QStringList faults = sheetFaults(image, filled);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QTEST_MAIN(TstSheetLayout)
#include "tst_sheetlayout.moc"
