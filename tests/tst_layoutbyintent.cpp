// Every noshi right by itself: a text meant to stand on the centre line stays there whatever
// it holds, and a text too long for its room is set narrower, then smaller, never off the
// paper or into the knot. Checked on the ink of rendered pages, row by row of a list.
#include "TestEnvironment.h"

#include "core/base/PrinterPage.h"
#include "core/base/Units.h"
#include "core/card/CardLayout.h"
#include "core/card/Mizuhiki.h"
#include "core/docs/DesignFile.h"
#include "core/docs/DesignLayout.h"
#include "core/docs/LayoutIntent.h"
#include "core/docs/NameList.h"
#include "core/print/PageCanvas.h"
#include "core/print/PageContent.h"
#include "core/render/TextFit.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int Ppi = 96;
constexpr int RenderDpi = 150;

PrinterPage paperOf(double widthMm, double heightMm)
{
    PrinterPage page;
    page.dpiX = page.dpiY = 600;
    page.paperWidth = page.pageWidth = int(std::lround(widthMm / 25.4 * 600));
    page.paperHeight = page.pageHeight = int(std::lround(heightMm / 25.4 * 600));
    return page;
}

double pixelsToMm(double pixels) { return pixels * 25.4 / RenderDpi; }

// The page's names alone (no band, no other text) on white paper.
QImage namesInk(const PageContent &page, const PrinterPage &paper)
{
    PageContent names = page;
    names.mizuhikiKind = 0;
    names.backToFront.removeIf([](const PageContent::Item &item) {
        return item.kind != PageContent::Item::Kind::Text || !item.text.content.namesItem;
    });
    QImage image(int(std::lround(paper.paperWidth / 600.0 * RenderDpi)),
                 int(std::lround(paper.paperHeight / 600.0 * RenderDpi)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PageCanvas::mapToSheet(painter, RenderDpi, QRectF(), QPoint());
    PageCanvas canvas(painter);
    names.draw(canvas);
    return image;
}

QRect inkBounds(const QImage &image, const QRect &within = {})
{
    const QRect area = within.isNull() ? image.rect() : within.intersected(image.rect());
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(line[x]) < 160)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// The columns of ink across an image, rightmost first: [left, right] pixel ranges.
QList<std::pair<int, int>> inkColumns(const QImage &image)
{
    QList<std::pair<int, int>> columns;
    bool inside = false;
    for (int x = image.width() - 1; x >= 0; --x) {
        const bool ink = !inkBounds(image, QRect(x, 0, 1, image.height())).isEmpty();
        if (ink && !inside)
            columns.append({x, x});
        if (ink)
            columns.last().first = x;
        inside = ink;
    }
    return columns;
}

// A shop's design: 御祝 and two names, centred as a new card centres them, saved by an
// older Kazaru (no line says they are centred) and opened again.
Design shopDesign(const PrinterPage &paper, int mizuhiki, const QStringList &names)
{
    const QSize card = CardLayout::shownCardSize(paper, Ppi);
    Design design = DesignLayout::freshDesign(card, Ppi, {DefaultFont{u"@IPAexMincho"_s, 48, 0},
                                                        DefaultFont{u"@IPAexMincho"_s, 36, 0},
                                                        DefaultFont{u"@IPAexMincho"_s, 11, 0}});
    design.mizuhikiKind = mizuhiki;
    design.inscription = u"御祝"_s;
    design.names = names;
    DesignLayout::keepCentred(design, card, Ppi);
    QStringList lines = DesignFile::designLines(design);
    lines.removeIf([](const QString &line) { return line.startsWith(u"CTRFLD"_s); });
    QString error;
    const Design opened = DesignLayout::readDesign(lines, card, Ppi, &error);
    if (!error.isEmpty())
        qWarning("%s", qPrintable(error));
    return opened;
}

} // namespace

class TstLayoutByIntent : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnvironment> m_env;

private Q_SLOTS:
    void init() { m_env = std::make_unique<TestEnvironment>(); }

    // Narrower first, down to half, then smaller, down to half the size; a thickness too
    // large for the room makes it smaller at once. The measure: 10 pixels a character at
    // 10 pt, along the run; 2 pixels a point across.
    void fitRule_data()
    {
        QTest::addColumn<int>("characters");
        QTest::addColumn<int>("along");
        QTest::addColumn<int>("across");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("fits");
        QTest::newRow("fits as it is") << 4 << 50 << 0 << 10 << 100 << true;
        QTest::newRow("no room given") << 40 << 0 << 0 << 10 << 100 << true;
        QTest::newRow("a little long: narrower") << 5 << 40 << 0 << 10 << 80 << true;
        QTest::newRow("twice as long: half") << 10 << 50 << 0 << 10 << 50 << true;
        QTest::newRow("longer still: half, then smaller") << 10 << 40 << 0 << 8 << 50 << true;
        QTest::newRow("too thick: smaller, not narrower") << 4 << 100 << 15 << 7 << 100 << true;
        QTest::newRow("beyond the limits") << 10 << 10 << 0 << 5 << 50 << false;
    }
    void fitRule()
    {
        QFETCH(int, characters);
        QFETCH(int, along);
        QFETCH(int, across);
        QFETCH(int, points);
        QFETCH(int, percent);
        QFETCH(bool, fits);
        const auto measure = [characters](int p, int c) { return QSize(2 * p, characters * p * c / 100); };
        const TextFit::Result result = TextFit::fit(10, along, across, true, measure);
        QCOMPARE(result.points, points);
        QCOMPARE(result.condensedPercent, percent);
        QCOMPARE(result.fits, fits);
        QCOMPARE(result.size, measure(points, percent));
    }

    // Each row of a list on a design whose names were centred for two: the names' ink on the
    // centre line, inside the paper's margins, clear of the knot.
    void listRowsStayCentredAndWhole_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("mizuhiki");
        QTest::addColumn<QStringList>("names");
        const QList<std::tuple<const char *, double, double, int>> papers{{"A4 landscape", 297, 210, 3},
                                                                          {"短冊のし", 60, 250, 0}};
        const QList<std::pair<const char *, QStringList>> rows{
            {"one name", {u"山田太郎"_s}},
            {"two names", {u"山田太郎"_s, u"佐藤花子"_s}},
            {"three names", {u"山田太郎"_s, u"佐藤花子"_s, u"鈴木一郎"_s}},
            {"five names", {u"山田太郎"_s, u"佐藤花子"_s, u"鈴木一郎"_s, u"高橋次郎"_s, u"田中三郎"_s}},
            {"a long name", {u"長谷川美穂子様方"_s}},
        };
        for (const auto &[paper, width, height, mizuhiki] : papers) {
            for (const auto &[row, names] : rows)
                QTest::addRow("%s, %s", paper, row) << width << height << mizuhiki << names;
        }
    }
    void listRowsStayCentredAndWhole()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(int, mizuhiki);
        QFETCH(QStringList, names);
        const PrinterPage paper = paperOf(width, height);
        const Design design = shopDesign(paper, mizuhiki, {u"山田太郎"_s, u"佐藤花子"_s});
        QVERIFY(design.item(Design::NamesName)->centred);

        NameList::Entry row;
        row.names = names;
        const PageContent page = DesignLayout::compose(NameList::applied(design, row), paper, Ppi);
        QCOMPARE(DesignLayout::unfitText(page), QString());
        const QImage image = namesInk(page, paper);
        const QRect ink = inkBounds(image);
        QVERIFY(!ink.isEmpty());
        const double centre = pixelsToMm(ink.left() + ink.width() / 2.0);
        QVERIFY2(std::abs(centre - width / 2) <= 0.5, qPrintable(u"ink centred at %1 mm"_s.arg(centre)));
        const double margin = LayoutIntent::MarginTenths / 10.0 - 0.5;
        QVERIFY2(pixelsToMm(ink.left()) >= margin && pixelsToMm(ink.right() + 1) <= width - margin
                     && pixelsToMm(ink.bottom() + 1) <= height - margin,
                 qPrintable(u"ink at %1,%2 to %3,%4 mm"_s.arg(pixelsToMm(ink.left())).arg(pixelsToMm(ink.top()))
                                .arg(pixelsToMm(ink.right() + 1)).arg(pixelsToMm(ink.bottom() + 1))));
        if (mizuhiki > 0) {
            const QSize card = CardLayout::shownCardSize(paper, Ppi);
            const QRect knot = Mizuhiki::knotBox(mizuhiki, DesignLayout::mizuhikiBand(mizuhiki, card));
            QVERIFY(pixelsToMm(ink.top()) >= Units::pixelsToTenths(knot.bottom() + 1, Ppi) / 10.0);
        }
    }

    // 連名 as custom sets it: under a company line the giver stands on the centre line, the
    // company on its right; of a couple the husband; of a group its representative.
    void customsCentreTheGiver_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("title");
        QTest::addColumn<int>("giverColumn");  // counted from the right
        QTest::addColumn<ItemAlignment>("alignment");
        for (const auto &[name, alignment] : {std::pair{"下揃え", ItemAlignment::Right},
                                              std::pair{"均等揃え", ItemAlignment::Center}}) {
            QTest::addRow("肩書, %s", name) << QStringList{u"山田商事株式会社"_s, u"山田太郎"_s} << true << 1 << alignment;
            QTest::addRow("夫婦, %s", name) << QStringList{u"山田太郎"_s, u"　　花子"_s} << false << 0 << alignment;
            QTest::addRow("外一同, %s", name) << QStringList{u"山田太郎"_s, u"外一同"_s} << false << 0 << alignment;
        }
    }
    void customsCentreTheGiver()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, title);
        QFETCH(int, giverColumn);
        QFETCH(ItemAlignment, alignment);
        const PrinterPage paper = paperOf(297, 210);
        Design design = shopDesign(paper, 3, {u"山田太郎"_s, u"佐藤花子"_s});
        design.names = names;
        design.namesAlignment = alignment;
        design.namesTitle = title;
        const QImage image = namesInk(DesignLayout::compose(design, paper, Ppi), paper);
        const QList<std::pair<int, int>> columns = inkColumns(image);
        QCOMPARE(columns.size(), 2);
        const double centre = pixelsToMm((columns.at(giverColumn).first + columns.at(giverColumn).second + 1) / 2.0);
        QVERIFY2(std::abs(centre - 297 / 2.0) <= 0.5, qPrintable(u"the giver's ink centred at %1 mm"_s.arg(centre)));
        if (names.last() == u"外一同"_s) {
            // Written smaller beside the representative.
            const auto thickness = [&](int k) { return columns.at(k).second - columns.at(k).first + 1; };
            QVERIFY2(thickness(1) < 0.92 * thickness(0),
                     qPrintable(u"外一同 %1 pixels across, the name %2"_s.arg(thickness(1)).arg(thickness(0))));
        }
    }

    // 整える (and choosing an occasion): the inscription fills most of its room above the knot
    // at its own shape, the names clearly smaller below it, both centred, nothing squeezed.
    void tidyLaysOutAsAShopWould_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("mizuhiki");
        QTest::addColumn<QString>("inscription");
        for (const auto &[paper, width, height, mizuhiki] :
             QList<std::tuple<const char *, double, double, int>>{{"A4 landscape", 297, 210, 4}, {"短冊のし", 60, 250, 0}}) {
            for (const char *words : {"寿", "御祝", "御結婚御祝", "御出産御祝", "御入学御祝", "御新築御祝", "御玉串料"})
                QTest::addRow("%s, %s", paper, words) << width << height << mizuhiki << QString::fromUtf8(words);
        }
    }
    void tidyLaysOutAsAShopWould()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(int, mizuhiki);
        QFETCH(QString, inscription);
        const PrinterPage paper = paperOf(width, height);
        const QSize card = CardLayout::shownCardSize(paper, Ppi);
        Design design = shopDesign(paper, mizuhiki, {u"山田太郎"_s, u"佐藤花子"_s});
        design.inscription = inscription;
        DesignLayout::tidy(design, card, Ppi);

        const PageContent page = DesignLayout::compose(design, paper, Ppi);
        QCOMPARE(DesignLayout::unfitText(page), QString());
        const PageContent::Item *written = nullptr;
        const PageContent::Item *names = nullptr;
        for (const PageContent::Item &item : page.backToFront)
            (item.text.content.namesItem ? names : written) = &item;
        // Set at the size chosen, not narrowed or made smaller to fit.
        QCOMPARE(written->measuredFont.condensed, 1.0);
        QCOMPARE(written->fontSize, design.item(Design::InscriptionName)->fontSize);
        QVERIFY2(names->fontSize <= 0.6 * written->fontSize + 1,
                 qPrintable(u"names %1 pt, inscription %2 pt"_s.arg(names->fontSize).arg(written->fontSize)));

        const QRect room = LayoutIntent::room(design, Design::InscriptionName, card, Ppi);
        const QRect placed = written->text.geometry;
        QVERIFY(room.contains(placed));
        QVERIFY(LayoutIntent::isCentred(placed, card));
        if (inscription.size() >= 3)
            QVERIFY2(placed.height() >= room.height() / 2,
                     qPrintable(u"%1 of %2 pixels"_s.arg(placed.height()).arg(room.height())));
        QVERIFY(LayoutIntent::room(design, Design::NamesName, card, Ppi).contains(names->text.geometry));
        QVERIFY(LayoutIntent::isCentred(names->text.geometry, card));
    }

    // A name far too long for the paper fails, however small it could be made.
    void hopelessTextIsReported()
    {
        const PrinterPage paper = paperOf(60, 250);
        NameList::Entry row;
        row.names = {QString(40, QChar(0x5C71))};
        const PageContent page =
            DesignLayout::compose(NameList::applied(shopDesign(paper, 0, {u"山田"_s}), row), paper, Ppi);
        QCOMPARE(DesignLayout::unfitText(page), row.names.first());
    }

    // Names set flush with the item's end in italics keep every glyph whole: the longest
    // name's ink is as long as when set from the top.
    void italicEndAlignedNamesAreWhole()
    {
        const PrinterPage paper = paperOf(297, 210);
        Design design = shopDesign(paper, 0, {u"長谷川美穂子"_s, u"山田"_s});
        design.item(Design::NamesName)->italic = true;
        auto longestInk = [&](ItemAlignment alignment) {
            design.namesAlignment = alignment;
            const QImage image = namesInk(DesignLayout::compose(design, paper, Ppi), paper);
            const QRect all = inkBounds(image);
            // The first name is the rightmost column: the right half of the ink.
            return inkBounds(image, QRect(all.center().x() + 1, 0, all.right() - all.center().x(), image.height()));
        };
        const QRect fromTop = longestInk(ItemAlignment::Left);
        const QRect fromEnd = longestInk(ItemAlignment::Right);
        QVERIFY2(fromEnd.height() >= fromTop.height() - 1,
                 qPrintable(u"%1 pixels of ink against %2"_s.arg(fromEnd.height()).arg(fromTop.height())));
    }

    // In the window's edits: typing keeps a centred item centred, a drag off the line ends it,
    // 中央 (a move onto the line) starts it again, and the file keeps it.
    void intentFollowsEdits()
    {
        const PrinterPage paper = paperOf(297, 210);
        const QSize card = CardLayout::shownCardSize(paper, Ppi);
        const Design start = shopDesign(paper, 3, {u"山田太郎"_s});
        const auto namesGeometry = [&](const Design &design) {
            return DesignLayout::textItem(design, *design.item(Design::NamesName), card, Ppi).text.geometry;
        };

        Design typed = start;
        typed.names = {u"山田太郎"_s, u"佐藤花子"_s, u"鈴木一郎"_s};
        DesignLayout::measureAfresh(start, typed, card, Ppi);
        QVERIFY(namesGeometry(typed).width() > namesGeometry(start).width());
        QVERIFY(LayoutIntent::isCentred(namesGeometry(typed), card));
        QCOMPARE(typed.item(Design::NamesName)->position.x(), namesGeometry(typed).left());

        Design dragged = typed;
        dragged.item(Design::NamesName)->position += QPoint(40, 0);
        DesignLayout::measureAfresh(typed, dragged, card, Ppi);
        QVERIFY(!dragged.item(Design::NamesName)->centred);
        Design shorter = dragged;
        shorter.names = {u"山田太郎"_s};
        DesignLayout::measureAfresh(dragged, shorter, card, Ppi);
        QVERIFY(!LayoutIntent::isCentred(namesGeometry(shorter), card));

        Design centred = shorter;
        centred.item(Design::NamesName)->position.setX(LayoutIntent::centredLeft(namesGeometry(shorter).width(), card));
        DesignLayout::measureAfresh(shorter, centred, card, Ppi);
        QVERIFY(centred.item(Design::NamesName)->centred);

        // Kept by the file, in a line of its own, and not guessed for what is off the line.
        QString error;
        const QStringList lines = DesignFile::designLines(centred);
        QVERIFY(lines.contains(u"CTRFLDPaintBoxEL2"_s));
        QVERIFY(DesignFile::readDesign(lines, Design(), &error).item(Design::NamesName)->centred);
        QVERIFY(!DesignLayout::readDesign(DesignFile::designLines(shorter), card, Ppi, &error)
                     .item(Design::NamesName)
                     ->centred);
    }
};

QTEST_MAIN(TstLayoutByIntent)
#include "tst_layoutbyintent.moc"
