// What the card shows, taken from the screen (the window's backing store), not from the
// widgets' state: every text item's ink lies where the printed page puts it, however the
// design reached the card — opened from a file, from the history, typed in after 新規作成,
// after a paper change. The page is drawn by the print path at the card's scale.
#include "TestFiles.h"
#include "WidgetTestMain.h"
#include "WindowControls.h"
#include "WindowFixture.h"

#include "ui/card/CardFrame.h"
#include "ui/card/PictureItemFrame.h"
#include "ui/card/TextItemFrame.h"
#include "core/docs/DesignFile.h"
#include "ui/docs/HistoryDialog.h"
#include "ui/platform/FontNameComboBox.h"
#include "core/print/PageCanvas.h"
#include "core/print/PageContent.h"
#include "ui/print/CurrentPrinter.h"
#include "core/settings/Cp932.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

using namespace Qt::StringLiterals;
using WindowControls::control;
using WindowControls::inscriptionItem;
using WindowControls::namesItem;

namespace {

struct Ink {
    QRect box;
    int count = 0;
};

// Pixels that differ between two pictures of the same area.
Ink inkBetween(const QImage &with, const QImage &without, const QRect &area)
{
    Ink ink;
    const QRect inside = area.intersected(with.rect()).intersected(without.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb a = with.pixel(x, y);
            const QRgb b = without.pixel(x, y);
            if (qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) > 96) {
                ink.box |= QRect(x, y, 1, 1);
                ++ink.count;
            }
        }
    }
    return ink;
}

QString describe(const Ink &ink)
{
    return u"%1 pixels in %2,%3 %4x%5"_s.arg(ink.count).arg(ink.box.x()).arg(ink.box.y()).arg(ink.box.width())
        .arg(ink.box.height());
}

// Japanese arrives as the input method commits it.
void typeJapanese(QWidget *widget, const QString &text)
{
    widget->setFocus();
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

QString resource(const QString &name) { return QStringLiteral(KAZARU_RESOURCES "/") + name; }

struct DesignCase {
    QString name;
    QStringList lines;  // without the file tag
};

} // namespace

class TstCardView : public QObject
{
    Q_OBJECT
    WindowFixture F;

    MainWindow &w() { return *F.window; }
    QComboBox *cmbOmote() { return control<QComboBox>(w(), u"cmbOmote"_s); }
    QComboBox *cmbMoji() { return control<QComboBox>(w(), u"cmbMoji"_s); }
    QComboBox *cmbFontSize() { return control<QComboBox>(w(), u"cmbFontSize"_s); }
    QPlainTextEdit *memNagaki() { return control<QPlainTextEdit>(w(), u"memNagaki"_s); }
    // The property panel takes typing only while a text item is selected.
    bool panelReady() { return control<QFrame>(w(), u"pnlFld"_s)->isEnabled(); }

    // The card as the screen has it: the window's backing store, cut to the card.
    QImage screenCard()
    {
        QApplication::processEvents();
        QTest::qWait(20);
        QApplication::processEvents();
        const QImage shot = w().screen()->grabWindow(w().winId()).toImage().convertToFormat(QImage::Format_RGB32);
        QWidget *card = w().card()->pnlCard;
        return shot.copy(QRect(card->mapTo(&w(), QPoint(0, 0)), card->size()));
    }

    // The print path's page at the card's scale, with or without its text items.
    QImage pageAtCardScale(bool withText)
    {
        PageContent page = w().printedPage();
        if (!withText)
            page.backToFront.removeIf([](const PageContent::Item &item) {
                return item.kind == PageContent::Item::Kind::Text;
            });
        QImage image(w().card()->pnlCard->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        PageCanvas::mapToSheet(painter, w().ppi(), QRectF(), QPoint());
        PageCanvas canvas(painter);
        page.draw(canvas);
        return image;
    }

    static qsizetype differingPixels(const QImage &a, const QImage &b)
    {
        qsizetype count = 0;
        for (int y = 0; y < a.height(); ++y) {
            const auto *lineA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
            const auto *lineB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = lineA[x], q = lineB[x];
                if (qAbs(qRed(p) - qRed(q)) > 48 || qAbs(qGreen(p) - qGreen(q)) > 48 || qAbs(qBlue(p) - qBlue(q)) > 48)
                    ++count;
            }
        }
        return count;
    }

