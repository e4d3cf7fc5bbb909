// Where a layout puts the items on the card on the first run and after a change of paper.
#include "TestEnvironment.h"
#include "WidgetTestMain.h"
#include "WindowControls.h"

#include "ui/mainwindow/MainWindow.h"
#include "core/card/CardLayout.h"
#include "ui/card/CardFrame.h"
#include "ui/card/PictureItemFrame.h"
#include "ui/card/TextItemFrame.h"
#include "ui/platform/MessageBoxes.h"
#include "core/settings/AppSettings.h"

#include <QAction>
#include <QComboBox>
#include <memory>

using namespace Qt::StringLiterals;
using namespace WindowControls;

class TstItemLayout : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnvironment> m_env;
    QMessageBox::StandardButton m_answer = QMessageBox::No;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_answer = QMessageBox::No;
        MessageBoxes::setResponder([this](const MessageRequest &) { return m_answer; });
    }
    void cleanup()
    {
        MessageBoxes::setResponder({});
        m_env.reset();
    }

    // Pictures line up along the left edge at 1, 13, 25, a third of the way down; a change of
    // paper puts the fixed items back but keeps an extra text item where the user put it and
    // every font as it was. A new design is a first run again: the settings' fonts.
    void layoutFirstRunAndPaperChange()
    {
        MainWindow w({});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (const QString &command : {u"actAddAwbS"_s, u"actAddAwbM"_s, u"accAddAwbL"_s})
            control<QAction>(w, command)->trigger();
        const QList<PictureItemFrame *> pictures = w.pictureItems();
        QCOMPARE(pictures.size(), 3);
        w.addTextItem();
        const QString extraName = w.selectedItem();
        QCOMPARE(extraName, u"PaintBoxEL3"_s);
        TextItemFrame *extra = textItem(w, extraName);
        control<QComboBox>(w, u"cmbMoji"_s)->setEditText(u"吉日"_s);
        QCOMPARE(designItem(w, extraName).text, u"吉日"_s);
        const QPoint added = extra->pos();

        // Laid out again by a change of paper (a first layout never meets an extra item:
        // 新規作成 removes them before it).
        w.applyPaperChange();
        const int third = w.card()->pnlCard->height() / 3;
        QCOMPARE(pictures[0]->pos(), QPoint(1, third));
        QCOMPARE(pictures[1]->pos(), QPoint(13, third));
        QCOMPARE(pictures[2]->pos(), QPoint(25, third));
        QCOMPARE(extra->pos(), added);
        QCOMPARE(designItem(w, extraName).fontName, u"@ＭＳ 明朝"_s);
        QVERIFY(designItem(w, extraName).vertical);
        QCOMPARE(w.selectedItem(), Design::InscriptionName);

        auto *fontSize = control<QComboBox>(w, u"cmbFontSize"_s);
        fontSize->setCurrentText(u"20"_s);  // the inscription, selected by the layout
        clickItem(w, extraName);
        fontSize->setCurrentText(u"20"_s);
        QCOMPARE(designItem(w, extraName).fontSize, 20);
        QCOMPARE(designItem(w, Design::InscriptionName).fontSize, 20);
        TextItemFrame *inscription = inscriptionItem(w);
        w.placeItem(extra->objectName(), QRect(QPoint(300, 200), extra->size()));
        w.placeItem(inscription->objectName(), QRect(QPoint(5, 5), inscription->size()));
        w.placeItem(pictures[1]->objectName(), QRect(QPoint(400, 400), pictures[1]->size()));
        w.applyPaperChange();
        QCOMPARE(extra->pos(), QPoint(300, 200));
        // Fonts are kept after the first run.
        QCOMPARE(designItem(w, extraName).fontSize, 20);
        QCOMPARE(designItem(w, Design::InscriptionName).fontSize, 20);
        QCOMPARE(inscription->pos(), CardLayout::inscriptionPosition(w.card()->cardSize(), inscription->size()));
        QCOMPARE(pictures[1]->pos(), QPoint(13, third));

        m_answer = QMessageBox::Yes;
        w.newDesign();
        QVERIFY(w.pictureItems().isEmpty());
        QCOMPARE(w.textItems().size(), 2);
        const DesignItem fresh = designItem(w, Design::InscriptionName);
        QCOMPARE(fresh.fontSize, 11);
        QCOMPARE(fresh.fontName, u"@ＭＳ 明朝"_s);
        QVERIFY(fresh.vertical);
        QCOMPARE(inscription->pos(), CardLayout::inscriptionPosition(w.card()->cardSize(), inscription->size()));
        QCOMPARE(w.selectedItem(), Design::InscriptionName);
    }
};

KAZARU_WIDGET_TEST_MAIN(TstItemLayout)
#include "tst_itemlayout.moc"
