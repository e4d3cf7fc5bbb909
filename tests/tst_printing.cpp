// The printed page against the card: a PDF of the page rendered at 254 dots per inch, so one
// pixel is a tenth of a millimetre, compared with the card on screen.
#include "PrintDialogPath.h"
#include "TestEnvironment.h"
#include "WidgetTestMain.h"
#include "WindowControls.h"

#include "ui/mainwindow/MainWindow.h"
#include "ui/card/CardPageLayer.h"
#include "core/docs/DesignLayout.h"
#include "ui/card/CardFrame.h"
#include "ui/card/TextItemFrame.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/platform/NumberEdit.h"
#include "core/print/PageCanvas.h"
#include "ui/print/PrintPreview.h"
#include "ui/print/PrintPreviewWindow.h"
#include "core/print/PrinterPapers.h"
#include "ui/print/CurrentPrinter.h"
#include "core/settings/AppSettings.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QToolButton>
#include <memory>

using namespace Qt::StringLiterals;
using namespace WindowControls;

namespace {

// Returns the smallest rectangle around the dark pixels in the area, or a null one if there are
// none. Colour counts by its grey value: pure red gives 255 * 11 / 32 = 87, below 100, and so is
// ink too.
QRect inkBox(const QImage &image, const QRect &area)
{
    QRect box;
    // Pixels outside the image must not be read. If the area misses the image, the intersection is
    // empty and the loops do not run.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Compares the four edges one by one, so a mark of the right size in the wrong place fails as well
// as one that has grown. The slack itself is still accepted.
bool near(const QRect &a, const QRect &b, int slack)
{
    return qAbs(a.left() - b.left()) <= slack && qAbs(a.top() - b.top()) <= slack
           && qAbs(a.right() - b.right()) <= slack && qAbs(a.bottom() - b.bottom()) <= slack;
}

} // namespace

// Each test gets a fresh environment and main window from init(), already holding an inscription
// and two names. Tests change the controls, then either let page() print to PDF and render it to
// pixels, or replace the engine's callbacks to watch or redirect a print. Message boxes are
// answered by the test and their texts recorded.
class TstPrinting : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnvironment> m_env;
    // Declared after the environment, so that it is destroyed before it; cleanup() keeps the same
    // order.
    std::unique_ptr<MainWindow> w;
    QStringList m_asked;
    // Read at the moment a box is shown, so a test can change the answer halfway.
    QMessageBox::StandardButton m_answer = QMessageBox::Yes;

