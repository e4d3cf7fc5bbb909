// Where text items land on paper, in tenths of a millimetre, from their place on the card:
// a font whose full-width characters are 10 pixels long and whose cells are 12 thick.
#include "core/print/PrintLayout.h"
#include "FakeMetrics.h"
#include "core/render/TextItemLayout.h"

#include <QTest>

#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

PrintedTextItem names(const QStringList &lines, bool vertical, ItemAlignment alignment, QRect geometry,
                      bool italic = false)
{
    PrintedTextItem item;
    item.content.namesItem = true;
    item.content.names = lines;
    item.content.vertical = vertical;
    item.content.alignment = alignment;
    item.content.italic = italic;
    item.geometry = geometry;
    return item;
}

QList<PrintOp> layout(const PrintedTextItem &item) { return PrintLayout::textItem(item, FakeMetrics(), 96); }

} // namespace

class TstPrintLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void singleTexts()
    {
        PrintedTextItem inscription;
        inscription.content.moji = u"御祝"_s;
        inscription.geometry = QRect(96, 48, 14, 21);  // 96 px = 254 tenths
        // The column runs two tenths past the item's length plus one.
        QCOMPARE(layout(inscription), QList<PrintOp>({{PrintOp::TateL, 254, 127, 127 + 56 + 1 + 2, u"御祝"_s}}));
        inscription.content.vertical = false;
        QCOMPARE(layout(inscription), QList<PrintOp>({{PrintOp::OutLT, 254, 127, 0, u"御祝"_s}}));
        // One name: alignment is not applied; no name: nothing.
        QCOMPARE(layout(names({u"山田"_s}, true, ItemAlignment::Right, QRect(96, 48, 14, 21))),
                 QList<PrintOp>({{PrintOp::TateL, 254, 127, 127 + 56 + 1, u"山田"_s}}));
        QVERIFY(layout(names({}, true, ItemAlignment::Right, QRect(96, 48, 14, 31))).isEmpty());
    }

    // Three names: the third at the item's left edge, the first two pitches to its right,
    // drawn first name first (a PDF's text reads them in that order).
    void verticalNames()
    {
        // Pitch: 36 / 3 + (74 - 36) / 2 = 31 pixels = 82 tenths.
        const QRect item(96, 48, 74, 41);
        const QList<PrintOp> top = layout(names({u"山田"_s, u"花子"_s, u"一郎"_s}, true, ItemAlignment::Left, item));
        QCOMPARE(top, QList<PrintOp>({{PrintOp::TateL, 254 + 164, 127, 127 + 109, u"山田"_s},
                                      {PrintOp::TateL, 254 + 82, 127, 127 + 109, u"花子"_s},
                                      {PrintOp::TateL, 254, 127, 127 + 109, u"一郎"_s}}));
        const QList<PrintOp> bottom = layout(names({u"山田"_s, u"花子"_s}, true, ItemAlignment::Right, QRect(96, 48, 44, 41)));
        QCOMPARE(bottom.first().kind, PrintOp::TateR);
        QCOMPARE(bottom.first().y2, 235);  // where the card's column ends: 48 + 41 pixels
    }

    void spreadNames()
    {
        // Widest 40 px; 花子 spreads with a gap of 20 px: 10 + 20 = 30 px = 79 tenths.
        const QList<PrintOp> ops = layout(names({u"山田太郎"_s, u"花子"_s, u"茂"_s}, true, ItemAlignment::Center,
                                               QRect(96, 48, 63, 41)));
        const PrintOp one{PrintOp::TateL, 254, 127, 127 + 109, u"茂"_s};  // one character: as top-aligned
        QCOMPARE(ops.last(), one);
        const qsizetype spread = ops.size() - 3;
        QCOMPARE(ops.at(spread), (PrintOp{PrintOp::TateL, ops.at(spread).x, 127, 127 + 26, u"花"_s}));
        QCOMPARE(ops.at(spread + 1), (PrintOp{PrintOp::TateL, ops.at(spread).x, 127 + 79, 127 + 79 + 26, u"子"_s}));
    }

    // Right-aligned horizontal names end where the card ends them: a pixel inside the item's
    // right edge (96 + 40 pixels).
    void horizontalNames()
    {
        const QRect item(96, 48, 41, 44);
        const QList<PrintOp> ops = layout(names({u"山田"_s, u"花子一郎"_s}, false, ItemAlignment::Right, item));
        QCOMPARE(ops, QList<PrintOp>({{PrintOp::OutRT, 360, 127, 0, u"山田"_s},
                                      {PrintOp::OutRT, 360, 127 + 85, 0, u"花子一郎"_s}}));
    }

    // A company line at its own size: from the top of its column on the right whatever the
    // names' alignment, the names as before beside it (a column 7 px thick, a gap of 20).
    void titleLine()
    {
        const FakeMetrics title(6, 3, 7);
        PrintedTextItem item = names({u"山田商店"_s, u"山田太郎"_s}, true, ItemAlignment::Right, QRect(96, 48, 39, 41));
        item.content.titleLine = true;
        const QList<PrintOp> ops = PrintLayout::textItem(item, FakeMetrics(), 96, &title);
        QCOMPARE(ops.size(), 2);
        // 96 + 32 px = 339 tenths; 96 px = 254.
        QCOMPARE(ops.at(0), (PrintOp{PrintOp::TateL, 339, 127, 127 + 109, u"山田商店"_s, TextItemLayout::TitleScale}));
        QCOMPARE(ops.at(1), (PrintOp{PrintOp::TateR, 254, 127, 235, u"山田太郎"_s}));
        item.content.vertical = false;
        item.geometry = QRect(96, 48, 41, 39);
        QCOMPARE(PrintLayout::textItem(item, FakeMetrics(), 96, &title).constFirst(),
                 (PrintOp{PrintOp::OutLT, 254, 127, 0, u"山田商店"_s, TextItemLayout::TitleScale}));
    }

    // Every run of the names lands on paper where the card shows it, to the tenth of a
    // millimetre: its column or line, and its start (its end when aligned to the end, where
    // the page's own font measures back from it).
    void paperAgreesWithCard_data()
    {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<ItemAlignment>("alignment");
        QTest::addColumn<bool>("italic");
        for (const bool vertical : {true, false}) {
            for (const auto &[alignment, name] : {std::pair{ItemAlignment::Left, "上揃え"},
                                                  std::pair{ItemAlignment::Center, "均等揃え"},
                                                  std::pair{ItemAlignment::Right, "下揃え"}}) {
                for (const bool italic : {false, true}) {
                    QTest::addRow("%s %s%s", vertical ? "縦" : "横", name, italic ? " italic" : "")
                        << vertical << alignment << italic;
                }
            }
        }
    }
    void paperAgreesWithCard()
    {
        QFETCH(bool, vertical);
        QFETCH(ItemAlignment, alignment);
        QFETCH(bool, italic);
        const QStringList lines{u"山田太郎"_s, u"花子"_s, u"茂"_s, QString(), u"A子"_s};
        TextItemContent content;
        content.namesItem = true;
        content.names = lines;
        content.vertical = vertical;
        content.italic = italic;
        content.alignment = alignment;
        const FakeMetrics metrics;
        const QRect item = TextItemLayout::measure(content, metrics, QRect(200, 90, 10, 10), 19, QSize(2000, 2000));
        const int ppi = 96;
        const auto tenths = [](double pixels) { return pixels * 254.0 / 96; };

        // (text, across, along) in tenths: the card's runs, then what the page draws.
        using Mark = std::tuple<QString, double, double>;
        QList<Mark> card;
        for (const QList<TextDraw> &line : TextItemLayout::nameLines(content, metrics, item.size())) {
            for (const TextDraw &run : line) {
                const int length = metrics.textWidth(run.text);
                const int start = (vertical ? item.top() + run.at.y() : item.left() + run.at.x());
                const double along = tenths(alignment == ItemAlignment::Right ? start + length : start);
                const double across = vertical ? tenths(item.left() + run.at.x() - metrics.textHeight(run.text))
                                               : tenths(item.top() + run.at.y());
                card.append({run.text, across, along});
            }
        }
        // The page's font is the card's at paper scale: an italic run ends half a cell early.
        const int italicEnd = italic ? int(tenths(metrics.textHeight(u" "_s)) / 2) : 0;
        QList<Mark> page;
        for (const PrintOp &op : PrintLayout::textItem(names(lines, vertical, alignment, item, italic), metrics, ppi)) {
            switch (op.kind) {
            case PrintOp::TateL: page.append({op.text, double(op.x), double(op.y1)}); break;
            case PrintOp::TateR: page.append({op.text, double(op.x), double(op.y2 - italicEnd)}); break;
            case PrintOp::OutLT:
            case PrintOp::OutRT: page.append({op.text, double(op.y1), double(op.x)}); break;
            }
        }
        std::sort(card.begin(), card.end());
        std::sort(page.begin(), page.end());
        QCOMPARE(page.size(), card.size());
        for (qsizetype i = 0; i < card.size(); ++i) {
            const auto &[text, across, along] = card.at(i);
            const auto &[pageText, pageAcross, pageAlong] = page.at(i);
            const QString what = u"%1: card %2, %3; page %4, %5"_s.arg(text).arg(across).arg(along).arg(pageAcross).arg(pageAlong);
            QVERIFY2(pageText == text, qPrintable(what));
            QVERIFY2(qAbs(pageAcross - across) <= 1 && qAbs(pageAlong - along) <= 1, qPrintable(what));
        }
    }
};

QTEST_APPLESS_MAIN(TstPrintLayout)
#include "tst_printlayout.moc"