    // Every text item's ink on the screen's card matches the page's, item by item, and what
    // lies under them matches too.
    // The card on the screen without the items' frames (the card's own, not the paper's).
    QImage screenCardWithoutFrames()
    {
        QList<QWidget *> frames;
        for (TextItemFrame *text : w().textItems())
            frames.append(text);
        for (PictureItemFrame *picture : w().pictureItems())
            frames.append(picture);
        for (QWidget *frame : frames)
            frame->hide();
        const QImage shown = screenCard();
        for (QWidget *frame : frames)
            frame->show();
        return shown;
    }

    void verifyCardShowsPage(const QString &way)
    {
        const QList<TextItemFrame *> texts = w().textItems();
        const QImage shown = screenCardWithoutFrames();
        const QImage page = pageAtCardScale(true);
        const QImage pageBackground = pageAtCardScale(false);
        QVERIFY2(!texts.isEmpty(), qPrintable(way));
        // The mizuhiki, the pictures and the texts: the same but for resampling at the
        // pictures' edges (a missing or misplaced picture or text changes far more).
        const qsizetype differing = differingPixels(shown, page);
        QVERIFY2(differing * 100 < qsizetype(shown.width()) * shown.height(),
                 qPrintable(u"%1: %2 pixels differ"_s.arg(way).arg(differing)));
        for (TextItemFrame *item : texts) {
            const QRect inside = item->geometry().adjusted(1, 1, -1, -1);
            const Ink onCard = inkBetween(shown, pageBackground, inside);
            const Ink onPage = inkBetween(page, pageBackground, inside);
            const QString what = u"%1, %2: card %3, page %4"_s.arg(way, item->objectName(), describe(onCard),
                                                                  describe(onPage));
            if (onPage.count == 0) {
                QVERIFY2(onCard.count == 0, qPrintable(what));
                continue;
            }
            QVERIFY2(onCard.count > 0, qPrintable(what));
            const int slack = 3;
            QVERIFY2(qAbs(onCard.box.left() - onPage.box.left()) <= slack
                         && qAbs(onCard.box.top() - onPage.box.top()) <= slack
                         && qAbs(onCard.box.right() - onPage.box.right()) <= slack
                         && qAbs(onCard.box.bottom() - onPage.box.bottom()) <= slack,
                     qPrintable(what));
            QVERIFY2(onCard.count * 2 > onPage.count && onCard.count < onPage.count * 2, qPrintable(what));
        }
    }

    QString placeDesign(const DesignCase &design)
    {
        const QString path = F.env->root() + u"/designs/"_s + design.name + u".kzru"_s;
        writeBytes(path, Cp932::encodeText((QStringList{DesignFile::fileTag()} + design.lines).join(u"\r\n"_s) + u"\r\n"_s));
        if (!w().printer().SaveToFile(DesignFile::printerSettingsPath(path)))
            qWarning("printer settings not saved");
        return path;
    }

    // The history dialog's newest entry, chosen as a user chooses it.
    void openNewestHistoryEntry()
    {
        bool chosen = false;
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<HistoryDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialog->lstvRireki->setCurrentItem(dialog->lstvRireki->topLevelItem(0));
            dialog->bbtnUpdate->click();
            chosen = true;
        });
        w().showHistory();
        QVERIFY(chosen);
    }