    // The page as the engine draws it, on paper or for the preview, rendered to pixels.
    QImage page(bool onPaper)
    {
        // This is the window's own printer, so the PDF format and file name set here stay on it
        // after the call.
        QPrinter &printer = *w->printer().printer();
        const QString pdf = m_env->root() + (onPaper ? u"/paper.pdf"_s : u"/preview.pdf"_s);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // Prepared again for each page, because tests change the controls between two calls.
        w->preparePrintEngine();
        // Failure is returned as a null image: QVERIFY ends a function with a bare return, which
        // one that returns a value cannot have.
        if (!(onPaper ? w->preview().printPage(printer) : w->preview().previewPage(printer)))
            return {};
        const QString png = m_env->root() + u"/page"_s;
        // 254 dots per inch is 10 pixels per millimetre. With -singlefile the tool writes the
        // first page only and adds ".png" without a page number, so the name is passed without its
        // ending.
        if (QProcess::execute(u"pdftoppm"_s, {u"-r"_s, u"254"_s, u"-png"_s, u"-singlefile"_s, pdf, png}) != 0)
            return {};
        QImage image(png + u".png"_s);
        // A copy to look at in the working directory; the next page of the same kind overwrites
        // it.
        image.save(QDir::currentPath() + (onPaper ? u"/printing-paper.png"_s : u"/printing-preview.png"_s));
        return image;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A skip in initTestCase() skips the whole class, not just this function.
        if (QStandardPaths::findExecutable(u"pdftoppm"_s).isEmpty())
            QSKIP("pdftoppm (poppler-utils) is needed to look at the printed page");
    }
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        m_asked.clear();
        m_answer = QMessageBox::Yes;
        // Installed before the window exists, so no question can stop the run waiting for a user.
        MessageBoxes::setResponder([this](const MessageRequest &request) {
            m_asked.append(request.text);
            return m_answer;
        });
        w = std::make_unique<MainWindow>(QStringList());
        w->resize(1600, 1000);
        w->show();
        // The tests click and grab the window, so it must really be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        control<QComboBox>(*w, u"cmbOmote"_s)->setEditText(u"御祝"_s);
        control<QComboBox>(*w, u"cmbFontSize"_s)->setCurrentText(u"36"_s);
        // One size box serves both items. The names have to be selected before 20 is set, or it
        // would go to the inscription, which is meant to keep 36.
        clickItem(*w, Design::NamesName);
        control<QPlainTextEdit>(*w, u"memNagaki"_s)->setPlainText(u"山田太郎\n花子"_s);
        control<QComboBox>(*w, u"cmbFontSize"_s)->setCurrentText(u"20"_s);
    }
    void cleanup()
    {
        // The window goes first, while the environment it was created in still exists.
        w.reset();
        m_env.reset();
    }

    // What the card shows is where the paper shows it: each item's ink, scaled from screen
    // pixels to tenths of a millimetre, within a few tenths.
    void paperMatchesCard()
    {
        const QImage paper = page(true);
        // page() reports failure only by a null image, so this must come before its size is looked
        // at.
        QVERIFY(!paper.isNull());
        // A4 landscape, a pixel a tenth.
        QVERIFY(qAbs(paper.width() - 2970) <= 1 && qAbs(paper.height() - 2100) <= 1);
        const QImage card = w->card()->pnlCard->grab().toImage();
        for (TextItemFrame *item : {inscriptionItem(*w), namesItem(*w)}) {
            // One pixel is left off on each side, so that the item's outermost edge is not taken
            // for ink.
            const QRect onCard = inkBox(card, item->geometry().adjusted(1, 1, -1, -1));
            // The card is measured in screen pixels and the paper in tenths of a millimetre, so
            // the position and the size are converted before they are compared.
            const QRect expected(w->pixelsToTenths(onCard.left()), w->pixelsToTenths(onCard.top()),
                                 w->pixelsToTenths(onCard.width()), w->pixelsToTenths(onCard.height()));
            // Looks 2 mm beyond the item on each side: the start moves back by 20, the size grows
            // by 40. Ink that is slightly out of place is then measured and not clipped to the
            // expected box.
            const QRect area(w->pixelsToTenths(item->x()) - 20, w->pixelsToTenths(item->y()) - 20,
                             w->pixelsToTenths(item->width()) + 40, w->pixelsToTenths(item->height()) + 40);
            const QRect onPaper = inkBox(paper, area);
            // The slack of 6 allows each edge 0.6 mm, which covers the rounding of whole screen
            // pixels.
            QVERIFY2(near(onPaper, expected, 6), qPrintable(u"%1: card %2,%3 %4x%5, paper %6,%7 %8x%9"_s
                .arg(item->objectName()).arg(expected.x()).arg(expected.y()).arg(expected.width())
                .arg(expected.height()).arg(onPaper.x()).arg(onPaper.y()).arg(onPaper.width()).arg(onPaper.height())));
        }
    }

    // 1.5 mm to the right and 0.3 mm up moves every mark 15 tenths right and 3 up on paper,
    // and nothing in the preview.
    void offsetOnPaperOnly()
    {
        // Taken before the offsets are set; both later pages are measured against it.
        const QImage still = page(true);
        control<NumberEdit>(*w, u"nedtOfsetX"_s)->setValue(1.5);
        control<NumberEdit>(*w, u"nedtOfsetY"_s)->setValue(-0.3);
        const QImage moved = page(true);
        const QImage preview = page(false);
        const QRect a = inkBox(still, still.rect());
        const QRect b = inkBox(moved, moved.rect());
        // Two blank pages would also match each other, so there must be ink to compare.
        QVERIFY(!a.isEmpty());
        QVERIFY2(near(b, a.translated(15, -3), 1), "the page moves by the offset");
        QVERIFY(near(inkBox(preview, preview.rect()), a, 1));
        // The controls hold millimetres and the engine whole tenths, so 1.5 becomes 15 and -0.3
        // becomes -3. Negative is up.
        QCOMPARE(w->preview().PrintOffsetX, 15);
        QCOMPARE(w->preview().PrintOffsetY, -3);

        // The offsets are given to the engine: the page is drawn once, on the paper only.
        int drawn = 0;
        // The original procedure is copied before it is replaced, otherwise the wrapper would call
        // itself. It holds these locals by reference, so the engine must not draw again after the
        // test returns; cleanup() then discards the window.
        const auto draw = w->preview().ProcName;
        w->preview().ProcName = [&](PageCanvas &canvas) {
            ++drawn;
            draw(canvas);
        };
        QPrinter &printer = *w->printer().printer();
        printer.setOutputFileName(m_env->root() + u"/once.pdf"_s);
        // The offsets are still set here, so this counts the drawing of a shifted page.
        QVERIFY(w->preview().printPage(printer));
        QCOMPARE(drawn, 1);
    }

    // The mizuhiki band spans the whole width of the sheet, where the card shows it.
    void mizuhikiOnPaper()
    {
        control<QComboBox>(*w, u"cmbMizuhiki"_s)->setCurrentIndex(7);  // 赤棒
        const QImage paper = page(true);
        // The band is given in card pixels, hence the conversion before it is looked for on paper.
        const QRect band = DesignLayout::mizuhikiBand(7, w->card()->cardSize());
        const int middle = w->pixelsToTenths(band.center().y());
        // Searches a column 15 mm up and down from the middle of the band and stops at the first
        // red pixel, so the band need not be solid or exactly centred.
        auto red = [&](int x) {
            for (int y = middle - 150; y <= middle + 150; ++y) {
                const QColor c = paper.pixelColor(x, y);
                if (c.red() > 150 && c.green() < 100 && c.blue() < 100)
                    return true;
            }
            return false;
        };
        // Half a millimetre from the left edge, the middle of the 2970 tenths, and 1 mm from the
        // right edge: a band that stops at a margin would fail.
        QVERIFY(red(5) && red(1485) && red(2960));
        // Nothing red far above the band.
        for (int x = 0; x < paper.width(); x += 10) {
            const QColor c = paper.pixelColor(x, w->pixelsToTenths(band.top()) - 30);
            QVERIFY(!(c.red() > 150 && c.green() < 100));
        }
    }

    void offsetButtons()
    {
        auto *x = control<NumberEdit>(*w, u"nedtOfsetX"_s);
        auto *y = control<NumberEdit>(*w, u"nedtOfsetY"_s);
        auto button = [this](const char *name) { return control<QToolButton>(*w, QString::fromLatin1(name)); };
        // 23 steps of 0.1 add up to 2.3. QCOMPARE compares doubles with a small tolerance, so the
        // rounding of the repeated sums does not matter.
        for (int i = 0; i < 23; ++i)
            button("spbOfsetRight")->click();
        QCOMPARE(x->value(), 2.3);
        // 10.0 is the upper limit: one more step leaves it there, and the step back counts from
        // 10.0.
        y->setValue(10.0);
        button("spbOfsetDown")->click();
        QCOMPARE(y->value(), 10.0);
        button("spbOfsetUp")->click();
        QCOMPARE(y->value(), 9.9);
        x->setValue(-9.9);
        button("spbOfsetLeft")->click();
        // The first click reaches the lower limit of -10.0, the second must not go past it.
        button("spbOfsetLeft")->click();
        QCOMPARE(x->value(), -10.0);
    }

    // The preview: six buttons and no others; its print button asks, then prints the page.
    void previewWindow()
    {
        // The form shows what the engine holds, so the engine is prepared before the form is
        // built.
        w->preparePrintEngine();
        PrintPreviewWindow form(w->preview(), w.get());
        QStringList names;
        for (QAction *button : form.buttons())
            names.append(button->objectName());
        QCOMPARE(names, QStringList({u"btnPrint"_s, u"btnZoomDown"_s, u"btnZoomUp"_s, u"btnPageWhole"_s,
                                     u"btnPageWidth"_s, u"btnClose"_s}));
        QCOMPARE(form.windowTitle(), u"Kazaru"_s);

        const QString pdf = m_env->root() + u"/printed.pdf"_s;
        int asked = 0;
        // Stands in for the print dialog: it redirects the printer to a file, and returning true
        // lets the print go on.
        w->preview().OnPrintDialog = [&](QPrinter &printer, QWidget *) {
            ++asked;
            printer.setOutputFileName(pdf);
            return true;
        };
        // The list of names above has shown that the first button is btnPrint.
        form.buttons().first()->trigger();
        QCOMPARE(asked, 1);
        // A missing file has size 0, so this also fails if nothing was printed.
        QVERIFY(QFileInfo(pdf).size() > 1000);
        QCOMPARE(form.result(), int(QDialog::Accepted));
    }

    // A small noshi: the preview offers several on one sheet; turned on, it shows and prints
    // an A4 sheet filled with the design, and the printer settings keep the choice.
    void previewOffersSeveralOnASheet()
    {
        CurrentPrinter &printer = w->printer();
        w->preparePrintEngine();
        // There is no button at all, not a disabled one, when the sheet would hold a single copy.
        QVERIFY(!PrintPreviewWindow(w->preview(), w.get()).sheetButton());  // A4 holds one A4

        printer.setOrientation(QPageLayout::Portrait);
        // A user paper of 100 x 140 mm, given in tenths.
        QVERIFY(printer.SetUserPaper(u"小のし"_s, 1000, 1400));
        // The printer has changed behind the window's back, so the window has to take over the new
        // paper before the text is set and the engine prepared.
        w->applyPaperChange();
        control<QComboBox>(*w, u"cmbOmote"_s)->setEditText(u"御祝"_s);
        w->preparePrintEngine();
        PrintPreviewWindow form(w->preview(), w.get());
        QAction *sheet = form.sheetButton();
        QVERIFY(sheet && !sheet->isChecked());
        sheet->trigger();
        QVERIFY(w->preview().OnSheet);
        // The sheet is in microns, the gap in tenths of a millimetre: A4 with 5 mm between the
        // copies.
        QCOMPARE(printer.sheetChoice(), (SheetChoice{u"A4"_s, 210000, 297000, 50}));
        QCOMPARE(PageCanvas::sheetSize(w->preview().previewPrinter()->pageLayout()).toSize(), QSize(2100, 2970));

        const QString pdf = m_env->root() + u"/sheet.pdf"_s;
        w->preview().OnPrintDialog = [&](QPrinter &job, QWidget *) {
            job.setOutputFileName(pdf);
            return true;
        };
        form.buttons().first()->trigger();
        // A4 is about 595.3 x 841.9 points. The tolerance of one point leaves room for a page size
        // rounded to whole points.
        const QSizeF page = pdfPageSizePoints(pdf);
        QVERIFY2(qAbs(page.width() - paperPoints(210, 297).width()) <= 1
                     && qAbs(page.height() - paperPoints(210, 297).height()) <= 1,
                 qPrintable(u"printed on %1 x %2 pt"_s.arg(page.width()).arg(page.height())));
        QProcess text;
        text.start(u"pdftotext"_s, {u"-raw"_s, pdf, u"-"_s});
        QVERIFY(text.waitForFinished(30000));
        // Two copies across take 2 * 100 + 5 = 205 of 210 mm and two down 2 * 140 + 5 = 285 of 297
        // mm, which makes four. White space is removed first, because the two characters may come
        // out on separate lines.
        QCOMPARE(QString::fromUtf8(text.readAllStandardOutput()).remove(QRegularExpression(u"\\s"_s)).count(u"御祝"_s), 4);

        // Off again: one noshi on its own paper.
        PrintPreviewWindow again(w->preview(), w.get());
        // A new window starts with the button checked, so the choice outlives the window in which
        // it was made.
        QVERIFY(again.sheetButton()->isChecked());
        again.sheetButton()->trigger();
        QVERIFY(!w->preview().OnSheet && !printer.sheetChoice().isOn());
        QCOMPARE(PageCanvas::sheetSize(w->preview().previewPrinter()->pageLayout()).toSize(), QSize(1000, 1400));
    }

    // The built-in PDF printer through the real print dialog: the file has the paper chosen
    // in the printer settings, and the settings keep it.
    void printDialogKeepsThePaper_data()
    {
        QTest::addColumn<QString>("paper");  // empty: the user paper 100 × 200 mm
        QTest::addColumn<QSizeF>("points");
        // JIS B5 is 182 x 257 mm and ISO B5 176 x 250 mm. They differ by about 17 points in width,
        // so the tolerance of one point tells them apart.
        QTest::newRow("JIS B5") << u"B5"_s << paperPoints(182, 257);
        QTest::newRow("A5") << u"A5"_s << paperPoints(148, 210);
        QTest::newRow("user paper 100 x 200") << QString() << paperPoints(100, 200);
    }
    void printDialogKeepsThePaper()
    {
        QFETCH(QString, paper);
        QFETCH(QSizeF, points);
        CurrentPrinter &settings = w->printer();
        // The test reads the printed file, so it needs the built-in PDF printer and not one of the
        // system's.
        QVERIFY(settings.isBuiltInPdfPrinter());
        if (paper.isEmpty())
            QVERIFY(settings.SetUserPaper(u"熨斗 100x200"_s, 1000, 2000));
        else
            QVERIFY(settings.applyChoice({settings.PrinterName(), paper, QPageLayout::Portrait, QPrinter::Auto}));
        w->applyPaperChange();
        // Noted before the dialog runs, because the dialog could change the printer's paper.
        const QString paperName = settings.PaperName();
        const QString pdf = m_env->root() + u"/dialog.pdf"_s;
        settings.printer()->setOutputFileName(pdf);
        w->preparePrintEngine();

        bool accepted = false;
        // Must be arranged before the call below, which shows the dialog and returns only once it
        // is closed.
        acceptPrintDialogWhenShown(this, &accepted);
        QVERIFY(w->preview().printFromPreview(w.get()));
        // Shows that the dialog really appeared and was accepted, and that the print did not
        // simply bypass it.
        QVERIFY(accepted);
        const QSizeF page = pdfPageSizePoints(pdf);
        QVERIFY2(qAbs(page.width() - points.width()) <= 1 && qAbs(page.height() - points.height()) <= 1,
                 qPrintable(u"printed on %1 x %2 pt"_s.arg(page.width()).arg(page.height())));
        QCOMPARE(settings.PaperName(), paperName);
        // No message box came up on the way.
        QCOMPARE(m_asked, QStringList());
    }

    void printCommand()
    {
        int previews = 0;
        // Replaces the preview window with a counter. A failed QCOMPARE in here leaves only the
        // callback, but the test is still marked as failed.
        w->preview().OnShowPreview = [&previews](PrintPreview &engine, QWidget *) {
            ++previews;
            QCOMPARE(engine.Title, u"Kazaru"_s);
            QCOMPARE(engine.PageCount, 1);
        };
        m_answer = QMessageBox::No;
        control<QAction>(*w, u"actPrintClick"_s)->trigger();
        // Exactly one question, with its text and line break pinned. Answering No must end the
        // command before the preview opens.
        QCOMPARE(m_asked, QStringList({u"印刷します。\r\nよろしいですか？"_s}));
        QCOMPARE(previews, 0);
        m_answer = QMessageBox::Yes;
        // The button takes the same path as the action: after Yes, one preview opens.
        control<QToolButton>(*w, u"bbtnPrint"_s)->click();
        QCOMPARE(previews, 1);
    }
};

KAZARU_WIDGET_TEST_MAIN(TstPrinting)
#include "tst_printing.moc"
