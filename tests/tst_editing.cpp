// Editing the card with the mouse, the keys and the property panel, on the real window.
#include "WindowControls.h"
#include "WindowFixture.h"
#include "WidgetTestMain.h"

#include "ui/mainwindow/MainWindow.h"
#include "ui/card/CardFrame.h"
#include "ui/card/PictureItemFrame.h"
#include "ui/card/TextItemFrame.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/platform/ColorComboBox.h"
#include "ui/platform/FontNameComboBox.h"
#include "ui/platform/NumberEdit.h"
#include "core/settings/AppSettings.h"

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
using namespace WindowControls;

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
    MainWindow *w = nullptr;

    template<typename T = QWidget> T *c(const QString &name) const { return control<T>(*w, name); }
    QString fieldName() const { return c<QLabel>(u"lblFldName"_s)->text(); }

    // An awabi symbol through the card's menu command, then put where the test wants it.
    PictureItemFrame *addPicture(QRect bounds)
    {
        const qsizetype before = w->pictureItems().size();
        c<QAction>(u"actAddAwbS"_s)->trigger();
        if (w->pictureItems().size() != before + 1)
            qFatal("The awabi symbol was not added");
        auto *picture = pictureItem(*w, w->selectedItem());
        if (!picture)
            qFatal("The new picture item is not the selected one");
        w->placeItem(picture->objectName(), bounds);
        return picture;
    }

    // A drag of a text item by the mouse, grabbed near its corner.
    static void dragBy(QWidget *item, QPoint delta)
    {
        press(item, QPoint(5, 5));
        moveHeld(item, QPoint(5, 5) + delta);
        release(item, QPoint(5, 5) + delta);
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
        clickItem(*w, Design::NamesName);
        QCOMPARE(w->selectedItem(), Design::NamesName);
        QCOMPARE(selectedOnCard(*w), static_cast<QWidget *>(namesItem(*w)));
        QCOMPARE(fieldName(), u"名前"_s);
        QVERIFY(c(u"memNagaki"_s)->isVisibleTo(w) && c(u"grpSoroe"_s)->isVisibleTo(w));
        QVERIFY(!c(u"cmbOmote"_s)->isVisibleTo(w) && !c(u"cmbMoji"_s)->isVisibleTo(w));
        QVERIFY(c<QRadioButton>(u"rbSoroe3"_s)->isChecked());  // 下揃え
        QCOMPARE(namesItem(*w)->LineColor, QColor(0, 0, 255));
        QCOMPARE(inscriptionItem(*w)->LineColor, QColor(128, 128, 128));
        QCOMPARE(QApplication::focusWidget(), c(u"edtDummy"_s));

        w->addTextItem();
        QCOMPARE(fieldName(), u"追加項目3"_s);
        QVERIFY(c(u"cmbMoji"_s)->isVisibleTo(w) && !c(u"memNagaki"_s)->isVisibleTo(w));

        clickItem(*w, Design::InscriptionName);
        QCOMPARE(fieldName(), u"表書き"_s);
        QVERIFY(c(u"cmbOmote"_s)->isVisibleTo(w) && c(u"grpOmoteSyu"_s)->isVisibleTo(w));
    }

    // Every edit shows at once; filling the panel by the program applies nothing.
    void editsApplyAtOnce()
    {
        TextItemFrame *names = namesItem(*w);
        clickItem(*w, Design::NamesName);
        const QRect before = names->geometry();
        auto *lines = c<QPlainTextEdit>(u"memNagaki"_s);
        lines->setPlainText(u"山田太郎"_s);
        QVERIFY(names->height() > before.height());
        lines->appendPlainText(u"花子"_s);
        QVERIFY(names->width() > before.width());
        // A new card's names stand on the centre line, and stay there as they grow.
        QVERIFY(qAbs(names->geometry().center().x() - before.center().x()) <= 1);
        auto *spacing = c<NumberEdit>(u"nedtGSpace"_s);
        spacing->setValue(10);
        const int wider = names->width();
        spacing->setValue(5);
        QCOMPARE(wider - names->width(), w->tenthsToPixels(100) - w->tenthsToPixels(50));
        c<ColorComboBox>(u"ccmbFontColor"_s)->setCurrentIndex(2);  // 赤
        QCOMPARE(designItem(*w, Design::NamesName).color, QColor(Qt::red));
        c<QToolButton>(u"ssbBold"_s)->click();
        QVERIFY(designItem(*w, Design::NamesName).bold);
        c<QComboBox>(u"cmbFontSize"_s)->setCurrentText(u"14"_s);
        QCOMPARE(designItem(*w, Design::NamesName).fontSize, 14);

        // Selecting another item fills the panel with that item's values without changing
        // either item: neither gets the other's size, colour or bold.
        clickItem(*w, Design::InscriptionName);
        const DesignItem inscription = designItem(*w, Design::InscriptionName);
        QCOMPARE(inscription.fontSize, 11);
        QCOMPARE(inscription.color, QColor(Qt::black));
        QVERIFY(!inscription.bold);
        QCOMPARE(c<ColorComboBox>(u"ccmbFontColor"_s)->currentText(), u"黒"_s);
        QCOMPARE(c<QComboBox>(u"cmbFontSize"_s)->currentText(), u"11"_s);
        const DesignItem kept = designItem(*w, Design::NamesName);
        QCOMPARE(kept.fontSize, 14);
        QCOMPARE(kept.color, QColor(Qt::red));
        QVERIFY(kept.bold);
    }

    // 縦 goes with the "@" variant of the font, and back; a family without one stays.
    void verticalFontRule()
    {
        TextItemFrame *item = inscriptionItem(*w);
        auto *fonts = c<FontNameComboBox>(u"fcmbFldFont"_s);
        auto *vertical = c<QToolButton>(u"ssbTate"_s);
        QCOMPARE(fonts->currentText(), u"@ＭＳ 明朝"_s);
        vertical->click();
        QCOMPARE(designItem(*w, Design::InscriptionName).fontName, u"ＭＳ 明朝"_s);
        QVERIFY(!designItem(*w, Design::InscriptionName).vertical);
        QVERIFY(item->width() > item->height());
        vertical->click();
        QCOMPARE(designItem(*w, Design::InscriptionName).fontName, u"@ＭＳ 明朝"_s);
        QVERIFY(item->height() > item->width());

        vertical->click();
        const int latin = fonts->findText(u"DejaVu Sans"_s);
        if (latin < 0)
            QSKIP("DejaVu Sans is not installed");
        fonts->setCurrentIndex(latin);
        vertical->click();  // there is no "@DejaVu Sans"
        QCOMPARE(designItem(*w, Design::InscriptionName).fontName, u"DejaVu Sans"_s);
        QVERIFY(designItem(*w, Design::InscriptionName).vertical);
    }

    // Seventeen extra items, then the message; a freed number is used again, once.
    void addAndDeleteNumbering()
    {
        for (int n = 3; n <= 19; ++n)
            w->addTextItem();
        QCOMPARE(w->textItems().size(), 19);
        QCOMPARE(frontToBack(*w).first(), u"PaintBoxEL19"_s);
        w->addTextItem();
        QCOMPARE(F.asked, QStringList({u"これ以上追加できません。"_s}));
        QCOMPARE(w->textItems().size(), 19);

        clickItem(*w, u"PaintBoxEL5"_s);
        w->deleteSelectedItem();
        QCOMPARE(w->selectedItem(), Design::InscriptionName);
        QCOMPARE(fieldName(), u"表書き"_s);
        QVERIFY(!frontToBack(*w).contains(u"PaintBoxEL5"_s));
        QVERIFY(!w->itemOnCard(u"PaintBoxEL5"_s));
        w->addTextItem();
        QCOMPARE(w->selectedItem(), u"PaintBoxEL5"_s);
        QCOMPARE(frontToBack(*w).count(u"PaintBoxEL5"_s), 1);
    }

    void deleteOnlyExtraItems()
    {
        auto *deleteItem = c<QAction>(u"mnuDelFld"_s);
        auto *menu = c<QMenu>(u"pmnuFld"_s);
        press(inscriptionItem(*w), QPoint(3, 3), Qt::RightButton);
        QVERIFY(!deleteItem->isEnabled());
        menu->hide();
        w->addTextItem();
        press(selectedOnCard(*w), QPoint(3, 3), Qt::RightButton);
        QVERIFY(deleteItem->isEnabled());
        menu->hide();
    }

    // A text item is held on the card; the bottom rule comes after the top rule.
    void dragHeldOnCard()
    {
        TextItemFrame *item = inscriptionItem(*w);
        const QSize card = w->card()->cardSize();
        press(item, QPoint(5, 5));
        QCOMPARE(screenCursor(), Qt::DragMoveCursor);
        moveHeld(item, QPoint(5 + 5000, 5));
        QCOMPARE(item->x() + item->width(), card.width());
        moveHeld(item, QPoint(5 - 5000, 5 - 5000));
        QCOMPARE(item->pos(), QPoint(0, 0));
        release(item, QPoint(5, 5));
        QVERIFY(!QGuiApplication::overrideCursor());
        // Released, the mouse no longer carries it.
        hover(item, QPoint(60, 40));
        QCOMPARE(item->pos(), QPoint(0, 0));
        QCOMPARE(screenCursor(), Qt::PointingHandCursor);

        // Taller than the card: its top goes negative.
        c<QComboBox>(u"cmbOmote"_s)->setEditText(QString(60, QChar(0x5FA1)));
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
        PictureItemFrame *picture = addPicture(QRect(200, 200, 100, 100));
        QCOMPARE(picture->objectName(), u"ImageEL1"_s);
        clickItem(*w, Design::InscriptionName);  // so that pressing the picture has to select it
        hover(picture, QPoint(50, 2));
        QCOMPARE(screenCursor(), Qt::SizeVerCursor);
        hover(picture, QPoint(98, 98));
        QCOMPARE(screenCursor(), Qt::SizeFDiagCursor);

        // The left edge.
        press(picture, QPoint(4, 50));
        QCOMPARE(screenCursor(), Qt::SizeHorCursor);
        QCOMPARE(w->selectedItem(), u"ImageEL1"_s);
        QCOMPARE(fieldName(), u"追加画像1"_s);
        QVERIFY(!c(u"pnlFld"_s)->isEnabled());
        moveHeld(picture, QPoint(14, 50));
        QCOMPARE(picture->geometry(), QRect(210, 200, 90, 100));
        release(picture, QPoint(14, 50));

        // The right edge.
        press(picture, QPoint(96, 50));
        QCOMPARE(screenCursor(), Qt::SizeHorCursor);
        moveHeld(picture, QPoint(10, 50));  // would leave 4 pixels
        QCOMPARE(picture->geometry(), QRect(210, 200, 90, 100));
        moveHeld(picture, QPoint(21, 50));  // 15 pixels
        QCOMPARE(picture->geometry(), QRect(210, 200, 15, 100));
        release(picture, QPoint(21, 50));

        // Inside: a move.
        press(picture, QPoint(5, 50));
        QCOMPARE(screenCursor(), Qt::DragMoveCursor);
        moveHeld(picture, QPoint(5 - 224, 50));  // one pixel still on the card
        release(picture, QPoint(5, 50));
        QCOMPARE(picture->geometry(), QRect(-14, 200, 15, 100));
        QVERIFY(F.asked.isEmpty());
        press(picture, QPoint(5, 50));
        moveHeld(picture, QPoint(5 - 10, 50));
        release(picture, QPoint(5, 50));
        QCOMPARE(F.asked, QStringList({u"設定可能枠から外に出ています。\r\n枠内に戻します。"_s}));
        QCOMPARE(picture->pos(), QPoint(0, 0));
        QCOMPARE(designItem(*w, u"ImageEL1"_s).geometry, QRect(0, 0, 15, 100));
    }

    void arrowKeys()
    {
        TextItemFrame *item = inscriptionItem(*w);
        auto *keys = c(u"edtDummy"_s);
        const QPoint start = item->pos();
        QTest::keyClick(keys, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(item->pos(), start + QPoint(5, 0));
        QTest::keyClick(keys, Qt::Key_Up);
        QCOMPARE(item->pos(), start + QPoint(5, -1));
        // Three pixels from the right edge, Ctrl+Right does not move it at all.
        const int card = w->card()->cardSize().width();
        dragBy(item, QPoint(card - item->width() - 3, 100) - item->pos());
        QCOMPARE(item->pos(), QPoint(card - item->width() - 3, 100));
        QTest::keyClick(keys, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(item->x(), card - item->width() - 3);
        // In the size list the arrows choose a size instead; in the spacing box they do both.
        auto *sizes = c(u"cmbFontSize"_s);
        sizes->setFocus();
        QTest::keyClick(sizes, Qt::Key_Left);
        QCOMPARE(item->x(), card - item->width() - 3);
        auto *spacing = c(u"nedtGSpace"_s);
        spacing->setFocus();
        QTest::keyClick(spacing, Qt::Key_Left);
        QCOMPARE(item->x(), card - item->width() - 4);
        QCOMPARE(designItem(*w, Design::InscriptionName).position, item->pos());
    }

    void centreAndBringToFront()
    {
        TextItemFrame *inscription = inscriptionItem(*w);
        c<QToolButton>(u"ssbFldCenter"_s)->click();
        QCOMPARE(inscription->x(), w->card()->pnlCard->width() / 2 - inscription->width() / 2);
        for (int i = 0; i < 3; ++i)
            w->addTextItem();
        // The name item is now at the back of five.
        QCOMPARE(frontToBack(*w).last(), Design::NamesName);
        clickItem(*w, Design::NamesName);
        w->bringSelectedToFront();
        QCOMPARE(frontToBack(*w), QStringList({u"PaintBoxEL2"_s, u"PaintBoxEL5"_s, u"PaintBoxEL4"_s,
                                               u"PaintBoxEL3"_s, u"PaintBoxEL1"_s}));
        QCOMPARE(w->card()->pnlCard->children().last(), namesItem(*w));
    }

    void gridAndCentreLines()
    {
        const QSize card = w->card()->cardSize();
        // What the card shows: the lines are drawn where they are seen, not kept as a picture.
        auto pixel = [&](int x, int y) { return w->card()->pnlCard->grab().toImage().pixelColor(x, y); };
        auto *grid = c<QToolButton>(u"ssbGridLine"_s);
        auto *centre = c<QToolButton>(u"ssbCenterLine"_s);
        QCOMPARE(pixel(card.width() / 2 + 26, 10), QColor(Qt::white));
        grid->click();
        QCOMPARE(pixel(card.width() / 2 + 26, 10), QColor(255, 177, 177));
        centre->click();
        QCOMPARE(pixel(card.width() / 2, 10), QColor(255, 107, 107));
        grid->click();
        centre->click();
        QCOMPARE(pixel(card.width() / 2, 10), QColor(Qt::white));
    }

    void wheelScrollsByAPage()
    {
        w->resize(1100, 500);  // the card no longer fits
        QApplication::processEvents();
        QScrollBar *bar = w->card()->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QWheelEvent down(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton, {},
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(w->card()->viewport(), &down);
        QCOMPARE(bar->value(), qMin(bar->maximum(), bar->pageStep()));
    }
};

KAZARU_WIDGET_TEST_MAIN(TstEditing)
#include "tst_editing.moc"
