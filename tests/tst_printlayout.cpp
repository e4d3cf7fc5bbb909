// Where text items land on paper, in tenths of a millimetre, from their place on the card:
// a font whose full-width characters are 10 pixels long and whose cells are 12 thick.
#include "print/PrintLayout.h"
#include "FakeMetrics.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

PrintedTextItem names(const QStringList &lines, bool vertical, ItemAlignment alignment, QRect geometry,
                      bool italic = false)
{
    PrintedTextItem item;
    item.namesItem = true;
    item.names = lines;
    item.vertical = vertical;
    item.alignment = alignment;
    item.geometry = geometry;
    item.italic = italic;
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
        inscription.text = u"御祝"_s;
        inscription.geometry = QRect(96, 48, 14, 21);  // 96 px = 254 tenths
        // The column runs two tenths past the item's length plus one.
        QCOMPARE(layout(inscription), QList<PrintOp>({{PrintOp::TateL, 254, 127, 127 + 56 + 1 + 2, u"御祝"_s}}));
        inscription.vertical = false;
        QCOMPARE(layout(inscription), QList<PrintOp>({{PrintOp::OutLT, 254, 127, 0, u"御祝"_s}}));
        // One name: alignment is not applied; no name: nothing.
        QCOMPARE(layout(names({u"山田"_s}, true, ItemAlignment::Right, QRect(96, 48, 14, 21))),
                 QList<PrintOp>({{PrintOp::TateL, 254, 127, 127 + 56 + 1, u"山田"_s}}));
        QVERIFY(layout(names({}, true, ItemAlignment::Right, QRect(96, 48, 14, 31))).isEmpty());
    }

    // Three names: the third at the item's left edge, the first two pitches to its right.
    void verticalNames()
    {
        // Pitch: 36 / 3 + (74 - 36) / 2 = 31 pixels = 82 tenths.
        const QRect item(96, 48, 74, 41);
        const QList<PrintOp> top = layout(names({u"山田"_s, u"花子"_s, u"一郎"_s}, true, ItemAlignment::Left, item));
        QCOMPARE(top, QList<PrintOp>({{PrintOp::TateL, 254, 127, 127 + 109, u"一郎"_s},
                                      {PrintOp::TateL, 254 + 82, 127, 127 + 109, u"花子"_s},
                                      {PrintOp::TateL, 254 + 164, 127, 127 + 109, u"山田"_s}}));
        const QList<PrintOp> bottom = layout(names({u"山田"_s, u"花子"_s}, true, ItemAlignment::Right, QRect(96, 48, 44, 41)));
        QCOMPARE(bottom.first().kind, PrintOp::TateR);
        QCOMPARE(bottom.first().y2, 127 + 109);
    }

    void spreadNames()
    {
        // Widest 40 px; 花子 spreads with a gap of 20 px: 10 + 20 = 30 px = 79 tenths.
        const QList<PrintOp> ops = layout(names({u"山田太郎"_s, u"花子"_s, u"茂"_s}, true, ItemAlignment::Center,
                                               QRect(96, 48, 63, 41)));
        const PrintOp one{PrintOp::TateL, 254, 127, 127 + 109, u"茂"_s};  // one character: as top-aligned
        QCOMPARE(ops.first(), one);
        QCOMPARE(ops.at(1), (PrintOp{PrintOp::TateL, ops.at(1).x, 127, 127 + 26, u"花"_s}));
        QCOMPARE(ops.at(2), (PrintOp{PrintOp::TateL, ops.at(1).x, 127 + 79, 127 + 79 + 26, u"子"_s}));
    }

    // Right-aligned horizontal names end at the item's right edge.
    void horizontalNames()
    {
        const QRect item(96, 48, 41, 44);
        const QList<PrintOp> ops = layout(names({u"山田"_s, u"花子一郎"_s}, false, ItemAlignment::Right, item));
        QCOMPARE(ops, QList<PrintOp>({{PrintOp::OutRT, 362, 127, 0, u"山田"_s},
                                      {PrintOp::OutRT, 362, 127 + 85, 0, u"花子一郎"_s}}));
    }
};

QTEST_APPLESS_MAIN(TstPrintLayout)
#include "tst_printlayout.moc"
