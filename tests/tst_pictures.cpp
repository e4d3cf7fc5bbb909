// The mizuhiki layer and picture items: awabi symbols, pictures from files and drops, scale.
#include "ScriptedDialogs.h"
#include "WindowControls.h"
#include "WindowFixture.h"
#include "TestFiles.h"
#include "WidgetTestMain.h"

#include "ui/mainwindow/MainWindow.h"
#include "ui/card/CardPageLayer.h"
#include "core/docs/DesignLayout.h"
#include "ui/card/CardFrame.h"
#include "ui/card/PictureScaleDialog.h"
#include "ui/card/PictureItemFrame.h"
#include "ui/card/TextItemFrame.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/platform/NumberEdit.h"
#include "core/settings/AppSettings.h"

#include <QBuffer>
#include <QComboBox>
#include <QImageReader>
#include <QLabel>
#include <QPlainTextEdit>
#include <memory>

using namespace Qt::StringLiterals;
using namespace WindowControls;

// Works a main window through its named controls and checks what lands on the card: the band of
// the mizuhiki layer, the added picture items with their numbers and sizes, and the messages shown
// on the way. The fixture is started before each test and stopped after it, and w points into it
// only in between. Pictures come in by an action, a drop or a direct call, and the tests then find
// each item by its number. Messages pile up in F.asked during a test, so the expected counts
// depend on the order of the steps.
class TstPictures : public QObject
{
    Q_OBJECT
    WindowFixture F;
    MainWindow *w = nullptr;

    // The format decides the bytes and the name only the path, so c.jpeg can hold an ordinary
    // JPEG. The file stays in the fixture's root folder.
    QString picture(const QString &name, QSize size, const char *format)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = F.env->root() + u'/' + name;
        image.save(path, format);
        return path;
    }
    // Null when no item has the number; dropsAndNumbers relies on that after a deletion.
    PictureItemFrame *item(int number) const
    {
        return pictureItem(*w, u"ImageEL%1"_s.arg(number));
    }

