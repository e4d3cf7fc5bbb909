// Undo and redo in the main window, driven as a user drives it: what a step puts back is
// checked on the design the window would save and on the card.
#include "WindowFixture.h"
#include "WidgetTestMain.h"

#include "mainwindow/TFrmMain.h"
#include "card/TFraSetDisp.h"
#include "card/TPaintBoxEL.h"
#include "platform/TNumberEdit.h"
#include "print/TplSetPrinter.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

void send(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, {});
    QApplication::sendEvent(target, &event);
}

void drag(QWidget *item, QPoint from, QPoint to)
{
    send(item, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step)
        send(item, QEvent::MouseMove, from + (to - from) * step / 4, Qt::NoButton, Qt::LeftButton);
    send(item, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

} // namespace

class TstUndo : public QObject
{
    Q_OBJECT
    WindowFixture F;

    TFrmMain &w() { return *F.window; }
    QStringList design() { return w().designLines(); }
    bool canUndo() { return w().actUndo->isEnabled(); }
    bool canRedo() { return w().actRedo->isEnabled(); }
    void undo() { w().actUndo->trigger(); }
    void redo() { w().actRedo->trigger(); }
    void select(QWidget *item) { QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(3, 3)); }

private Q_SLOTS:
    void init() { F.start(); }
    void cleanup() { F.stop(); }

    void editMenu()
    {
        QStringList menus;
        for (const QAction *menu : w().mnuMain->actions())
            menus << menu->text();
        QCOMPARE(menus.mid(0, 3), (QStringList{u"ﾌｧｲﾙ(&F)"_s, u"編集(&E)"_s, u"設定(&S)"_s}));
        QCOMPARE(w().actUndo->text(), u"元に戻す"_s);
        QCOMPARE(w().actRedo->text(), u"やり直し"_s);
        QCOMPARE(w().actUndo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QVERIFY(w().actRedo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
        QVERIFY(w().actRedo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
        QVERIFY(!canUndo() && !canRedo());
    }

    // Keystrokes in one field are one step; Ctrl+Z in the field undoes the design's step.
    void typingIsOneStep()
    {
        const QStringList start = design();
        select(w().PaintBoxEL1);
        QLineEdit *field = w().cmbOmote->lineEdit();
        field->setFocus();
        QTest::keyClicks(field, u"oiwai"_s);
        QCOMPARE(w().PaintBoxEL1->Moji, u"oiwai"_s);
        const QStringList typed = design();
        QVERIFY(canUndo() && !canRedo());

        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(design(), start);
        QCOMPARE(w().PaintBoxEL1->Moji, QString());
        QCOMPARE(w().cmbOmote->currentText(), QString());
        QVERIFY(!canUndo() && canRedo());

        QTest::keyClick(field, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(design(), typed);
        QCOMPARE(w().PaintBoxEL1->Moji, u"oiwai"_s);

        // Another field is another step; typing after an undo drops what could be redone.
        select(w().PaintBoxEL2);
        w().memNagaki->setFocus();
        QTest::keyClicks(w().memNagaki, u"yamada"_s);
        const QStringList named = design();
        undo();
        QCOMPARE(design(), typed);
        QTest::keyClicks(w().memNagaki, u"sato"_s);
        QVERIFY(!canRedo());
        undo();
        undo();
        QCOMPARE(design(), start);
        QVERIFY(named != typed);
    }

    // One drag is one step, a run of arrow-key nudges is one step.
    void dragAndNudges()
    {
        const QPoint home = w().PaintBoxEL1->pos();
        drag(w().PaintBoxEL1, QPoint(5, 5), QPoint(25, 35));
        const QPoint dragged = w().PaintBoxEL1->pos();
        QVERIFY(dragged.x() > home.x() && dragged.y() > home.y());
        w().edtDummy->setFocus();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(w().edtDummy, Qt::Key_Left);
        QCOMPARE(w().PaintBoxEL1->pos(), dragged - QPoint(3, 0));
        undo();
        QCOMPARE(w().PaintBoxEL1->pos(), dragged);
        undo();
        QCOMPARE(w().PaintBoxEL1->pos(), home);
        QVERIFY(!canUndo());
        redo();
        redo();
        QCOMPARE(w().PaintBoxEL1->pos(), dragged - QPoint(3, 0));
        QCOMPARE(w().FActObj, w().PaintBoxEL1);  // still the selected item
    }

    // Adding, typing into, bringing to front and deleting an item, undone one by one.
    void itemCommands()
    {
        QList<QStringList> states{design()};
        w().actAddFld->trigger();
        states << design();
        w().cmbMoji->setEditText(u"吉日"_s);
        states << design();
        select(w().PaintBoxEL2);
        w().actSetBring->trigger();
        states << design();
        select(w().FraSetDisp1->pnlCard->findChild<TPaintBoxEL *>(u"PaintBoxEL3"_s));
        w().mnuDelFld->trigger();
        states << design();
        QCOMPARE(states.size(), 5);
        for (qsizetype i = states.size() - 1; i > 0; --i) {
            QCOMPARE(design(), states.at(i));
            undo();
        }
        QCOMPARE(design(), states.first());
        QVERIFY(!canUndo());
        for (qsizetype i = 1; i < states.size(); ++i) {
            redo();
            QCOMPARE(design(), states.at(i));
        }
    }

    // A paper change is one step: undone, the paper, the card and the items where they were
    // on it come back; redone, the new paper with the items laid out afresh.
    void paperChange()
    {
        TplSetPrinter &printer = *w().plNosiPrinter1;
        drag(w().PaintBoxEL1, QPoint(5, 5), QPoint(45, 25));
        w().actAddAwbM->trigger();
        const QStringList before = design();
        const QString paper = printer.PaperName();
        const QSize card = w().FraSetDisp1->cardSize();
        const QPoint dragged = w().PaintBoxEL1->pos();

        QVERIFY(printer.applyChoice({printer.PrinterName(), u"B5"_s, QPageLayout::Portrait, QPrinter::Auto}));
        w().ApplyPaperChange();
        const QSize b5 = w().FraSetDisp1->cardSize();
        QVERIFY(b5 != card);
        const QPoint laidOut = w().PaintBoxEL1->pos();
        QVERIFY(laidOut != dragged);
        const QStringList after = design();

        undo();
        QCOMPARE(printer.PaperName(), paper);
        QCOMPARE(w().FraSetDisp1->cardSize(), card);
        QCOMPARE(w().PaintBoxEL1->pos(), dragged);
        QCOMPARE(design(), before);
        redo();
        QCOMPARE(printer.PaperName(), u"B5"_s);
        QCOMPARE(w().FraSetDisp1->cardSize(), b5);
        QCOMPARE(w().PaintBoxEL1->pos(), laidOut);
        QCOMPARE(design(), after);
        // Down to the drag, then the start.
        undo();
        undo();
        undo();
        QVERIFY(!canUndo());
        QCOMPARE(printer.PaperName(), paper);
    }

    // A new design and an opened one start with nothing to undo.
    void newAndOpenStartAfresh()
    {
        w().cmbOmote->setEditText(u"寿"_s);
        QVERIFY(canUndo());
        const QString path = F.env->root() + u"/kotobuki"_s;
        QVERIFY(w().SaveDesign(path, true));
        w().LoadDesign(path + u".kzru"_s);
        QVERIFY(!canUndo() && !canRedo());
        w().cmbOmote->setEditText(u"御礼"_s);
        QVERIFY(canUndo());
        F.answer = QMessageBox::Yes;
        w().New1->trigger();
        QVERIFY(!canUndo() && !canRedo());
    }

    // A thousand edits of every kind, all undone: the design saved is the one at the start,
    // byte for byte; all redone: the one at the end.
    void thousandEditsUndoneAndRedone()
    {
        const QStringList start = design();
        select(w().PaintBoxEL1);
        QToolButton *offsets[] = {w().spbOfsetUp, w().spbOfsetDown, w().spbOfsetLeft, w().spbOfsetRight};
        for (int i = 0; i < 1000; ++i) {
            switch (i % 5) {
            case 0: w().cmbOmote->setEditText(w().cmbOmote->currentText() + QChar(u'一' + i % 40)); break;
            case 1: offsets[i % 4]->click(); break;
            case 2: {
                const int kind = i % 8;
                w().cmbMizuhiki->setCurrentIndex(kind);
                emit w().cmbMizuhiki->activated(kind);
                break;
            }
            case 3: drag(w().PaintBoxEL1, QPoint(5, 5), QPoint(5 + i % 7 - 3, 5 + i % 5 - 2)); break;
            default: w().nedtGSpace->setValue((i % 90) / 10.0); break;
            }
        }
        const QStringList end = design();
        QVERIFY(end != start);
        while (canUndo())
            undo();
        QCOMPARE(design(), start);
        while (canRedo())
            redo();
        QCOMPARE(design(), end);
    }
};

KAZARU_WIDGET_TEST_MAIN(TstUndo)
#include "tst_undo.moc"
