// Editing the card with the mouse, the keys and the property panel, on the real window.
#include "WindowFixture.h"
#include "WidgetTestMain.h"

#include "mainwindow/TFrmMain.h"
#include "card/TFraSetDisp.h"
#include "card/TImageEL.h"
#include "card/TPaintBoxEL.h"
#include "platform/MessageBoxes.h"
#include "platform/TColorComboBox.h"
#include "platform/TFontNameComboBox.h"
#include "platform/TNumberEdit.h"
#include "settings/AppSettings.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

void send(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
          Qt::KeyboardModifiers modifiers = {})
{
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, modifiers);
    QApplication::sendEvent(target, &event);
}
void press(QWidget *w, QPoint at, Qt::MouseButton b = Qt::LeftButton) { send(w, QEvent::MouseButtonPress, at, b, b); }
void moveHeld(QWidget *w, QPoint at) { send(w, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
void hover(QWidget *w, QPoint at) { send(w, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
void release(QWidget *w, QPoint at) { send(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }

Qt::CursorShape screenCursor()
{
    return QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor;
}

} // namespace

class TstEditing : public QObject
{
    Q_OBJECT
    WindowFixture F;
    TFrmMain *w = nullptr;

    TImageEL *addPicture(int number, QRect bounds)
    {
        auto *picture = new TImageEL(w->FraSetDisp1->pnlCard);
        picture->setObjectName(u"ImageEL%1"_s.arg(number));
        w->attachPictureItemHandlers(picture);
        picture->setGeometry(bounds);
        picture->show();
        w->FstrlBring.prepend(picture->objectName());
        return picture;
    }

private Q_SLOTS:
    void init()
    {
        F.start();
        w = F.window.get();
    }
    void cleanup() { F.stop(); }

    // A click selects; the panel shows what belongs to that kind of item.
    void selectionFillsThePanel()
    {
        QTest::mouseClick(w->PaintBoxEL2, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(w->FActObj, w->PaintBoxEL2);
        QCOMPARE(w->lblFldName->text(), u"名前"_s);
        QVERIFY(w->memNagaki->isVisibleTo(w) && w->grpSoroe->isVisibleTo(w));
        QVERIFY(!w->cmbOmote->isVisibleTo(w) && !w->cmbMoji->isVisibleTo(w));
        QVERIFY(w->rbSoroe3->isChecked());  // 下揃え
        QCOMPARE(w->PaintBoxEL2->LineColor, QColor(0, 0, 255));
        QCOMPARE(w->PaintBoxEL1->LineColor, QColor(128, 128, 128));
        QCOMPARE(QApplication::focusWidget(), w->edtDummy);

        w->actAddFldExecute();
        QCOMPARE(w->lblFldName->text(), u"追加項目3"_s);
        QVERIFY(w->cmbMoji->isVisibleTo(w) && !w->memNagaki->isVisibleTo(w));

        QTest::mouseClick(w->PaintBoxEL1, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(w->lblFldName->text(), u"表書き"_s);
        QVERIFY(w->cmbOmote->isVisibleTo(w) && w->grpOmoteSyu->isVisibleTo(w));
    }

    // Every edit shows at once; filling the panel by the program applies nothing.
    void editsApplyAtOnce()
    {
        QTest::mouseClick(w->PaintBoxEL2, Qt::LeftButton, {}, QPoint(3, 3));
        const QRect before = w->PaintBoxEL2->geometry();
        w->memNagaki->setPlainText(u"山田太郎"_s);
        QVERIFY(w->PaintBoxEL2->height() > before.height());
        w->memNagaki->appendPlainText(u"花子"_s);
        QVERIFY(w->PaintBoxEL2->width() > before.width());
        QCOMPARE(w->PaintBoxEL2->geometry().right(), before.right());  // grows to the left
        w->nedtGSpace->setValue(10);
        const int wider = w->PaintBoxEL2->width();
        w->nedtGSpace->setValue(5);
        QCOMPARE(wider - w->PaintBoxEL2->width(), w->TenthsToPixels(100) - w->TenthsToPixels(50));
        w->ccmbFontColor->setCurrentIndex(2);  // 赤
        QCOMPARE(w->PaintBoxEL2->FontColor, QColor(Qt::red));
        w->ssbBold->click();
        QVERIFY(w->PaintBoxEL2->Bold());

        // The guard: while the program fills the panel, nothing reaches the item.
        w->FblnCancel = true;
        w->cmbFontSize->setCurrentText(u"72"_s);
        w->FblnCancel = false;
        QCOMPARE(w->PaintBoxEL2->FontSize, 11);
        // Selecting another item fills the panel without changing either item.
        QTest::mouseClick(w->PaintBoxEL1, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(w->PaintBoxEL1->FontSize, 11);
        QCOMPARE(w->PaintBoxEL1->FontColor, QColor(Qt::black));
        QCOMPARE(w->ccmbFontColor->currentText(), u"黒"_s);
    }

    // 縦 goes with the "@" variant of the font, and back; a family without one stays.
    void verticalFontRule()
    {
        QCOMPARE(w->fcmbFldFont->currentText(), u"@ＭＳ 明朝"_s);
        w->ssbTate->click();
        QCOMPARE(w->PaintBoxEL1->FontName, u"ＭＳ 明朝"_s);
        QVERIFY(!w->PaintBoxEL1->Tate());
        QVERIFY(w->PaintBoxEL1->width() > w->PaintBoxEL1->height());
        w->ssbTate->click();
        QCOMPARE(w->PaintBoxEL1->FontName, u"@ＭＳ 明朝"_s);
        QVERIFY(w->PaintBoxEL1->height() > w->PaintBoxEL1->width());

        w->ssbTate->click();
        const int latin = w->fcmbFldFont->findText(u"DejaVu Sans"_s);
        if (latin < 0)
            QSKIP("DejaVu Sans is not installed");
        w->fcmbFldFont->setCurrentIndex(latin);
        w->ssbTate->click();  // there is no "@DejaVu Sans"
        QCOMPARE(w->PaintBoxEL1->FontName, u"DejaVu Sans"_s);
        QVERIFY(w->PaintBoxEL1->Tate());
    }

    // Seventeen extra items, then the message; a freed number is used again, once.
    void addAndDeleteNumbering()
    {
        for (int n = 3; n <= 19; ++n)
            w->actAddFldExecute();
        QCOMPARE(w->textItems().size(), 19);
        QCOMPARE(w->FstrlBring.first(), u"PaintBoxEL19"_s);
        w->actAddFldExecute();
        QCOMPARE(F.asked, QStringList({u"これ以上追加できません。"_s}));

        auto *five = w->FraSetDisp1->pnlCard->findChild<TPaintBoxEL *>(u"PaintBoxEL5"_s);
        QTest::mouseClick(five, Qt::LeftButton, {}, QPoint(3, 3));
        w->actDelFldExecute();
        QCOMPARE(w->FActObj, w->PaintBoxEL1);
        QCOMPARE(w->lblFldName->text(), u"表書き"_s);
        QVERIFY(!w->FstrlBring.contains(u"PaintBoxEL5"_s));
        w->actAddFldExecute();
        QCOMPARE(w->FActObj->objectName(), u"PaintBoxEL5"_s);
        QCOMPARE(w->FstrlBring.count(u"PaintBoxEL5"_s), 1);
    }

    void deleteOnlyExtraItems()
    {
        press(w->PaintBoxEL1, QPoint(3, 3), Qt::RightButton);
        QVERIFY(!w->mnuDelFld->isEnabled());
        w->pmnuFld->hide();
        w->actAddFldExecute();
        press(static_cast<QWidget *>(w->FActObj), QPoint(3, 3), Qt::RightButton);
        QVERIFY(w->mnuDelFld->isEnabled());
        w->pmnuFld->hide();
    }

    // A text item is held on the card; the bottom rule comes after the top rule.
    void dragHeldOnCard()
    {
        TPaintBoxEL *item = w->PaintBoxEL1;
        const QSize card = w->FraSetDisp1->cardSize();
        press(item, QPoint(5, 5));
        QCOMPARE(screenCursor(), Qt::DragMoveCursor);
        moveHeld(item, QPoint(5 + 5000, 5));
        QCOMPARE(item->x() + item->width(), card.width());
        moveHeld(item, QPoint(5 - 5000, 5 - 5000));
        QCOMPARE(item->pos(), QPoint(0, 0));
        release(item, QPoint(5, 5));
        QVERIFY(!w->isDrag);
        QVERIFY(!QGuiApplication::overrideCursor());

        // Taller than the card: its top goes negative.
        w->cmbOmote->setEditText(QString(60, QChar(0x5FA1)));
        QVERIFY(item->height() > card.height());
        press(item, QPoint(5, 5));
        moveHeld(item, QPoint(5, 25));
        QCOMPARE(item->y(), card.height() - item->height());
        release(item, QPoint(5, 5));
    }

    // Picture items: edge zones resize, the rest moves; 15 pixels at least; released off the
    // card it comes back to the corner with a message.
    void pictureMouse()
    {
        TImageEL *picture = addPicture(1, QRect(200, 200, 100, 100));
        hover(picture, QPoint(50, 2));
        QCOMPARE(screenCursor(), Qt::SizeVerCursor);
        hover(picture, QPoint(98, 98));
        QCOMPARE(screenCursor(), Qt::SizeFDiagCursor);

        press(picture, QPoint(4, 50));
        QCOMPARE(w->isHRsz, 1);
        QCOMPARE(w->lblFldName->text(), u"追加画像1"_s);
        QVERIFY(!w->pnlFld->isEnabled());
        moveHeld(picture, QPoint(14, 50));
        QCOMPARE(picture->geometry(), QRect(210, 200, 90, 100));
        release(picture, QPoint(14, 50));

        press(picture, QPoint(96, 50));
        QCOMPARE(w->isHRsz, 2);
        moveHeld(picture, QPoint(10, 50));  // would leave 4 pixels
        QCOMPARE(picture->width(), 90);
        moveHeld(picture, QPoint(21, 50));  // 15 pixels
        QCOMPARE(picture->width(), 15);
        release(picture, QPoint(21, 50));

        press(picture, QPoint(5, 50));
        QVERIFY(w->isDrag);
        moveHeld(picture, QPoint(5 - 224, 50));  // one pixel still on the card
        release(picture, QPoint(5, 50));
        QCOMPARE(picture->x(), -14);
        QVERIFY(F.asked.isEmpty());
        press(picture, QPoint(5, 50));
        moveHeld(picture, QPoint(5 - 10, 50));
        release(picture, QPoint(5, 50));
        QCOMPARE(F.asked, QStringList({u"設定可能枠から外に出ています。\r\n枠内に戻します。"_s}));
        QCOMPARE(picture->pos(), QPoint(0, 0));
    }

    void arrowKeys()
    {
        TPaintBoxEL *item = w->PaintBoxEL1;
        const QPoint start = item->pos();
        QTest::keyClick(w->edtDummy, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(item->pos(), start + QPoint(5, 0));
        QTest::keyClick(w->edtDummy, Qt::Key_Up);
        QCOMPARE(item->pos(), start + QPoint(5, -1));
        // Three pixels from the right edge, Ctrl+Right does not move it at all.
        const int card = w->FraSetDisp1->cardSize().width();
        item->move(card - item->width() - 3, 100);
        QTest::keyClick(w->edtDummy, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(item->x(), card - item->width() - 3);
        // In the size list the arrows choose a size instead; in the spacing box they do both.
        w->cmbFontSize->setFocus();
        QTest::keyClick(w->cmbFontSize, Qt::Key_Left);
        QCOMPARE(item->x(), card - item->width() - 3);
        w->nedtGSpace->setFocus();
        QTest::keyClick(w->nedtGSpace, Qt::Key_Left);
        QCOMPARE(item->x(), card - item->width() - 4);
    }

    void centreAndBringToFront()
    {
        w->ssbFldCenter->click();
        QCOMPARE(w->PaintBoxEL1->x(), w->FraSetDisp1->pnlCard->width() / 2 - w->PaintBoxEL1->width() / 2);
        for (int i = 0; i < 3; ++i)
            w->actAddFldExecute();
        // The name item is now at the back of five.
        QCOMPARE(w->FstrlBring.last(), u"PaintBoxEL2"_s);
        QTest::mouseClick(w->PaintBoxEL2, Qt::LeftButton, {}, QPoint(3, 3));
        w->actSetBringExecute();
        QCOMPARE(w->FstrlBring, QStringList({u"PaintBoxEL2"_s, u"PaintBoxEL5"_s, u"PaintBoxEL4"_s,
                                             u"PaintBoxEL3"_s, u"PaintBoxEL1"_s}));
        QCOMPARE(w->FraSetDisp1->pnlCard->children().last(), w->PaintBoxEL2);
    }

    void gridAndCentreLines()
    {
        const QSize card = w->FraSetDisp1->cardSize();
        // What the card shows: the lines are drawn where they are seen, not kept as a picture.
        auto pixel = [&](int x, int y) { return w->FraSetDisp1->pnlCard->grab().toImage().pixelColor(x, y); };
        QCOMPARE(pixel(card.width() / 2 + 26, 10), QColor(Qt::white));
        w->ssbGridLine->click();
        QCOMPARE(pixel(card.width() / 2 + 26, 10), QColor(255, 177, 177));
        w->ssbCenterLine->click();
        QCOMPARE(pixel(card.width() / 2, 10), QColor(255, 107, 107));
        w->ssbGridLine->click();
        w->ssbCenterLine->click();
        QCOMPARE(pixel(card.width() / 2, 10), QColor(Qt::white));
    }

    void wheelScrollsByAPage()
    {
        w->resize(1100, 500);  // the card no longer fits
        QApplication::processEvents();
        QScrollBar *bar = w->FraSetDisp1->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QWheelEvent down(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton, {},
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(w->FraSetDisp1->viewport(), &down);
        QCOMPARE(bar->value(), qMin(bar->maximum(), bar->pageStep()));
    }
};

KAZARU_WIDGET_TEST_MAIN(TstEditing)
#include "tst_editing.moc"
