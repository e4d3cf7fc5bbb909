// Sizing and drawing positions of text items, with a font whose measures are known:
// full-width characters 10 pixels long, half-width ones 5, every cell 12 pixels thick.
#include "core/render/TextItemLayout.h"
#include "FakeMetrics.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QSize Card(1123, 794);
constexpr int Spacing = 19;  // 5 mm at 96 pixels per inch

TextItemContent names(const QStringList &lines, bool vertical = true, ItemAlignment alignment = ItemAlignment::Left,
                      bool italic = false)
{
    TextItemContent content;
    content.namesItem = true;
    content.names = lines;
    content.vertical = vertical;
    content.alignment = alignment;
    content.italic = italic;
    return content;
}

TextItemContent text(const QString &moji, bool vertical = true, bool italic = false)
{
    TextItemContent content;
    content.moji = moji;
    content.vertical = vertical;
    content.italic = italic;
    return content;
}

// The runs of all name lines, first line first, as the page draws them.
QList<TextDraw> runs(const TextItemContent &content, const TextItemMetrics &metrics, const QSize &item,
                     const TextItemMetrics *title = nullptr)
{
    QList<TextDraw> out;
    for (const QList<TextDraw> &line : TextItemLayout::nameLines(content, metrics, item, title))
        out.append(line);
    return out;
}

} // namespace

Q_DECLARE_METATYPE(TextItemContent)

class TstTextItemLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void measure_data()
    {
        QTest::addColumn<TextItemContent>("content");
        QTest::addColumn<QRect>("before");
        QTest::addColumn<QRect>("after");
        const QRect at(100, 50, 14, 31);
        QTest::newRow("empty inscription: three full-width spaces") << text(QString()) << at << QRect(100, 50, 14, 31);
        QTest::newRow("vertical 御祝") << text(u"御祝"_s) << at << QRect(100, 50, 14, 21);
        QTest::newRow("horizontal 御祝") << text(u"御祝"_s, false) << at << QRect(100, 50, 21, 14);
        QTest::newRow("italic keeps half a cell for its slant") << text(u"御祝"_s, true, true) << at
                                                              << QRect(100, 50, 14, 27);
        QTest::newRow("names: no line") << names({}) << at << QRect(100, 50, 14, 31);
        QTest::newRow("names: one empty line") << names({QString()}) << at << QRect(100, 50, 14, 11);
        QTest::newRow("names: one line") << names({u"山田太郎"_s}) << at << QRect(100, 50, 14, 41);
        QTest::newRow("two names grow to the left") << names({u"山田太郎"_s, u"花子"_s}) << at
                                                    << QRect(70, 50, 44, 41);
        QTest::newRow("growing stops at the card's left edge") << names({u"山田"_s, u"花子"_s, u"一郎"_s}) << QRect(10, 50, 14, 31)
                                                               << QRect(0, 50, 75, 21);
        QTest::newRow("horizontal names grow downwards") << names({u"山田太郎"_s, u"花子"_s}, false) << at
                                                         << QRect(100, 50, 41, 44);
        QTest::newRow("all names empty") << names({QString(), QString()}) << at << QRect(70, 50, 44, 31);
        QTest::newRow("italic names") << names({u"山田"_s, u"花子"_s}, true, ItemAlignment::Right, true) << at
                                      << QRect(70, 50, 44, 27);
        QTest::newRow("taller than the card keeps its top on it") << text(QString(90, QChar(0x5FA1))) << at
                                                                   << QRect(100, 0, 14, 901);
        QTest::newRow("above the card comes back to its top") << text(u"御祝"_s) << QRect(100, -474, 14, 901)
                                                              << QRect(100, 0, 14, 21);
        QTest::newRow("bottom kept on the card") << text(u"御祝"_s) << QRect(100, 790, 14, 31)
                                                 << QRect(100, 794 - 21, 14, 21);
        QTest::newRow("left edge beyond the card") << text(u"御祝"_s) << QRect(1130, 50, 14, 31)
                                                   << QRect(1123 - 14, 50, 14, 21);
        QTest::newRow("partly off on the right stays") << text(u"御祝"_s) << QRect(1120, 50, 14, 31)
                                                       << QRect(1120, 50, 14, 21);
    }
    void measure()
    {
        QFETCH(TextItemContent, content);
        QFETCH(QRect, before);
        QFETCH(QRect, after);
        QCOMPARE(TextItemLayout::measure(content, FakeMetrics(), before, Spacing, Card), after);
    }

    // Two names in an item 44 wide: pitch 12 + (44 - 24) = 32; the first name on the right.
    void verticalNames()
    {
        const QStringList lines{u"山田太郎"_s, u"花子"_s};
        const QSize item(44, 41);
        QCOMPARE(runs(names(lines, true, ItemAlignment::Left), FakeMetrics(), item),
                 QList<TextDraw>({{u"山田太郎"_s, {44, 0}}, {u"花子"_s, {12, 0}}}));
        QCOMPARE(runs(names(lines, true, ItemAlignment::Right), FakeMetrics(), item),
                 QList<TextDraw>({{u"山田太郎"_s, {44, 1}}, {u"花子"_s, {12, 21}}}));
        // Italic keeps half a cell free at the end.
        QCOMPARE(runs(names(lines, true, ItemAlignment::Right, true), FakeMetrics(), item),
                 QList<TextDraw>({{u"山田太郎"_s, {44, -5}}, {u"花子"_s, {12, 15}}}));
        // Spread over 40: 花子 gets a gap of 20.
        QCOMPARE(runs(names(lines, true, ItemAlignment::Center), FakeMetrics(), item),
                 QList<TextDraw>({{u"山"_s, {44, 0}}, {u"田"_s, {44, 10}}, {u"太"_s, {44, 20}}, {u"郎"_s, {44, 30}},
                                  {u"花"_s, {12, 0}}, {u"子"_s, {12, 30}}}));
    }

    void horizontalNames()
    {
        const QStringList lines{u"山田"_s, u"花子一郎"_s};
        const QSize item(41, 44);
        QCOMPARE(runs(names(lines, false, ItemAlignment::Left), FakeMetrics(), item),
                 QList<TextDraw>({{u"山田"_s, {0, 0}}, {u"花子一郎"_s, {0, 32}}}));
        // One pixel short of the vertical case's end.
        QCOMPARE(runs(names(lines, false, ItemAlignment::Right), FakeMetrics(), item),
                 QList<TextDraw>({{u"山田"_s, {20, 0}}, {u"花子一郎"_s, {0, 32}}}));
    }

    void spreadEdgeCases()
    {
        // One character stays at the start; a long line in a short item overlaps.
        QCOMPARE(runs(names({u"山"_s, u"花子一郎"_s}, true, ItemAlignment::Center), FakeMetrics(), QSize(44, 21)),
                 QList<TextDraw>({{u"山"_s, {44, 0}}, {u"花"_s, {12, 0}}, {u"子"_s, {12, 4}}, {u"一"_s, {12, 8}},
                                  {u"郎"_s, {12, 12}}}));
        // A character outside the basic plane is one character, never half of one.
        const QString yoshida = u"\U00020BB7田"_s;
        const QList<TextDraw> drawn = runs(names({yoshida, u"花子"_s}, true, ItemAlignment::Center), FakeMetrics(),
                                           QSize(44, 41));
        QCOMPARE(drawn.at(0), (TextDraw{u"\U00020BB7"_s, {44, 0}}));
        QCOMPARE(drawn.at(1), (TextDraw{u"田"_s, {44, 30}}));
    }

    // A company or title line, measured at its own smaller size (6 long, 7 thick), stands
    // from the start of the first line whatever the alignment; the gap between the lines is
    // the spacing as before.
    void titleLine()
    {
        const FakeMetrics title(6, 3, 7);
        TextItemContent content = names({u"山田商店"_s, u"山田太郎"_s}, true, ItemAlignment::Right);
        content.titleLine = true;
        // Across: 7 + 19 + 12 + 1; along: the name's 40 + 1.
        QCOMPARE(TextItemLayout::measure(content, FakeMetrics(), QRect(100, 50, 14, 41), Spacing, Card, &title),
                 QRect(75, 50, 39, 41));
        const QSize vertical(39, 41);
        QCOMPARE(TextItemLayout::nameLines(content, FakeMetrics(), vertical, &title),
                 (QList<QList<TextDraw>>{{{u"山田商店"_s, {39, 0}}}, {{u"山田太郎"_s, {12, 1}}}}));
        content.alignment = ItemAlignment::Center;
        QCOMPARE(runs(content, FakeMetrics(), vertical, &title),
                 QList<TextDraw>({{u"山田商店"_s, {39, 0}}, {u"山"_s, {12, 0}}, {u"田"_s, {12, 10}}, {u"太"_s, {12, 20}},
                                  {u"郎"_s, {12, 30}}}));
        // Longer than the name: the item is as long as the title.
        content.names = QStringList{u"株式会社山田商店"_s, u"山田"_s};
        QCOMPARE(TextItemLayout::measure(content, FakeMetrics(), QRect(100, 50, 14, 41), Spacing, Card, &title).height(),
                 48 + 1);

        content.names = QStringList{u"山田商店"_s, u"山田太郎"_s};
        content.vertical = false;
        content.alignment = ItemAlignment::Left;
        QCOMPARE(TextItemLayout::measure(content, FakeMetrics(), QRect(100, 50, 14, 41), Spacing, Card, &title),
                 QRect(100, 50, 41, 39));
        QCOMPARE(TextItemLayout::nameLines(content, FakeMetrics(), QSize(41, 39), &title),
                 (QList<QList<TextDraw>>{{{u"山田商店"_s, {0, 0}}}, {{u"山田太郎"_s, {0, 27}}}}));
    }

    // An empty name keeps its column: three names, the middle one empty.
    void emptyNameKeepsItsPlace()
    {
        const QList<TextDraw> drawn = runs(names({u"山田"_s, QString(), u"花子"_s}), FakeMetrics(), QSize(75, 21));
        QCOMPARE(drawn, QList<TextDraw>({{u"山田"_s, {74, 0}}, {QString(), {43, 0}}, {u"花子"_s, {12, 0}}}));
    }

    void memoLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("one") << u"山田"_s << QStringList{u"山田"_s};
        QTest::newRow("final break") << u"山田\n"_s << QStringList{u"山田"_s};
        QTest::newRow("empty second") << u"山田\n\n"_s << QStringList{u"山田"_s, QString()};
        QTest::newRow("crlf") << u"山田\r\n花子"_s << QStringList{u"山田"_s, u"花子"_s};
        QTest::newRow("only a break") << u"\n"_s << QStringList{QString()};
        QTest::newRow("two empty lines") << u"\n\n"_s << QStringList{QString(), QString()};
    }
    void memoLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(TextItemLayout::memoLines(text), lines);
        // A design's names put into the field read back the same, trailing empty ones too.
        QCOMPARE(TextItemLayout::memoLines(TextItemLayout::memoText(lines)), lines);
    }
};

QTEST_APPLESS_MAIN(TstTextItemLayout)
#include "tst_textitemlayout.moc"
