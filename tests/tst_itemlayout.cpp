// Where a layout puts the items on the card on the first run and after a change of paper.
#include "TestEnvironment.h"
#include "WidgetTestMain.h"

#include "mainwindow/TFrmMain.h"
#include "card/TFraSetDisp.h"
#include "card/TImageEL.h"
#include "card/TPaintBoxEL.h"
#include "platform/MessageBoxes.h"
#include "settings/AppSettings.h"

#include <QSignalSpy>
#include <memory>

using namespace Qt::StringLiterals;

class TstItemLayout : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnvironment> FEnv;

private Q_SLOTS:
    void init()
    {
        FEnv = std::make_unique<TestEnvironment>();
        MessageBoxes::setResponder([](const MessageRequest &) { return QMessageBox::No; });
    }
    void cleanup() { FEnv.reset(); }

    // Pictures line up along the left edge at 1, 13, 25, a third of the way down; a change of
    // paper puts the fixed items back but keeps an extra text item where the user put it.
    void layoutFirstRunAndPaperChange()
    {
        TFrmMain w({});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QWidget *card = w.FraSetDisp1->pnlCard;
        QList<TImageEL *> pictures;
        for (int n = 1; n <= 3; ++n) {
            auto *picture = new TImageEL(card);
            picture->setObjectName(u"ImageEL%1"_s.arg(n));
            picture->resize(48, 98);
            pictures.append(picture);
        }
        auto *extra = new TPaintBoxEL(card);
        extra->setObjectName(u"PaintBoxEL3"_s);
        extra->Moji = u"吉日"_s;

        w.FblnFst = true;
        w.ResetItemLayout();
        const int third = card->height() / 3;
        QCOMPARE(pictures[0]->pos(), QPoint(1, third));
        QCOMPARE(pictures[1]->pos(), QPoint(13, third));
        QCOMPARE(pictures[2]->pos(), QPoint(25, third));
        QCOMPARE(extra->pos(), QPoint(1, 1));
        QCOMPARE(extra->FontName, u"@ＭＳ 明朝"_s);
        QVERIFY(extra->Tate());
        QVERIFY(!w.FblnFst);
        QCOMPARE(w.FActObj, w.PaintBoxEL1);

        const QPoint inscription = w.PaintBoxEL1->pos();
        extra->move(300, 200);
        extra->FontSize = 20;
        w.PaintBoxEL1->move(5, 5);
        pictures[1]->move(400, 400);
        w.ApplyPaperChange();
        QCOMPARE(extra->pos(), QPoint(300, 200));
        QCOMPARE(extra->FontSize, 20);  // fonts are kept after the first run
        QCOMPARE(w.PaintBoxEL1->pos(), inscription);
        QCOMPARE(pictures[1]->pos(), QPoint(13, third));
    }
};

KAZARU_WIDGET_TEST_MAIN(TstItemLayout)
#include "tst_itemlayout.moc"