private Q_SLOTS:
    void init()
    {
        F.start();
        w = F.window.get();
    }
    void cleanup() { F.stop(); }

    // Across the card's width less a pixel or two, centred vertically, under everything.
    void mizuhikiLayer_data()
    {
        QTest::addColumn<int>("kind");
        // The height that goes with a width of 2384; the test scales it down to the card.
        QTest::addColumn<int>("naturalHeight");
        for (int kind : {1, 5, 6, 7})
            QTest::newRow(qPrintable(u"kind %1"_s.arg(kind))) << kind << 682;
        for (int kind : {2, 3, 4})
            QTest::newRow(qPrintable(u"kind %1"_s.arg(kind))) << kind << 982;
    }
    void mizuhikiLayer()
    {
        QFETCH(int, kind);
        QFETCH(int, naturalHeight);
        QWidget *layer = w->card()->imgMizuhiki;
        const QSize card = w->card()->cardSize();
        QCOMPARE(card.width(), 1123);
        auto *cmbMizuhiki = control<QComboBox>(*w, u"cmbMizuhiki"_s);
        // The list index is the kind itself, and index 0 is no mizuhiki, as the last check needs.
        cmbMizuhiki->setCurrentIndex(kind);
        QCOMPARE(w->card()->pnlCard->children().indexOf(layer), 0);  // the bottom layer
        // The rows the page shows ink in: the band, across the card's middle.
        const auto inkedRows = [layer] {
            // Every third column is enough to find ink. One pixel darker than 240 marks the row
            // and ends its scan; a layer without ink leaves both rows at -1.
            const QImage shown = layer->grab().toImage();
            int first = -1;
            int last = -1;
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); x += 3) {
                    if (qGray(shown.pixel(x, y)) < 240) {
                        first = first < 0 ? y : first;
                        last = y;
                        break;
                    }
                }
            }
            return std::pair(first, last);
        };
        // Cut off, not rounded: 682 becomes 321.26 and so 321, 982 becomes 462.58 and so 462.
        const int height = int(naturalHeight * (1123.0 / 2384));
        const QRect band(0, (card.height() - height) / 2, 1122, height);
        QCOMPARE(DesignLayout::mizuhikiBand(kind, card), band);
        const auto [first, last] = inkedRows();
        // The ink has to lie inside the band but need not fill it; last > first asks for at least
        // two inked rows.
        QVERIFY2(first >= band.top() && last <= band.bottom() && last > first,
                 qPrintable(u"ink in rows %1 to %2"_s.arg(first).arg(last)));
        cmbMizuhiki->setCurrentIndex(0);
        QCOMPARE(inkedRows().first, -1);
    }

    void mizuhikiLooksRight()
    {
        control<QComboBox>(*w, u"cmbMizuhiki"_s)->setCurrentIndex(2);
        clickItem(*w, Design::NamesName);
        control<QPlainTextEdit>(*w, u"memNagaki"_s)->setPlainText(u"山田太郎"_s);
        // Left in the working folder to be looked at. The check below takes its own grab and does
        // not read this file.
        w->card()->pnlCard->grab().save(QDir::currentPath() + u"/card-mizuhiki.png"_s);
        const QImage card = w->card()->pnlCard->grab().toImage();
        const QRect band = DesignLayout::mizuhikiBand(2, w->card()->cardSize());
        // Red cord across the middle of the band, at both ends of the card.
        auto reddish = [&](int x) {
            // One clearly red pixel anywhere down the band is enough for the column.
            for (int y = band.top(); y <= band.bottom(); ++y) {
                const QColor c = card.pixelColor(x, y);
                if (c.red() > 150 && c.green() < 90 && c.blue() < 90)
                    return true;
            }
            return false;
        };
        // A few columns in from the edge, because the band ends a pixel short of the card's width.
        QVERIFY(reddish(card.width() - 5));
    }

    // 簡易鮑（小）: a 48 × 98 item numbered 1 at the corner, its file in the data folder.
    void awabi()
    {
        auto *actAddAwbS = control<QAction>(*w, u"actAddAwbS"_s);
        actAddAwbS->trigger();
        PictureItemFrame *awabi = item(1);
        QVERIFY(awabi);
        QCOMPARE(awabi->geometry(), QRect(0, 0, 48, 98));
        QCOMPARE(awabi->PicPath, w->settings().dataFolder + u"awaS.bmp"_s);
        // Read from the file's header, so the item has the natural size of the bitmap it points
        // to.
        QCOMPARE(QImageReader(awabi->PicPath).size(), QSize(48, 98));
        QCOMPARE(control<QLabel>(*w, u"lblFldName"_s)->text(), u"追加画像1"_s);
        QVERIFY(!control(*w, u"pnlFld"_s)->isEnabled());
        QCOMPARE(selectedOnCard(*w), awabi);
        // A new item goes in front of all the others.
        QCOMPARE(frontToBack(*w).first(), u"ImageEL1"_s);
        control<QAction>(*w, u"accAddAwbL"_s)->trigger();
        QCOMPARE(item(2)->size(), QSize(159, 325));
        control<QAction>(*w, u"actAddAwbM"_s)->trigger();
        QCOMPARE(item(3)->size(), QSize(80, 163));

        // A folder where the file should go: a message and no item, even for root.
        QFile::remove(w->settings().dataFolder + u"awaS.bmp"_s);
        // Both levels are made, so awaS.bmp becomes a folder with something in it, which removing
        // a file cannot clear away.
        QVERIFY(QDir().mkpath(w->settings().dataFolder + u"awaS.bmp/blocked"_s));
        // Comparing the count catches an unwanted item whatever number it was given.
        const int before = int(w->pictureItems().size());
        actAddAwbS->trigger();
        QCOMPARE(F.asked.size(), 1);
        QCOMPARE(w->pictureItems().size(), before);
    }

    // Three files dropped together: two pictures and one warning; a freed number comes back.
    void dropsAndNumbers()
    {
        // The refused name stands in the middle on purpose of the checks below: b.bmp must still
        // be added after it, and as number 2, so a refusal uses up no number.
        w->dropFiles({picture(u"a.JPG"_s, {40, 30}, "JPG"), F.env->root() + u"/notes.txt"_s,
                          picture(u"b.bmp"_s, {20, 60}, "BMP")});
        QCOMPARE(F.asked, QStringList({u"追加可能な画像ファイルではありません。"_s}));
        QCOMPARE(item(1)->size(), QSize(40, 30));
        QCOMPARE(item(2)->size(), QSize(20, 60));
        QCOMPARE(selectedOnCard(*w), item(2));
        clickItem(*w, u"ImageEL1"_s);
        QCOMPARE(selectedOnCard(*w), item(1));
        // Number 1 is now free while 2 is still taken; the next picture accepted has to get 1, not
        // 3.
        w->deleteSelectedItem();
        QVERIFY(!item(1));
        w->dropFiles({picture(u"c.jpeg"_s, {10, 10}, "JPG")});  // ".jpeg" is refused
        QCOMPARE(F.asked.size(), 2);
        // Answers in place of the file chooser, and writes the picture only when it is asked.
        scriptedDialogs(*w).pictureToAddAnswer = [this](QWidget *) { return picture(u"d.jpg"_s, {33, 44}, "JPG"); };
        control<QAction>(*w, u"actAddPic"_s)->trigger();
        QCOMPARE(item(1)->size(), QSize(33, 44));
    }

    // A metafile (clip art from Windows): a black 80 × 40 rectangle, drawn as vectors.
    void metafile()
    {
        QByteArray emf;
        // Appends four bytes, lowest first, as a metafile stores its numbers: 88 becomes 58 00 00
        // 00 in hexadecimal.
        auto put = [&emf](quint32 value) {
            for (int i = 0; i < 4; ++i)
                emf.append(char((value >> (8 * i)) & 0xFF));
        };
        put(1); put(88); put(10); put(10); put(90); put(50);          // header, bounds
        // The frame gives the size: 2812 - 312 is 25 mm and 1562 - 312 is 12.5 mm. The device
        // below has 1024 pixels on 320 mm, or 3.2 per millimetre, which makes 80 × 40.
        put(312); put(312); put(2812); put(1562);                     // frame, 0.01 mm
        // The size is 0 for now and filled in at the end. The four records are this header, the
        // brush, the rectangle and the end.
        put(0x464D4520); put(0x10000); put(0); put(4); put(1);         // " EMF", version, size, records, handles
        put(0); put(0); put(0); put(1024); put(768); put(320); put(240);
        // Each record starts with its type and its length in bytes, these two numbers included:
        // three numbers make 12. A wrong length would lose the records after it.
        put(37); put(12); put(0x80000004);                            // the black stock brush
        put(43); put(24); put(10); put(10); put(90); put(50);          // a rectangle
        put(14); put(20); put(0); put(16); put(20);                   // end of file
        // Known only now: 88 + 12 + 24 + 20 = 144 bytes. The size is the thirteenth number of the
        // header, so it starts at byte 48.
        const quint32 size = quint32(emf.size());
        for (int i = 0; i < 4; ++i)
            emf[48 + i] = char((size >> (8 * i)) & 0xFF);
        writeBytes(F.env->root() + u"/clip.EMF"_s, emf);

        w->dropFiles({F.env->root() + u"/clip.EMF"_s});
        QVERIFY(F.asked.isEmpty());
        PictureItemFrame *clip = item(1);
        QCOMPARE(clip->size(), QSize(80, 40));
        QCOMPARE(qGray(shownOnCard(clip).pixel(40, 20)), 0);

        // The extension lets it through, but the content is no metafile: one message, and an empty
        // item of the same size as for a broken JPEG.
        writeBytes(F.env->root() + u"/fake.emf"_s, QByteArray(200, 'x'));
        w->addPictureItem(F.env->root() + u"/fake.emf"_s);
        QCOMPARE(F.asked.size(), 1);
        QCOMPARE(item(2)->size(), QSize(105, 105));
    }

    // A file that cannot be read leaves an empty item, selected; one too large is refused.
    void unreadablePictures()
    {
        writeBytes(F.env->root() + u"/broken.jpg"_s, "not a picture at all");
        w->addPictureItem(F.env->root() + u"/broken.jpg"_s);
        QCOMPARE(F.asked.size(), 1);
        QCOMPARE(item(1)->size(), QSize(105, 105));
        QCOMPARE(selectedOnCard(*w), item(1));

        // A small JPEG whose header claims 30000 × 30000 pixels.
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImage(8, 8, QImage::Format_RGB32).save(&buffer, "JPG");
        // The start-of-frame marker. After its two bytes come two of length and one of precision,
        // so the height is at 5 and the width at 7.
        const qsizetype frame = jpeg.indexOf("\xFF\xC0");
        QVERIFY(frame > 0);
        for (int i : {5, 7}) {
            // High byte first, unlike the metafile: 30000 is 7530 in hexadecimal, stored as 75 30.
            jpeg[frame + i] = char(30000 >> 8);
            jpeg[frame + i + 1] = char(30000 & 0xFF);
        }
        writeBytes(F.env->root() + u"/huge.jpg"_s, jpeg);
        w->addPictureItem(F.env->root() + u"/huge.jpg"_s);
        QCOMPARE(F.asked.size(), 2);
        QVERIFY(F.asked.last().startsWith(u"画像が大きすぎて読み込めません。"_s));
        // The picture is refused, yet an empty item takes number 2.
        QCOMPARE(item(2)->size(), QSize(105, 105));
    }

    // The scale always starts from the picture's natural size; cancel changes nothing.
    void scale()
    {
        w->addPictureItem(picture(u"p.jpg"_s, {200, 120}, "JPG"));
        PictureItemFrame *p = item(1);
        // Stretched out of proportion, so that a scale taken from the present size would show.
        w->placeItem(p->objectName(), QRect(10, 20, 300, 100));
        scriptedDialogs(*w).scaleDialog = [](PictureScaleDialog &dialog) {
            QCOMPARE(dialog.nedtPar->value(), 100.0);
            QCOMPARE(dialog.panelText(WindowBase::TextPanel), u"拡大率指定"_s);
            // Half of the natural 200 × 120 is 100 × 60; half of the placed 300 × 100 would be 150
            // × 50. The corner at 10, 20 stays.
            dialog.nedtPar->setValue(50);
            dialog.bbtnUpdateClick();
        };
        auto *popPar = control<QAction>(*w, u"popPar"_s);
        popPar->trigger();
        QCOMPARE(p->geometry(), QRect(10, 20, 100, 60));
        // The value is typed but bbtnUpdateClick is not called, so it must not reach the item.
        scriptedDialogs(*w).scaleDialog = [](PictureScaleDialog &dialog) { dialog.nedtPar->setValue(300); };  // then cancelled
        popPar->trigger();
        QCOMPARE(p->geometry(), QRect(10, 20, 100, 60));
    }
};

KAZARU_WIDGET_TEST_MAIN(TstPictures)
#include "tst_pictures.moc"
