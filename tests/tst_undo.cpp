// Undo and redo in the main window, driven as a user drives it: what a step puts back is
// checked on the design the window would save and on the card.
#include "WindowControls.h"
#include "WindowFixture.h"
#include "WidgetTestMain.h"

#include "ui/mainwindow/MainWindow.h"
#include "core/card/Mizuhiki.h"
#include "ui/card/CardFrame.h"
#include "ui/card/TextItemFrame.h"
#include "ui/platform/NumberEdit.h"
#include "ui/print/CurrentPrinter.h"
#include "core/settings/AppSettings.h"
#include "core/settings/OccasionTable.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QToolButton>

using namespace Qt::StringLiterals;
using WindowControls::control;
using WindowControls::inscriptionItem;
using WindowControls::namesItem;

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

    MainWindow &w() { return *F.window; }
    QStringList design() { return w().designLines(); }
    QAction *actUndo() { return control<QAction>(w(), u"actUndo"_s); }
    QAction *actRedo() { return control<QAction>(w(), u"actRedo"_s); }
    QComboBox *cmbOmote() { return control<QComboBox>(w(), u"cmbOmote"_s); }
    QPlainTextEdit *memNagaki() { return control<QPlainTextEdit>(w(), u"memNagaki"_s); }
    TextItemFrame *inscription() { return inscriptionItem(w()); }
    bool canUndo() { return actUndo()->isEnabled(); }
    bool canRedo() { return actRedo()->isEnabled(); }
    void undo() { actUndo()->trigger(); }
    void redo() { actRedo()->trigger(); }
    void select(QWidget *item) { QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(3, 3)); }

