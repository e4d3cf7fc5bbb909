// The items on the card: their setters, and where a layout puts them on the first run and
// after a change of paper.
#include "TestEnvironment.h"
#include "WidgetTestMain.h"

#include "app/TFrmMain.h"
#include "card/TFraSetDisp.h"
#include "card/TImageEL.h"
#include "card/TPaintBoxEL.h"
#include "platform/MessageBoxes.h"
#include "settings/AppSettings.h"

#include <QSignalSpy>
#include <memory>

using namespace Qt::StringLiterals;

class TstCardModel : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnvironment> FEnv;

private Q_SLOTS:
    void init()
    {
        FEnv = std::make_unique<TestEnvironment>();
        sharedSettings() = AppSettings();
        MessageBoxes::setResponder([](const MessageRequest &) { return QMessageBox::No; });
    }
    void cleanup() { FEnv.reset(); }

    void settersRaiseChangeOnlyOnChange()
    {
        TPaintBoxEL item(nullptr);
        int changes = 0;
        item.Change = [&changes](TPaintBoxEL *) { ++changes; };
        item.resize(20, 60);
        item.setBold(false);
        item.setAlignment(ItemAlignment::Left);
        QCOMPARE(changes, 0);
        item.setBold(true);
        item.setIta(true);
        item.setAlignment(ItemAlignment::Center);
        item.setFit(true);
        item.setTurn(true);
        QCOMPARE(changes, 5);
        // Vertical writing exchanges width and height at once, before anything is measured.
        item.setTate(true);
        QCOMPARE(changes, 6);
        QCOMPARE(item.size(), QSize(60, 20));
        item.setTate(true);
        QCOMPARE(item.size(), QSize(60, 20));
        QCOMPARE(changes, 6);
        // Written directly, without notification.
        item.Moji = u"御祝"_s;
        item.FontSize = 20;
        QCOMPARE(changes, 6);
        QCOMPARE(TPaintBoxEL(nullptr).LineColor, QColor(128, 128, 128));
    }

    void pictureItemDefaults()
    {
        TImageEL picture(nullptr);
        QVERIFY(picture.Tate());
        QVERIFY(!picture.PicFlg);
        QCOMPARE(picture.FldFontColor, QColor(Qt::black));
        QCOMPARE(picture.FontSize, 11);
        int changes = 0;
        picture.Change = [&changes](TImageEL *) { ++changes; };
        picture.resize(20, 60);
        picture.setTate(false);  // no swap for pictures
        QCOMPARE(picture.size(), QSize(20, 60));
        QCOMPARE(changes, 1);
    }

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

KAZARU_WIDGET_TEST_MAIN(TstCardModel)
#include "tst_cardmodel.moc"