private Q_SLOTS:
    void init()
    {
        F.start();
        w().resize(1600, 1400);  // the whole card on the screen
        QApplication::processEvents();
        F.answer = QMessageBox::Yes;
    }
    void cleanup() { F.stop(); }

    void designReachedEveryWay_data()
    {
        QTest::addColumn<DesignCase>("design");
        const QString picture = resource(u"awabi/awaM.bmp"_s);
        QTest::newRow("vertical, one name, mizuhiki")
            << DesignCase{u"一名"_s,
                      {u"OPTOMT1"_s, u"OPTSOL1"_s, u"GYOKAN5"_s, u"MIZCMB1"_s, u"OFFSLR0"_s, u"OFFSUD0"_s,
                       u"TXTOMT御祝"_s, u"NAMEMJ山田太郎"_s,
                       u"FLDDATPaintBoxEL2,\"@ＭＳ 明朝\",36,0,420,360,1,0,0,\"\""_s,
                       u"FLDDATPaintBoxEL1,\"@ＭＳ 明朝\",48,0,40,360,1,0,0,\"御祝\""_s}};
        QTest::newRow("three names, the middle one empty, centred and bold")
            << DesignCase{u"連名均等"_s,
                      {u"OPTOMT1"_s, u"OPTSOL1"_s, u"GYOKAN3.5"_s, u"MIZCMB3"_s, u"TXTOMT寿"_s,
                       u"NAMEMJ山田太郎"_s, u"NAMEMJ"_s, u"NAMEMJ佐藤花子"_s,
                       u"FLDDATPaintBoxEL2,\"@ＭＳ 明朝\",28,0,430,300,1,0,1,\"\""_s,
                       u"FLDDATPaintBoxEL1,\"@ＭＳ 明朝\",48,0,30,360,1,0,1,\"寿\""_s}};
        QTest::newRow("names at the top, italic, brush font")
            << DesignCase{u"上揃え"_s,
                      {u"OPTOMT2"_s, u"OPTSOL2"_s, u"GYOKAN5"_s, u"MIZCMB5"_s, u"TXTOMT御霊前"_s,
                       u"NAMEMJ山田太郎"_s, u"NAMEMJ花子"_s,
                       u"FLDDATPaintBoxEL2,\"@衡山毛筆フォント\",28,3158064,430,300,1,1,0,\"\""_s,
                       u"FLDDATPaintBoxEL1,\"@衡山毛筆フォント\",40,3158064,30,360,1,0,0,\"御霊前\""_s}};
        QTest::newRow("names at the bottom")
            << DesignCase{u"下揃え"_s,
                      {u"OPTOMT1"_s, u"OPTSOL3"_s, u"GYOKAN2"_s, u"MIZCMB0"_s, u"TXTOMT御礼"_s,
                       u"NAMEMJ山田太郎"_s, u"NAMEMJ一郎"_s, u"NAMEMJ花子"_s,
                       u"FLDDATPaintBoxEL2,\"@ＭＳ 明朝\",24,0,430,300,1,0,0,\"\""_s,
                       u"FLDDATPaintBoxEL1,\"@ＭＳ 明朝\",48,0,30,360,1,0,0,\"御礼\""_s}};
        QTest::newRow("horizontal inscription and names")
            << DesignCase{u"横書き"_s,
                      {u"OPTOMT3"_s, u"OPTSOL2"_s, u"GYOKAN4"_s, u"MIZCMB0"_s, u"TXTOMT粗品"_s,
                       u"NAMEMJ山田商店"_s, u"NAMEMJ代表 山田太郎"_s,
                       u"FLDDATPaintBoxEL2,\"ＭＳ ゴシック\",20,0,400,250,0,0,0,\"\""_s,
                       u"FLDDATPaintBoxEL1,\"ＭＳ 明朝\",40,0,60,300,0,0,0,\"粗品\""_s}};
        // 縦中横: 20 and 3 upright in one cell, 123 turned as without it; the names item
        // without it, as a design of an older version.
        QTest::newRow("upright digits")
            << DesignCase{u"縦中横"_s,
                      {u"OPTOMT1"_s, u"OPTSOL2"_s, u"GYOKAN5"_s, u"MIZCMB0"_s, u"TXTOMT創業20周年"_s,
                       u"NAMEMJ第3回"_s, u"NAMEMJ123番地"_s,
                       u"FLDDATPaintBoxEL2,\"@ＭＳ 明朝\",28,0,420,360,1,0,0,\"\""_s,
                       u"FLDDATPaintBoxEL1,\"@ＭＳ 明朝\",48,0,40,360,1,0,0,\"創業20周年\""_s,
                       u"FLDDATPaintBoxEL3,\"@ＭＳ 明朝\",28,0,420,200,1,0,0,\"第3回 123番地\""_s,
                       u"TCYFLDPaintBoxEL1"_s, u"TCYFLDPaintBoxEL3"_s}};
        // 会社名・肩書: the first line smaller, from the top, on the names' right; across the
        // top when horizontal.
        QTest::newRow("company line beside the names")
            << DesignCase{u"肩書"_s,
                      {u"OPTOMT1"_s, u"OPTSOL3"_s, u"GYOKAN3"_s, u"MIZCMB0"_s, u"TXTOMT御祝"_s,
                       u"NAMEMJ株式会社山田商店"_s, u"NAMEMJ山田太郎"_s,
                       u"FLDDATPaintBoxEL2,\"@ＭＳ 明朝\",32,0,420,360,1,0,0,\"\""_s,
                       u"FLDDATPaintBoxEL1,\"@ＭＳ 明朝\",48,0,40,360,1,0,0,\"御祝\""_s, u"NAMTTL1"_s}};
        QTest::newRow("title line over horizontal names, spread")
            << DesignCase{u"肩書横"_s,
                      {u"OPTOMT1"_s, u"OPTSOL1"_s, u"GYOKAN3"_s, u"MIZCMB0"_s, u"TXTOMT御祝"_s,
                       u"NAMEMJ代表取締役"_s, u"NAMEMJ山田太郎"_s,
                       u"FLDDATPaintBoxEL2,\"ＭＳ 明朝\",32,0,400,250,0,1,0,\"\""_s,
                       u"FLDDATPaintBoxEL1,\"ＭＳ 明朝\",40,0,60,300,0,0,0,\"御祝\""_s, u"NAMTTL1"_s}};
        QTest::newRow("extra texts and a picture")
            << DesignCase{u"追加項目"_s,
                      {u"OPTOMT1"_s, u"OPTSOL1"_s, u"GYOKAN5"_s, u"MIZCMB0"_s, u"TXTOMT御祝"_s,
                       u"NAMEMJ山田太郎"_s,
                       u"FLDDATPaintBoxEL2,\"@ＭＳ 明朝\",36,0,420,360,1,0,0,\"\""_s,
                       u"FLDDATPaintBoxEL1,\"@ＭＳ 明朝\",48,0,40,360,1,0,0,\"御祝\""_s,
                       u"FLDDATPaintBoxEL3,\"@ＭＳ 明朝\",14,255,40,60,1,0,0,\"吉日\""_s,
                       u"FLDDATPaintBoxEL4,\"ＭＳ 明朝\",16,0,700,60,0,1,0,\"株式会社 山田商店\""_s,
                       u"IMGDATImageEL1,40,600,60,45,\""_s + picture + u"\""_s}};
    }
    void designReachedEveryWay()
    {
        QFETCH(DesignCase, design);
        const QString path = placeDesign(design);

        w().loadDesign(path);
        QCOMPARE(F.asked, QStringList());
        verifyCardShowsPage(u"opened from its file"_s);

        QVERIFY(w().keepPrintedDesign());
        w().newDesign();
        openNewestHistoryEntry();
        QCOMPARE(F.asked, QStringList{u"入力中のデータはクリアされます。\r\nよろしいですか？"_s});
        verifyCardShowsPage(u"opened from the history"_s);

        // Typed in after 新規作成: the panel is ready for the inscription at once.
        w().newDesign();
        QVERIFY(panelReady());
        typeJapanese(cmbOmote()->lineEdit(), u"御祝"_s);
        typeJapanese(memNagaki(), u"山田"_s);
        QCOMPARE(w().design().inscription, u"御祝"_s);
        verifyCardShowsPage(u"typed in after 新規作成"_s);

        w().loadDesign(path);
        QVERIFY(w().printer().applyChoice(
            {w().printer().PrinterName(), u"B5"_s, QPageLayout::Portrait, QPrinter::Auto}));
        w().applyPaperChange();
        verifyCardShowsPage(u"after a paper change"_s);
    }

    // Edited through the panel, the keys and the edit menu as a user edits: after each row the
    // card shows the page of the design the window holds (what it saves and prints).
    void editedByHand_data()
    {
        QTest::addColumn<QStringList>("steps");
        const QString three = u"names:山田太郎|佐藤花子|鈴木一郎"_s;
        QTest::newRow("names italic") << QStringList{three, u"click:ssbIta"_s};
        QTest::newRow("names at the top, bold, wider spacing")
            << QStringList{three, u"click:rbSoroe2"_s, u"click:ssbBold"_s, u"spacing:9.5"_s};
        QTest::newRow("names at the bottom, then horizontal") << QStringList{three, u"click:rbSoroe3"_s, u"click:ssbTate"_s};
        QTest::newRow("horizontal italic names, spread")
            << QStringList{three, u"click:ssbTate"_s, u"click:ssbIta"_s, u"click:rbSoroe1"_s};
        QTest::newRow("inscription longer, larger, bold and italic")
            << QStringList{u"inscription:御結婚御祝"_s, u"size:64"_s, u"click:ssbBold"_s, u"click:ssbIta"_s};
        QTest::newRow("company line, then 外一同")
            << QStringList{u"names:株式会社山田商店|山田太郎|佐藤花子|鈴木一郎|田中次郎"_s, u"click:ssbTitle"_s,
                           u"click:ssbOthers"_s};
        QTest::newRow("夫婦") << QStringList{u"names:山田太郎|花子"_s, u"click:ssbCouple"_s};
        QTest::newRow("nudged with the arrow keys, then centred")
            << QStringList{three, u"key:Left"_s, u"key:Left"_s, u"key:Up"_s, u"click:ssbFldCenter"_s};
        QTest::newRow("an extra text, horizontal, smaller")
            << QStringList{u"add"_s, u"moji:内祝 第3回"_s, u"click:ssbTate"_s, u"size:20"_s};
        QTest::newRow("undone and redone")
            << QStringList{three, u"click:ssbIta"_s, u"click:rbSoroe2"_s, u"undo"_s, u"undo"_s, u"redo"_s};
        QTest::newRow("after a paper change") << QStringList{three, u"click:ssbIta"_s, u"paper:B5"_s};
    }
    void editedByHand()
    {
        QFETCH(QStringList, steps);
        typeJapanese(cmbOmote()->lineEdit(), u"御祝"_s);
        for (const QString &step : steps) {
            const QString what = step.section(u':', 0, 0);
            const QString value = step.section(u':', 1);
            if (what == u"names"_s) {
                QTest::mouseClick(namesItem(w()), Qt::LeftButton, {}, QPoint(3, 3));
                const QStringList names = value.split(u'|');
                for (qsizetype i = 0; i < names.size(); ++i) {
                    if (i > 0)
                        QTest::keyClick(memNagaki(), Qt::Key_Return);
                    typeJapanese(memNagaki(), names.at(i));
                }
            } else if (what == u"inscription"_s) {
                QTest::mouseClick(inscriptionItem(w()), Qt::LeftButton, {}, QPoint(3, 3));
                cmbOmote()->lineEdit()->selectAll();
                typeJapanese(cmbOmote()->lineEdit(), value);
            } else if (what == u"moji"_s) {
                cmbMoji()->lineEdit()->selectAll();
                typeJapanese(cmbMoji()->lineEdit(), value);
            } else if (what == u"click"_s) {
                auto *button = control<QAbstractButton>(w(), value);
                QVERIFY2(button && button->isEnabled(), qPrintable(step));
                button->click();
            } else if (what == u"size"_s) {
                QVERIFY2(cmbFontSize()->findText(value) >= 0, qPrintable(step));
                cmbFontSize()->setCurrentText(value);
            } else if (what == u"spacing"_s) {
                control<QDoubleSpinBox>(w(), u"nedtGSpace"_s)->setValue(value.toDouble());
            } else if (what == u"key"_s) {
                auto *dummy = control<QLineEdit>(w(), u"edtDummy"_s);
                dummy->setFocus();
                QTest::keyClick(dummy, value == u"Left"_s ? Qt::Key_Left : Qt::Key_Up);
            } else if (what == u"add"_s) {
                w().addTextItem();
            } else if (what == u"undo"_s || what == u"redo"_s) {
                auto *action = w().findChild<QAction *>(what == u"undo"_s ? u"actUndo"_s : u"actRedo"_s);
                QVERIFY2(action && action->isEnabled(), qPrintable(step));
                action->trigger();
            } else if (what == u"paper"_s) {
                QVERIFY(w().printer().applyChoice(
                    {w().printer().PrinterName(), value, QPageLayout::Portrait, QPrinter::Auto}));
                w().applyPaperChange();
            } else {
                QFAIL(qPrintable(u"unknown step "_s + step));
            }
        }
        verifyCardShowsPage(steps.join(u" → "_s));
    }

    // Typed into a fresh window, item by item through the panel, and after a picture was
    // selected: the panel takes the typing and the card shows it.
    // Italic letters may lean out of their item in vertical writing (the item keeps half a
    // cell for the slant, so little does): the card shows what the paper shows there, not
    // cut at the item's edge.
    void inkOutsideItsItem()
    {
        w().addTextItem();
        const QString name = w().selectedItem();
        typeJapanese(cmbMoji()->lineEdit(), u"ffff"_s);
        cmbFontSize()->setCurrentText(u"72"_s);
        control<QToolButton>(w(), u"ssbIta"_s)->click();
        w().placeItem(name, QRect(400, 200, 1, 1));
        const QRect item = w().itemOnCard(name)->geometry();
        const QImage shown = screenCardWithoutFrames();
        const QImage page = pageAtCardScale(true);
        const QImage background = pageAtCardScale(false);
        const QRect around = item.adjusted(-item.width(), -item.height() / 2, item.width(), item.height() / 2);
        const QRegion outside = QRegion(around) - QRegion(item);
        qsizetype onPage = 0;
        qsizetype onCard = 0;
        for (const QRect &part : outside) {
            onPage += inkBetween(page, background, part).count;
            onCard += inkBetween(shown, background, part).count;
        }
        QVERIFY2(onCard * 4 >= onPage * 3 && onCard <= onPage * 2 + 5,
                 qPrintable(u"outside the item: card %1 pixels of ink, page %2"_s.arg(onCard).arg(onPage)));
    }

    void typedIn()
    {
        typeJapanese(cmbOmote()->lineEdit(), u"御結婚御祝"_s);
        cmbFontSize()->setCurrentText(u"40"_s);
        QTest::mouseClick(namesItem(w()), Qt::LeftButton, {}, QPoint(3, 3));
        typeJapanese(memNagaki(), u"山田太郎"_s);
        QTest::keyClick(memNagaki(), Qt::Key_Return);
        typeJapanese(memNagaki(), u"佐藤花子"_s);
        w().addTextItem();
        typeJapanese(cmbMoji()->lineEdit(), u"内祝"_s);
        w().addPictureItem(resource(u"awabi/awaS.bmp"_s));
        PictureItemFrame *picture = w().pictureItems().first();
        w().placeItem(picture->objectName(), QRect(QPoint(650, 650), picture->size()));  // clear of the texts
        verifyCardShowsPage(u"typed in"_s);

        // A picture selected, then the inscription: typing goes into it at once.
        QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(picture->width() / 2, picture->height() / 2));
        QVERIFY(!panelReady());
        QTest::mouseClick(inscriptionItem(w()), Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(panelReady());
        cmbOmote()->lineEdit()->selectAll();
        typeJapanese(cmbOmote()->lineEdit(), u"寿"_s);
        verifyCardShowsPage(u"typed in after a picture"_s);
    }

    // With a picture selected, 新規作成, 開く or deleting the picture selects the inscription:
    // typing goes into it at once and the card shows it.
    void panelReadyAfterAPictureWasSelected_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("新規作成") << u"new"_s;
        QTest::newRow("開く") << u"open"_s;
        QTest::newRow("画像削除") << u"delete"_s;
    }
    void panelReadyAfterAPictureWasSelected()
    {
        QFETCH(QString, action);
        const QString path = placeDesign(
            {u"design"_s, {u"TXTOMT御礼"_s, u"FLDDATPaintBoxEL1,\"@ＭＳ 明朝\",48,0,40,360,1,0,0,\"御礼\""_s}});
        w().addPictureItem(resource(u"awabi/awaS.bmp"_s));
        PictureItemFrame *picture = w().pictureItems().first();
        w().placeItem(picture->objectName(), QRect(QPoint(650, 650), picture->size()));
        QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(picture->width() / 2, picture->height() / 2));
        QVERIFY(!panelReady());
        if (action == u"new"_s)
            w().newDesign();
        else if (action == u"open"_s)
            w().loadDesign(path);
        else
            w().deleteSelectedItem();
        QVERIFY(panelReady());
        QCOMPARE(w().selectedItem(), Design::InscriptionName);
        cmbOmote()->lineEdit()->selectAll();
        typeJapanese(cmbOmote()->lineEdit(), u"寿"_s);
        QCOMPARE(w().design().inscription, u"寿"_s);
        verifyCardShowsPage(action);
    }

    // A design made with a font not installed here keeps its font name through edits and
    // saves it back unchanged; meanwhile the text is drawn upright in a fallback font.
    void fontNotInstalledIsKept()
    {
        const QString font = u"@HG正楷書体-PRO"_s;
        const QString path = placeDesign(
            {u"windows"_s,
             {u"OPTOMT1"_s, u"TXTOMT"_s, u"FLDDATPaintBoxEL1,\""_s + font + u"\",48,0,40,360,1,0,0,\"\""_s}});
        w().loadDesign(path);
        auto *fontBox = control<FontNameComboBox>(w(), u"fcmbFldFont"_s);
        QCOMPARE(fontBox->currentIndex(), -1);
        QCOMPARE(fontBox->placeholderText(), font);
        typeJapanese(cmbOmote()->lineEdit(), u"御祝"_s);
        cmbFontSize()->setCurrentText(u"72"_s);
        control<QToolButton>(w(), u"ssbAllFont"_s)->click();
        QCOMPARE(WindowControls::designItem(w(), Design::InscriptionName).fontName, font);
        verifyCardShowsPage(u"font not installed"_s);
        // Upright: the column is taller than it is wide.
        const QRect column = inscriptionItem(w())->geometry();
        QVERIFY2(column.height() > column.width() * 3 / 2, qPrintable(u"%1x%2"_s.arg(column.width()).arg(column.height())));

        const QString saved = F.env->root() + u"/saved.kzru"_s;
        QVERIFY(w().saveDesign(saved, true));
        const QStringList lines = *DesignFile::readLines(saved, nullptr);
        const QString record = u"FLDDATPaintBoxEL1,\""_s + font + u"\",72,"_s;
        QVERIFY2(std::any_of(lines.cbegin(), lines.cend(), [&](const QString &line) { return line.startsWith(record); }),
                 qPrintable(lines.join(u" | "_s)));
    }

    // Enter pressed twice after the last name: the empty line keeps a name's place on the
    // card, on the page and in the file, and keeps it when the design is opened again.
    void trailingEmptyName()
    {
        typeJapanese(cmbOmote()->lineEdit(), u"御祝"_s);
        QTest::mouseClick(namesItem(w()), Qt::LeftButton, {}, QPoint(3, 3));
        typeJapanese(memNagaki(), u"山田太郎"_s);
        QTest::keyClick(memNagaki(), Qt::Key_Return);
        QTest::keyClick(memNagaki(), Qt::Key_Return);
        const QStringList names{u"山田太郎"_s, QString()};
        QCOMPARE(w().design().names, names);
        verifyCardShowsPage(u"typed"_s);
        const QRect typed = namesItem(w())->geometry();

        const QString saved = F.env->root() + u"/trailing.kzru"_s;
        QVERIFY(w().saveDesign(saved, true));
        w().loadDesign(saved);
        QCOMPARE(w().design().names, names);
        QCOMPARE(namesItem(w())->geometry(), typed);
        verifyCardShowsPage(u"opened again"_s);
    }

    // Grown past the card's height and shrunk again, the inscription stays where it can be
    // clicked and dragged.
    void itemStaysReachable()
    {
        typeJapanese(cmbOmote()->lineEdit(), u"御結婚御祝"_s);
        cmbFontSize()->setCurrentText(u"190"_s);
        cmbFontSize()->setCurrentText(u"48"_s);
        TextItemFrame *item = inscriptionItem(w());
        QVERIFY2(item->y() >= 0 && item->geometry().bottom() < w().card()->pnlCard->height(),
                 qPrintable(u"top %1"_s.arg(item->y())));
        QTest::mouseClick(namesItem(w()), Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(w().selectedItem(), Design::NamesName);
        const QPoint centre = item->geometry().center();
        QWidget *hit = w().card()->pnlCard->childAt(centre);
        QCOMPARE(hit, item);
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(w().card()->pnlCard, centre));
        QCOMPARE(w().selectedItem(), Design::InscriptionName);
        verifyCardShowsPage(u"grown and shrunk"_s);
    }

    // Enter in the inscription or extra-text combo changes no word list.
    void enterAddsNoWord()
    {
        const int words = cmbOmote()->count();
        typeJapanese(cmbOmote()->lineEdit(), u"新しい言葉"_s);
        QTest::keyClick(cmbOmote()->lineEdit(), Qt::Key_Return);
        QCOMPARE(cmbOmote()->count(), words);
        QCOMPARE(w().design().inscription, u"新しい言葉"_s);
        w().addTextItem();
        const int texts = cmbMoji()->count();
        typeJapanese(cmbMoji()->lineEdit(), u"別の言葉"_s);
        QTest::keyClick(cmbMoji()->lineEdit(), Qt::Key_Return);
        QCOMPARE(cmbMoji()->count(), texts);
    }
};

KAZARU_WIDGET_TEST_MAIN(TstCardView)
#include "tst_cardview.moc"
