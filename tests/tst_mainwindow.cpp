// The main window from start to close, driven as a user would, with the message boxes
// answered by the test.
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "WidgetTestMain.h"
#include "WindowControls.h"

#include "ui/mainwindow/MainWindow.h"
#include "core/docs/DesignLayout.h"
#include "core/card/CardLayout.h"
#include "ui/card/CardFrame.h"
#include "ui/card/TextItemFrame.h"
#include "core/platform/FontAliases.h"
#include "core/render/EngineTextMetrics.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/platform/ColorComboBox.h"
#include "ui/platform/FontNameComboBox.h"
#include "ui/platform/NumberEdit.h"
#include "core/settings/AppSettings.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;
using namespace WindowControls;

namespace {

// The box around the dark pixels (text in black) inside `area` of an image.
QRect inkBox(const QImage &image, const QRect &area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

class TstMainWindow : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnvironment> m_env;
    QList<MessageRequest> m_asked;
    QMessageBox::StandardButton m_answer = QMessageBox::No;

    std::unique_ptr<MainWindow> start(const QStringList &arguments = {})
    {
        auto window = std::make_unique<MainWindow>(arguments);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("window not exposed");
        return window;
    }

    QStringList askedTexts() const
    {
        QStringList texts;
        for (const MessageRequest &r : m_asked)
            texts.append(r.text);
        return texts;
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_asked.clear();
        m_answer = QMessageBox::No;
        MessageBoxes::setResponder([this](const MessageRequest &request) {
            m_asked.append(request);
            return m_answer;
        });
    }
    void cleanup()
    {
        MessageBoxes::setResponder({});
        m_env.reset();
    }

    // A shop's own occasions table with a line it mistyped: the rest is offered, the bad
    // line is named once after the window is up, and nothing else stops.
    void shopOccasionsTableWithABadLine()
    {
        QVERIFY(QDir().mkpath(m_env->dataFolder()));
        QFile table(m_env->dataFolder() + u"Youto.txt"_s);
        QVERIFY(table.open(QIODevice::WriteOnly));
        table.write(u"開業祝い\t結びきり（紅白）\t慶事\t御開業御祝、祝御開業\t黒\n"
                    "開店祝い\t蝶結び\t慶事\t御開店御祝\t赤\n"_s.toUtf8());
        table.close();
        auto w = start();
        QTRY_COMPARE(m_asked.size(), 1);
        QVERIFY(m_asked.first().text.startsWith(u"用途の一覧（Youto.txt）の次の行は読めなかった"_s));
        QVERIFY(m_asked.first().text.contains(u"Youto.txt: 2 行目"_s));
        QCOMPARE(w->occasionNames(), QStringList{u"開業祝い"_s});
        QVERIFY(w->chooseOccasion(u"開業祝い"_s));
        QCOMPARE(w->design().inscription, u"御開業御祝"_s);
        QTest::qWait(50);
        QCOMPARE(m_asked.size(), 1);
    }

    // A first start on a new machine: the data folder is made, nothing is asked, and the
    // card shows the empty inscription and name items at their places.
    void firstStart()
    {
        auto w = start();
        QVERIFY(m_asked.isEmpty());
        const QString data = m_env->dataFolder();
        QVERIFY(QFileInfo(data + u"Rireki"_s).isDir());
        QVERIFY(QFileInfo::exists(data + u"KZRU.INI"_s));
        QCOMPARE(QFileInfo(data + u"KZRU.INI"_s).size(), 0);
        QVERIFY(QFileInfo::exists(data + u"Keiji.txt"_s));
        // The printer settings are kept there once the user has chosen some, not before.
        QVERIFY(!QFileInfo::exists(data + u"Kazaru.plv"_s));

        QCOMPARE(w->windowTitle(), u"Kazaru"_s);
        // No printer here: the built-in PDF printer's A4, landscape.
        QCOMPARE(w->card()->cardSize(), QSize(1123, 793));
        QCOMPARE(w->panelText(WindowBase::TextPanel), u"297×210 ㎜"_s);
        QVERIFY(QRegularExpression(u"^\\d{4}/\\d\\d/\\d\\d$"_s).match(w->panelText(WindowBase::DatePanel)).hasMatch());
        QVERIFY(QRegularExpression(u"^\\d\\d:\\d\\d$"_s).match(w->panelText(WindowBase::TimePanel)).hasMatch());

        TextItemFrame *inscription = inscriptionItem(*w);
        TextItemFrame *names = namesItem(*w);
        for (const QString &name : {Design::InscriptionName, Design::NamesName}) {
            const DesignItem item = designItem(*w, name);
            QVERIFY(item.vertical);
            QCOMPARE(item.fontName, u"@ＭＳ 明朝"_s);
            QCOMPARE(item.fontSize, 11);
            const QWidget *shown = w->itemOnCard(name);
            QVERIFY(shown->height() > shown->width());  // sized for three full-width spaces, vertical
        }
        const QSize card = w->card()->cardSize();
        QCOMPARE(inscription->pos(), CardLayout::inscriptionPosition(card, inscription->size()));
        QCOMPARE(names->pos(), CardLayout::namesPosition(card, names->size()));
        QCOMPARE(names->y(), 793 / 7 * 5);
        QCOMPARE(w->design().namesAlignment, ItemAlignment::Right);
        QCOMPARE(w->selectedItem(), Design::InscriptionName);
        QCOMPARE(inscription->LineColor, QColor(0, 0, 255));
        QCOMPARE(names->LineColor, QColor(128, 128, 128));
        QCOMPARE(control<QLabel>(*w, u"lblFldName"_s)->text(), u"表書き"_s);
        QCOMPARE(frontToBack(*w), QStringList({u"PaintBoxEL1"_s, u"PaintBoxEL2"_s}));
        auto *mizuhiki = control<QComboBox>(*w, u"cmbMizuhiki"_s);
        QCOMPARE(mizuhiki->currentText(), u"水引なし"_s);
        QCOMPARE(mizuhiki->count(), 8);
        auto *inscriptions = control<QComboBox>(*w, u"cmbOmote"_s);
        QCOMPARE(inscriptions->count(), w->settings().keiji.size());
        QCOMPARE(inscriptions->itemText(0), u"御祝"_s);
        // The panel shows the inscription item's font, which resolves through our font rules.
        QCOMPARE(control<FontNameComboBox>(*w, u"fcmbFldFont"_s)->currentText(), u"@ＭＳ 明朝"_s);
        auto *fontSize = control<QComboBox>(*w, u"cmbFontSize"_s);
        QCOMPARE(fontSize->currentText(), u"11"_s);
        QCOMPARE(fontSize->count(), 36);
        QVERIFY(w->bootDesign().isEmpty());

        // For a person to look at: the whole window as it was drawn.
        w->resize(1600, 1000);
        QApplication::processEvents();
        QVERIFY(w->grab().save(QDir::currentPath() + u"/mainwindow-first-start.png"_s));

        // The card is centred in its frame.
        const QPoint expected = CardLayout::centeredCardPosition(w->card()->frameSize(), card);
        QCOMPARE(w->card()->pnlCard->pos(), expected);

        // The two items are for good: their menu offers no deletion, an added item's does.
        w->addTextItem();
        auto *menu = control<QMenu>(*w, u"pmnuFld"_s);
        auto *deleteItem = control<QAction>(*w, u"mnuDelFld"_s);
        for (const QString &name : {Design::InscriptionName, Design::NamesName, u"PaintBoxEL3"_s}) {
            clickItem(*w, name, Qt::RightButton);
            QTRY_VERIFY(menu->isVisible());
            QCOMPARE(deleteItem->isEnabled(), name == u"PaintBoxEL3"_s);
            menu->close();
        }
    }

    // Texts on the card are drawn by the vertical text engine inside their frames: the
    // inscription as one column, two names as two columns, the first on the right, both
    // ending at the bottom (下揃え).
    void textOnTheCard()
    {
        auto w = start();
        auto *fontSize = control<QComboBox>(*w, u"cmbFontSize"_s);
        // Typed into the panel as a user would: the inscription is selected at start.
        control<QComboBox>(*w, u"cmbOmote"_s)->setEditText(u"御祝"_s);
        fontSize->setCurrentText(u"36"_s);
        clickItem(*w, Design::NamesName);
        QCOMPARE(w->selectedItem(), Design::NamesName);
        control<QPlainTextEdit>(*w, u"memNagaki"_s)->setPlainText(u"山田太郎\n花子"_s);
        fontSize->setCurrentText(u"24"_s);
        const QImage card = w->card()->pnlCard->grab().toImage();
        card.save(QDir::currentPath() + u"/card-texts.png"_s);

        TextItemFrame *inscriptionShown = inscriptionItem(*w);
        const QRect inscription = inscriptionShown->geometry();
        // 36 pt is a 48-pixel em: the column is the font's cell + 2, two kanji + 1 long.
        QCOMPARE(designItem(*w, Design::InscriptionName).fontSize, 36);
        const FontSpec measured = DesignLayout::textItem(w->design(), designItem(*w, Design::InscriptionName),
                                                       w->card()->cardSize(), w->ppi())
                                      .measuredFont;
        const int cell = EngineTextMetrics(measured).textHeight(QString());
        QCOMPARE(measured.pixelSize, 48.0);
        QCOMPARE(inscription.size(), QSize(cell + 2, 97));
        const QRect ink = inkBox(card, inscription.adjusted(1, 1, -1, -1));
        QVERIFY(ink.height() > 80 && ink.width() > 35 && ink.width() < 50);

        const QRect names = namesItem(*w)->geometry();
        const QRect inside = names.adjusted(1, 1, -1, -1);
        const QRect right = inkBox(card, QRect(inside.center().x(), inside.top(), inside.width() / 2, inside.height()));
        const QRect left = inkBox(card, QRect(inside.left(), inside.top(), inside.width() / 2, inside.height()));
        QVERIFY(!right.isEmpty() && !left.isEmpty());
        QVERIFY2(right.height() > 1.7 * left.height(), "山田太郎 is twice as long as 花子");
        QVERIFY(qAbs(right.bottom() - left.bottom()) <= 4);  // both end at the bottom
        QVERIFY(names.bottom() - right.bottom() <= 6);
    }

    void menuBar()
    {
        auto w = start();
        QStringList captions;
        for (QAction *menu : control<QMenuBar>(*w, u"mnuMain"_s)->actions()) {
            captions.append(menu->text());
            for (QAction *item : menu->menu()->actions())
                captions.append(item->isSeparator() ? u"-"_s : item->text());
        }
        QCOMPARE(captions, QStringList({u"ﾌｧｲﾙ(&F)"_s, u"新規作成(&N)"_s, u"開く(&O)"_s, u"保存(&S)"_s, u"-"_s,
                                        u"履歴"_s, u"-"_s, u"終了(&X)"_s, u"編集(&E)"_s, u"元に戻す"_s,
                                        u"やり直し"_s, u"-"_s, u"整える"_s, u"設定(&S)"_s, u"設定画面"_s,
                                        u"弔事の水引を関西・北陸の習わしにする"_s, u"-"_s, u"関連付け"_s,
                                        u"印刷(&P)"_s, u"印刷(&P)"_s, u"名簿から印刷(&L)..."_s,
                                        u"位置調整用紙(&C)..."_s, u"ヘルプ(&H)"_s,
                                        u"ヘルプ(&O)"_s, u"-"_s, u"バージョン情報(&A)"_s}));
        QCOMPARE(control<QAction>(*w, u"actHelpOpen"_s)->shortcut(), QKeySequence(Qt::Key_F1));
    }

    // The long part of a hint goes to the status bar when the mouse enters a control.
    void hintsInStatusBar()
    {
        auto w = start();
        auto *mizuhiki = control<QComboBox>(*w, u"cmbMizuhiki"_s);
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(mizuhiki, &enter);
        QCOMPARE(w->panelText(WindowBase::HintPanel), u"印刷する水引を選択します。"_s);
        QCOMPARE(mizuhiki->toolTip(), u"水引種類"_s);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(mizuhiki, &leave);
        QCOMPARE(w->panelText(WindowBase::HintPanel), QString());
        QApplication::sendEvent(namesItem(*w), &enter);
        QCOMPARE(w->panelText(WindowBase::HintPanel), u"名前"_s);
    }

    // At the smallest width the window allows, every caption and control of the top panel
    // is whole and apart from the others, whichever item is selected; the long hint of the
    // status bar has the rest of the bar.
    void topPanelWholeAtTheSmallestWidth_data()
    {
        QTest::addColumn<int>("selected");  // 1 the inscription, 2 the names, 3 an extra text
        QTest::newRow("表書き") << 1;
        QTest::newRow("名前") << 2;
        QTest::newRow("追加項目") << 3;
    }
    void topPanelWholeAtTheSmallestWidth()
    {
        QFETCH(int, selected);
        auto w = start();
        w->resize(w->minimumWidth(), 600);
        QCOMPARE(w->minimumWidth(), 1024);
        if (selected == 2)
            clickItem(*w, Design::NamesName);
        if (selected == 3)
            w->addTextItem();
        control<QComboBox>(*w, u"cmbMizuhiki"_s)->setCurrentIndex(4);  // the longest kind: 結びきり（紅白鮑あり）
        control<ColorComboBox>(*w, u"ccmbFontColor"_s)->setSelectedColor(QColor(10, 20, 30));  // a colour outside the list
        QApplication::processEvents();
        QCOMPARE(w->width(), 1024);
        auto *topPanel = control<QFrame>(*w, u"Panel1"_s);
        QVERIFY(topPanel->layout()->minimumSize().width() <= 1024);

        QWidget *dummy = control(*w, u"edtDummy"_s);
        QList<QWidget *> controls;
        for (QWidget *widget : topPanel->findChildren<QWidget *>()) {
            const bool control = qobject_cast<QAbstractButton *>(widget) || qobject_cast<QLabel *>(widget)
                                 || qobject_cast<QComboBox *>(widget) || qobject_cast<QAbstractSpinBox *>(widget)
                                 || qobject_cast<QPlainTextEdit *>(widget);
            if (control && widget->isVisible() && widget != dummy)
                controls.append(widget);
        }
        const QRect panel = topPanel->contentsRect();
        for (QWidget *a : controls) {
            const QRect at(a->mapTo(topPanel, QPoint(0, 0)), a->size());
            const bool text = qobject_cast<QAbstractButton *>(a) || qobject_cast<QLabel *>(a);
            const int needed = text ? a->sizeHint().width() : qMax(a->minimumSizeHint().width(), a->minimumWidth());
            QVERIFY2(panel.contains(at) && a->width() >= needed,
                     qPrintable(u"%1 at %2,%3 %4x%5, needs %6"_s.arg(a->objectName()).arg(at.x()).arg(at.y())
                                    .arg(at.width()).arg(at.height()).arg(needed)));
            for (QWidget *b : controls) {
                const QRect other(b->mapTo(topPanel, QPoint(0, 0)), b->size());
                QVERIFY2(a == b || a->isAncestorOf(b) || b->isAncestorOf(a) || !at.intersects(other),
                         qPrintable(a->objectName() + u" overlaps "_s + b->objectName()));
            }
        }
        // The font combo shows the whole name of its font and its arrow.
        auto *font = control<FontNameComboBox>(*w, u"fcmbFldFont"_s);
        const QFontMetrics metrics(font->font());
        QVERIFY(font->width() >= metrics.horizontalAdvance(font->currentText()) + 30);

        auto *hint = w->findChild<QLabel *>(u"stbPanel3"_s);
        QVERIFY(hint->width() > w->width() / 2);
    }

    // A text colour outside the list shows by a name a person can read, with its swatch.
    void colourOutsideTheList()
    {
        auto w = start();
        auto *colour = control<ColorComboBox>(*w, u"ccmbFontColor"_s);
        colour->setSelectedColor(QColor(128, 0, 0));
        QCOMPARE(colour->currentText(), u"栗色"_s);
        QVERIFY(!colour->itemIcon(colour->currentIndex()).isNull());
        colour->setSelectedColor(QColor(10, 20, 30));
        QCOMPARE(colour->currentText(), u"指定色"_s);
        QCOMPARE(colour->selectedColor(), QColor(10, 20, 30));
        QCOMPARE(colour->itemData(colour->currentIndex(), Qt::ToolTipRole).toString(), u"RGB(10, 20, 30)"_s);
        // Its name is whole in the box.
        const QFontMetrics metrics(colour->font());
        w->resize(w->minimumWidth(), 600);
        QApplication::processEvents();
        QVERIFY(colour->width() >= metrics.horizontalAdvance(u"指定色"_s) + 16 + 20);
    }

    void settingsFromFile()
    {
        writeBytes(m_env->dataFolder() + u"KZRU.INI"_s,
                  "[POSI]\r\nHPOS=1,5\r\nVPOS=-2.5\r\n[SETING]\r\nFONTSZ1=abc\r\nFONTCL0=0x0000FF\r\n"
                  "FONTNM2=@IPAex明朝\r\nACTCOLOR=$0000FF\r\n");
        auto w = start();
        QVERIFY(m_asked.isEmpty());
        QCOMPARE(control<NumberEdit>(*w, u"nedtOfsetX"_s)->value(), 0.0);
        QCOMPARE(control<NumberEdit>(*w, u"nedtOfsetY"_s)->value(), -2.5);
        QCOMPARE(designItem(*w, Design::InscriptionName).color, QColor(255, 0, 0));
        QCOMPARE(inscriptionItem(*w)->LineColor, QColor(255, 0, 0));
        QCOMPARE(designItem(*w, Design::NamesName).fontSize, 11);
    }

    void closingNoKeepsWindowAndWritesNothing()
    {
        auto w = start();
        control<NumberEdit>(*w, u"nedtOfsetY"_s)->setValue(1.5);
        m_answer = QMessageBox::No;
        QTest::keyClick(control(*w, u"edtDummy"_s), Qt::Key_Escape);
        QCOMPARE(askedTexts(), QStringList({u"終了します。\r\nよろしいですか？"_s}));
        QCOMPARE(m_asked.first().title, u"情報"_s);
        QCOMPARE(m_asked.first().buttons, QMessageBox::Yes | QMessageBox::No);
        QVERIFY(w->isVisible());
        QCOMPARE(QFileInfo(m_env->dataFolder() + u"KZRU.INI"_s).size(), 0);
    }

    void closingYesWritesEveryKey()
    {
        writeBytes(m_env->dataFolder() + u"KZRU.INI"_s, "[Other]\r\nKeep=this\r\n");
        auto w = start();
        control<NumberEdit>(*w, u"nedtOfsetY"_s)->setValue(1.5);
        control<NumberEdit>(*w, u"nedtOfsetX"_s)->setValue(-0.3);
        m_answer = QMessageBox::Yes;
        control<QAction>(*w, u"Exit1"_s)->trigger();
        QCOMPARE(askedTexts(), QStringList({u"終了します。\r\nよろしいですか？"_s}));
        QVERIFY(!w->isVisible());
        const QString ini = QString::fromLatin1(readBytes(m_env->dataFolder() + u"KZRU.INI"_s));
        QVERIFY2(ini.contains(u"[Other]\r\nKeep=this"_s), qPrintable(ini));
        QStringList keys;
        for (const QString &line : ini.split(u"\r\n"_s)) {
            if (line.contains(u'='))
                keys.append(line.section(u'=', 0, 0));
        }
        QCOMPARE(keys, QStringList({u"Keep"_s, u"VPOS"_s, u"HPOS"_s, u"RIREKI"_s, u"FONTNM0"_s, u"FONTSZ0"_s,
                                    u"FONTCL0"_s, u"FONTNM1"_s, u"FONTSZ1"_s, u"FONTCL1"_s, u"FONTNM2"_s,
                                    u"FONTSZ2"_s, u"FONTCL2"_s, u"ACTCOLOR"_s, u"NOTCOLOR"_s}));
        QVERIFY(ini.contains(u"VPOS=1.5\r\n"_s));
        QVERIFY(ini.contains(u"HPOS=-0.3\r\n"_s));

        // The next start shows the offsets again.
        m_asked.clear();
        auto again = start();
        QCOMPARE(control<NumberEdit>(*again, u"nedtOfsetY"_s)->value(), 1.5);
        QCOMPARE(control<NumberEdit>(*again, u"nedtOfsetX"_s)->value(), -0.3);
    }

    // Without a usable data folder Kazaru says so, asks to close, and runs on with defaults.
    void unusableDataFolder()
    {
        // A file where the folder should be: not even root can make the folder there.
        writeBytes(m_env->root() + u"/data/Kazaru"_s, "a file where the folder should be");
        m_answer = QMessageBox::No;
        auto w = start();
        QTRY_COMPARE(askedTexts(), QStringList({u"INIの取得に失敗しました。"_s, u"終了します。\r\nよろしいですか？"_s}));
        QCOMPARE(m_asked.first().title, u"警告"_s);
        QVERIFY(w->isVisible());
        QCOMPARE(designItem(*w, Design::InscriptionName).fontName, u"@ＭＳ 明朝"_s);
    }

    void lastParameterIsTheDesign()
    {
        MainWindow w({u"one.kzru"_s, u"/tmp/お祝い 2.kzru"_s});
        QCOMPARE(w.bootDesign(), u"/tmp/お祝い 2.kzru"_s);
    }
};

KAZARU_WIDGET_TEST_MAIN(TstMainWindow)

#include "tst_mainwindow.moc"