private Q_SLOTS:
    void init() { F.start(); }
    void cleanup() { F.stop(); }

    void editMenu()
    {
        QStringList menus;
        for (const QAction *menu : control<QMenuBar>(w(), u"mnuMain"_s)->actions())
            menus << menu->text();
        QCOMPARE(menus.mid(0, 3), (QStringList{u"ﾌｧｲﾙ(&F)"_s, u"編集(&E)"_s, u"設定(&S)"_s}));
        QCOMPARE(actUndo()->text(), u"元に戻す"_s);
        QCOMPARE(actRedo()->text(), u"やり直し"_s);
        QCOMPARE(actUndo()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QVERIFY(actRedo()->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
        QVERIFY(actRedo()->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
        QVERIFY(!canUndo() && !canRedo());
    }

    // Keystrokes in one field are one step; Ctrl+Z in the field undoes the design's step.
    void typingIsOneStep()
    {
        const QStringList start = design();
        select(inscription());
        QLineEdit *field = cmbOmote()->lineEdit();
        field->setFocus();
        QTest::keyClicks(field, u"oiwai"_s);
        QCOMPARE(w().design().inscription, u"oiwai"_s);
        const QStringList typed = design();
        QVERIFY(canUndo() && !canRedo());

        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(design(), start);
        QCOMPARE(w().design().inscription, QString());
        QCOMPARE(cmbOmote()->currentText(), QString());
        QVERIFY(!canUndo() && canRedo());

        QTest::keyClick(field, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(design(), typed);
        QCOMPARE(w().design().inscription, u"oiwai"_s);

        // Another field is another step; typing after an undo drops what could be redone.
        select(namesItem(w()));
        memNagaki()->setFocus();
        QTest::keyClicks(memNagaki(), u"yamada"_s);
        const QStringList named = design();
        undo();
        QCOMPARE(design(), typed);
        QTest::keyClicks(memNagaki(), u"sato"_s);
        QVERIFY(!canRedo());
        undo();
        undo();
        QCOMPARE(design(), start);
        QVERIFY(named != typed);
    }

    // One drag is one step, a run of arrow-key nudges is one step.
    void dragAndNudges()
    {
        const QPoint home = inscription()->pos();
        drag(inscription(), QPoint(5, 5), QPoint(25, 35));
        const QPoint dragged = inscription()->pos();
        QVERIFY(dragged.x() > home.x() && dragged.y() > home.y());
        QLineEdit *dummy = control<QLineEdit>(w(), u"edtDummy"_s);
        dummy->setFocus();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(dummy, Qt::Key_Left);
        QCOMPARE(inscription()->pos(), dragged - QPoint(3, 0));
        undo();
        QCOMPARE(inscription()->pos(), dragged);
        undo();
        QCOMPARE(inscription()->pos(), home);
        QVERIFY(!canUndo());
        redo();
        redo();
        QCOMPARE(inscription()->pos(), dragged - QPoint(3, 0));
        QCOMPARE(w().selectedItem(), Design::InscriptionName);  // still the selected item
    }

    // The design follows the mouse while it moves, not only when the button comes up, and
    // each kind of step, undone, gives back the very same card, pixel for pixel.
    void everyStepUndoneGivesBackTheCard_data()
    {
        QTest::addColumn<QString>("step");
        for (const char *step : {"drag text", "drag picture", "resize picture", "nudge", "paper", "offset"})
            QTest::newRow(step) << QString::fromLatin1(step);
    }
    void everyStepUndoneGivesBackTheCard()
    {
        QFETCH(QString, step);
        cmbOmote()->setEditText(u"御祝"_s);
        control<QAction>(w(), u"actAddAwbM"_s)->trigger();  // a picture item, selected
        QWidget *picture = WindowControls::selectedOnCard(w());
        QVERIFY(picture);
        if (step == u"drag text")
            select(inscription());
        const QString selected = w().selectedItem();
        const QStringList before = design();
        const QImage card = w().card()->grab().toImage();

        if (step == u"drag text" || step == u"drag picture" || step == u"resize picture") {
            QWidget *item = step == u"drag text" ? static_cast<QWidget *>(inscription()) : picture;
            const QString name = item->objectName();
            const QRect start = item->geometry();
            const QPoint from = step == u"resize picture" ? QPoint(start.width() - 1, start.height() - 1) : QPoint(5, 5);
            send(item, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
            send(item, QEvent::MouseMove, from + QPoint(10, 12), Qt::NoButton, Qt::LeftButton);
            // Mid-gesture: the design has the item where the mouse put it.
            const DesignItem *moved = w().design().item(name);
            QVERIFY(moved);
            const QRect inDesign = moved->kind == DesignItem::Kind::Picture ? moved->geometry
                                                                             : QRect(moved->position, start.size());
            QCOMPARE(inDesign, item->geometry());
            QVERIFY(inDesign != start);
            send(item, QEvent::MouseMove, from + QPoint(20, 24), Qt::NoButton, Qt::LeftButton);
            send(item, QEvent::MouseButtonRelease, from + QPoint(20, 24), Qt::LeftButton, Qt::NoButton);
        } else if (step == u"nudge") {
            QLineEdit *dummy = control<QLineEdit>(w(), u"edtDummy"_s);
            dummy->setFocus();
            QTest::keyClick(dummy, Qt::Key_Down);
            QTest::keyClick(dummy, Qt::Key_Right, Qt::ControlModifier);
        } else if (step == u"paper") {
            CurrentPrinter &printer = w().printer();
            QVERIFY(printer.applyChoice({printer.PrinterName(), u"B5"_s, QPageLayout::Portrait, QPrinter::Auto}));
            w().applyPaperChange();
        } else {
            control<QToolButton>(w(), u"spbOfsetUp"_s)->click();
        }
        QVERIFY(design() != before);
        // However many moves, one step.
        undo();
        QCOMPARE(design(), before);
        select(w().itemOnCard(selected));  // a paper shown afresh selects the inscription
        QCOMPARE(w().card()->grab().toImage(), card);
        QVERIFY(canUndo());  // the picture item added before is the step below
    }

    // Adding, typing into, bringing to front and deleting an item, undone one by one.
    void itemCommands()
    {
        QList<QStringList> states{design()};
        control<QAction>(w(), u"actAddFld"_s)->trigger();
        states << design();
        control<QComboBox>(w(), u"cmbMoji"_s)->setEditText(u"吉日"_s);
        states << design();
        select(namesItem(w()));
        control<QAction>(w(), u"actSetBring"_s)->trigger();
        states << design();
        select(WindowControls::textItem(w(), u"PaintBoxEL3"_s));
        control<QAction>(w(), u"mnuDelFld"_s)->trigger();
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

    // An occasion dresses the design in one step: the card shows the new ink, the
    // inscription list offers its words first, and one undo puts everything back.
    void occasionIsOneStep()
    {
        auto darkestInscriptionInk = [this] {
            const QImage card = w().card()->pnlCard->grab().toImage();
            const QRect area = inscription()->geometry().adjusted(3, 3, -3, -3);  // inside the frame
            int darkest = 255;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x)
                    darkest = qMin(darkest, qGray(card.pixel(x, y)));
            }
            return darkest;
        };
        cmbOmote()->setEditText(u"御祝"_s);
        const QStringList before = design();
        // Black strokes come out nearly black, 薄墨 ones no darker than its grey.
        const int pale = qGray(OccasionTable::inkOf(true).rgb());
        const int black = darkestInscriptionInk();
        QVERIFY2(black < pale - 16, qPrintable(QString::number(black)));

        auto *occasions = control<QComboBox>(w(), u"cmbYouto"_s);
        QVERIFY(occasions->isVisible());  // beside the inscription, which is selected
        const int funeral = occasions->findText(u"香典（仏式）"_s);
        QVERIFY(funeral > 0);
        occasions->setCurrentIndex(funeral);
        emit occasions->activated(funeral);

        const Design dressed = w().design();
        QCOMPARE(dressed.mizuhikiKind, int(Mizuhiki::names().indexOf(u"結びきり（黒白）"_s)));
        QCOMPARE(dressed.kind, 2);
        QCOMPARE(dressed.inscription, u"御霊前"_s);
        QCOMPARE(control<QComboBox>(w(), u"cmbMizuhiki"_s)->currentText(), u"結びきり（黒白）"_s);
        QVERIFY(control<QRadioButton>(w(), u"rbOmoteSyu2"_s)->isChecked());
        QCOMPARE(cmbOmote()->currentText(), u"御霊前"_s);
        QCOMPARE(cmbOmote()->itemText(0), u"御霊前"_s);
        QCOMPARE(cmbOmote()->itemText(1), u"御香典"_s);
        QVERIFY(cmbOmote()->findText(u"御仏前"_s) > 1);  // the kind's own list follows
        const int shown = darkestInscriptionInk();
        QVERIFY2(shown >= pale - 2 && shown < pale + 40, qPrintable(QString::number(shown)));
        QCOMPARE(WindowControls::designItem(w(), Design::NamesName).color, OccasionTable::inkOf(true));

        undo();
        QCOMPARE(design(), before);
        QCOMPARE(cmbOmote()->currentText(), u"御祝"_s);
        QCOMPARE(darkestInscriptionInk(), black);
        redo();
        QCOMPARE(w().design().inscription, u"御霊前"_s);

        // The regional custom, chosen in the 設定 menu, changes a memorial's cords.
        auto *regional = control<QAction>(w(), u"actRegionalCondolence"_s);
        QVERIFY(!regional->isChecked());
        regional->trigger();
        QVERIFY(w().settings().regionalCondolence);
        QVERIFY(w().chooseOccasion(u"法要"_s));
        QCOMPARE(w().design().mizuhikiKind, int(Mizuhiki::names().indexOf(u"結びきり（紫黄）"_s)));
    }

    // 整える sizes and centres the inscription and the names in one step, from the panel or
    // the 編集 menu; choosing an occasion does it too.
    void tidyIsOneStep()
    {
        const QStringList before = design();
        const int inscriptionSize = WindowControls::designItem(w(), Design::InscriptionName).fontSize;
        memNagaki()->setPlainText(u"山田太郎"_s);
        const QStringList typed = design();
        QTest::mouseClick(control<QToolButton>(w(), u"ssbTidy"_s), Qt::LeftButton);
        QVERIFY(WindowControls::designItem(w(), Design::InscriptionName).fontSize != inscriptionSize);
        QVERIFY(WindowControls::designItem(w(), Design::NamesName).fontSize < WindowControls::designItem(w(), Design::InscriptionName).fontSize);
        undo();
        QCOMPARE(design(), typed);
        control<QAction>(w(), u"actTidy"_s)->trigger();
        QVERIFY(design() != typed);
        undo();
        undo();
        QCOMPARE(design(), before);
        QVERIFY(w().chooseOccasion(u"結婚祝い"_s));
        QVERIFY(WindowControls::designItem(w(), Design::InscriptionName).centred && WindowControls::designItem(w(), Design::NamesName).centred);
    }

    // 外一同 and 夫婦 rewrite the names in one step each, offered only where custom asks.
    void namesCustomsAreOneStepEach()
    {
        select(namesItem(w()));
        auto *others = control<QToolButton>(w(), u"ssbOthers"_s);
        auto *couple = control<QToolButton>(w(), u"ssbCouple"_s);
        QVERIFY(others->isVisible() && couple->isVisible());
        memNagaki()->setPlainText(u"山田太郎\n鈴木一郎\n佐藤花子"_s);
        QVERIFY(!others->isEnabled());
        memNagaki()->setPlainText(u"山田太郎\n鈴木一郎\n佐藤花子\n田中次郎"_s);
        QVERIFY(others->isEnabled());
        QVERIFY(!couple->isEnabled());
        const QStringList before = design();
        const QImage fourColumns = WindowControls::shownOnCard(namesItem(w()));

        QTest::mouseClick(others, Qt::LeftButton);
        QCOMPARE(w().design().names, (QStringList{u"山田太郎"_s, u"外一同"_s}));
        QCOMPARE(memNagaki()->toPlainText(), u"山田太郎\n外一同"_s);
        QVERIFY(WindowControls::shownOnCard(namesItem(w())) != fourColumns);  // the card shows it
        undo();
        QCOMPARE(design(), before);
        QCOMPARE(WindowControls::shownOnCard(namesItem(w())), fourColumns);

        memNagaki()->setPlainText(u"山田太郎\n花子"_s);
        QVERIFY(couple->isEnabled());
        QTest::mouseClick(couple, Qt::LeftButton);
        QCOMPARE(w().design().names, (QStringList{u"山田太郎"_s, u"　　花子"_s}));
        QVERIFY(!couple->isEnabled());  // done: nothing more to align
        undo();
        QCOMPARE(w().design().names, (QStringList{u"山田太郎"_s, u"花子"_s}));
    }

    // 肩書: the first line turns into a smaller company line as one step, and the customs
    // count the givers under it.
    void titleLineIsOneStep()
    {
        select(namesItem(w()));
        auto *title = control<QToolButton>(w(), u"ssbTitle"_s);
        auto *couple = control<QToolButton>(w(), u"ssbCouple"_s);
        memNagaki()->setPlainText(u"山田商店\n山田太郎\n花子"_s);
        QVERIFY(!couple->isEnabled());
        const QStringList before = design();
        const QRect plainGeometry = namesItem(w())->geometry();
        const QImage plain = WindowControls::shownOnCard(namesItem(w()));

        QTest::mouseClick(title, Qt::LeftButton);
        QVERIFY(w().design().namesTitle);
        QVERIFY(title->isChecked());
        // Narrower: the company's column is thinner than a name's.
        QVERIFY(namesItem(w())->width() < plainGeometry.width());
        // The givers stay on the centre line, the company line on their right.
        QVERIFY(namesItem(w())->geometry().center().x() > plainGeometry.center().x());
        QVERIFY(couple->isEnabled());
        QTest::mouseClick(couple, Qt::LeftButton);
        QCOMPARE(w().design().names, (QStringList{u"山田商店"_s, u"山田太郎"_s, u"　　花子"_s}));

        undo();
        undo();
        QCOMPARE(design(), before);
        QVERIFY(!title->isChecked());
        QVERIFY(!couple->isEnabled());
        QCOMPARE(WindowControls::shownOnCard(namesItem(w())), plain);
        redo();
        QVERIFY(w().design().namesTitle);
        QVERIFY(title->isChecked());
    }

    // 縦中横 is on for a new item and one step to turn off from the item's menu; the card
    // shows the digits turned then. Longer numbers are one step too, and go with the digits.
    void uprightDigitsIsOneStep()
    {
        const auto uprightRuns = [this] { return WindowControls::designItem(w(), Design::InscriptionName).uprightRuns; };
        cmbOmote()->setEditText(u"20周年"_s);
        QCOMPARE(uprightRuns(), UprightRuns(UprightRun::Digits));
        const QStringList before = design();
        const QImage upright = WindowControls::shownOnCard(inscription());
        auto *toggle = control<QAction>(w(), u"actUprightDigits"_s);
        toggle->setChecked(true);  // as the menu shows it for this item
        toggle->trigger();
        QCOMPARE(uprightRuns(), UprightRuns());
        QVERIFY(WindowControls::shownOnCard(inscription()) != upright);  // the digits turned on their side
        undo();
        QCOMPARE(design(), before);
        QCOMPARE(WindowControls::shownOnCard(inscription()), upright);

        cmbOmote()->setEditText(u"100周年"_s);
        const QImage turned = WindowControls::shownOnCard(inscription());
        auto *longNumbers = control<QAction>(w(), u"actUprightLongNumbers"_s);
        longNumbers->setEnabled(true);  // as the menu shows it, the numbers' setting being on
        longNumbers->trigger();
        QCOMPARE(uprightRuns(), UprightRun::Digits | UprightRun::LongNumbers);
        QVERIFY(WindowControls::shownOnCard(inscription()) != turned);
        toggle->setChecked(true);
        toggle->trigger();  // no numbers in one cell: not the longer ones either
        QCOMPARE(uprightRuns(), UprightRuns());
        undo();
        undo();
        QCOMPARE(uprightRuns(), UprightRuns(UprightRun::Digits));
        QCOMPARE(WindowControls::shownOnCard(inscription()), turned);
    }

    // A paper change is one step: undone, the paper, the card and the items where they were
    // on it come back; redone, the new paper with the items laid out afresh.
    void paperChange()
    {
        CurrentPrinter &printer = w().printer();
        drag(inscription(), QPoint(5, 5), QPoint(45, 25));
        control<QAction>(w(), u"actAddAwbM"_s)->trigger();
        const QStringList before = design();
        const QString paper = printer.PaperName();
        const QSize card = w().card()->cardSize();
        const QPoint dragged = inscription()->pos();

        QVERIFY(printer.applyChoice({printer.PrinterName(), u"B5"_s, QPageLayout::Portrait, QPrinter::Auto}));
        w().applyPaperChange();
        const QSize b5 = w().card()->cardSize();
        QVERIFY(b5 != card);
        const QPoint laidOut = inscription()->pos();
        QVERIFY(laidOut != dragged);
        const QStringList after = design();

        undo();
        QCOMPARE(printer.PaperName(), paper);
        QCOMPARE(w().card()->cardSize(), card);
        QCOMPARE(inscription()->pos(), dragged);
        QCOMPARE(design(), before);
        redo();
        QCOMPARE(printer.PaperName(), u"B5"_s);
        QCOMPARE(w().card()->cardSize(), b5);
        QCOMPARE(inscription()->pos(), laidOut);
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
        cmbOmote()->setEditText(u"寿"_s);
        QVERIFY(canUndo());
        const QString path = F.env->root() + u"/kotobuki"_s;
        QVERIFY(w().saveDesign(path, true));
        w().loadDesign(path + u".kzru"_s);
        QVERIFY(!canUndo() && !canRedo());
        cmbOmote()->setEditText(u"御礼"_s);
        QVERIFY(canUndo());
        F.answer = QMessageBox::Yes;
        control<QAction>(w(), u"New1"_s)->trigger();
        QVERIFY(!canUndo() && !canRedo());
    }

    // A thousand edits of every kind, all undone: the design saved is the one at the start,
    // byte for byte; all redone: the one at the end.
    void thousandEditsUndoneAndRedone()
    {
        const QStringList start = design();
        select(inscription());
        QComboBox *omote = cmbOmote();
        QToolButton *offsets[] = {control<QToolButton>(w(), u"spbOfsetUp"_s),
                                  control<QToolButton>(w(), u"spbOfsetDown"_s),
                                  control<QToolButton>(w(), u"spbOfsetLeft"_s),
                                  control<QToolButton>(w(), u"spbOfsetRight"_s)};
        QComboBox *mizuhiki = control<QComboBox>(w(), u"cmbMizuhiki"_s);
        NumberEdit *spacing = control<NumberEdit>(w(), u"nedtGSpace"_s);
        for (int i = 0; i < 1000; ++i) {
            switch (i % 5) {
            case 0: omote->setEditText(omote->currentText() + QChar(u'一' + i % 40)); break;
            case 1: offsets[i % 4]->click(); break;
            case 2: {
                const int kind = i % 8;
                mizuhiki->setCurrentIndex(kind);
                emit mizuhiki->activated(kind);
                break;
            }
            case 3: drag(inscription(), QPoint(5, 5), QPoint(5 + i % 7 - 3, 5 + i % 5 - 2)); break;
            default: spacing->setValue((i % 90) / 10.0); break;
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
