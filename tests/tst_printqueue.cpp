// A page printed on a real print queue (the private CUPS server's PDF printer) lands where
// the card shows it, moved by the print offset. The queue's PDF is rendered at 254 dots per
// inch, a pixel a tenth of a millimetre.
#include "TestEnvironment.h"

#include "app/TFrmMain.h"
#include "card/TPaintBoxEL.h"
#include "card/TFraSetDisp.h"
#include "platform/FontAliases.h"
#include "platform/MessageBoxes.h"
#include "platform/TNumberEdit.h"
#include "print/TplPrev.h"
#include "print/TplSetPrinter.h"
#include "settings/AppSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QRect inkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                box |= QRect(x, y, 1, 1);
    return box;
}

QString server() { return qEnvironmentVariable("KAZARU_TEST_CUPS_SERVER"); }

} // namespace

class TstPrintQueue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void printedWhereTheCardShows()
    {
        if (server().isEmpty())
            QSKIP("no private CUPS server: run scripts/test.sh");
        if (geteuid() != 0)
            QSKIP("the PDF printer (cups-pdf) writes its files only when the server runs as root");
        if (QStandardPaths::findExecutable(u"pdftoppm"_s).isEmpty())
            QSKIP("pdftoppm (poppler-utils) is needed to look at the printed page");
        const QDir output(QFileInfo(server()).absolutePath() + u"/pdf"_s);
        const QStringList before = output.entryList({u"*.pdf"_s}, QDir::Files);

        TestEnvironment env;
        sharedSettings() = AppSettings();
        MessageBoxes::setResponder([](const MessageRequest &) { return QMessageBox::Yes; });
        TFrmMain w({});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.plNosiPrinter1->PrinterName(), u"KazaruPDF"_s);
        w.cmbOmote->setEditText(u"御祝"_s);
        w.cmbFontSize->setCurrentText(u"72"_s);
        w.nedtOfsetX->setValue(2.0);
        w.nedtOfsetY->setValue(1.0);
        const QRect item = w.PaintBoxEL1->geometry();

        w.plPrev1->Title = u"Kazaru"_s;
        w.plPrev1->ProcName = [&w](PageCanvas &canvas) { w.DrawPrintPage(canvas); };
        QVERIFY(w.plPrev1->printPage(*w.plNosiPrinter1->printer()));

        QString printed;
        QElapsedTimer waited;
        waited.start();
        while (printed.isEmpty() && waited.elapsed() < 60000) {
            QTest::qWait(200);
            for (const QString &name : output.entryList({u"*.pdf"_s}, QDir::Files))
                if (!before.contains(name))
                    printed = output.filePath(name);
        }
        QVERIFY2(!printed.isEmpty(), "the queue wrote no PDF within a minute");
        QTest::qWait(500);  // let the backend finish the file
        const QString png = env.root() + u"/queue"_s;
        QCOMPARE(QProcess::execute(u"pdftoppm"_s, {u"-r"_s, u"254"_s, u"-png"_s, u"-singlefile"_s, printed, png}), 0);
        QImage page(png + u".png"_s);
        page.save(QDir::currentPath() + u"/printqueue-page.png"_s);
        // The sheet goes through the printer upright; a landscape page is turned on it, as
        // on any printer. Turned back, it is the card.
        if (page.height() > page.width())
            page = page.transformed(QTransform().rotate(90));
        QVERIFY(qAbs(page.width() - 2970) <= 2 && qAbs(page.height() - 2100) <= 2);

        // The inscription's column, 2 mm right and 1 mm down of where the card has it.
        const QRect ink = inkBox(page);
        const int left = w.PixelsToTenths(item.left()) + 20;
        const int top = w.PixelsToTenths(item.top()) + 10;
        QVERIFY2(ink.left() >= left && ink.right() <= w.PixelsToTenths(item.right()) + 20 + 2
                     && ink.top() >= top && ink.top() - top < 40,
                 qPrintable(u"ink at %1,%2 %3x%4, item from %5,%6"_s.arg(ink.x()).arg(ink.y()).arg(ink.width())
                                .arg(ink.height()).arg(left).arg(top)));
    }
};

int main(int argc, char *argv[])
{
    // libcups takes its server once, at the first request: the queue's server from the start.
    if (!server().isEmpty())
        qputenv("CUPS_SERVER", server().toLocal8Bit());
    installFontAliases();
    QApplication app(argc, argv);
    TstPrintQueue test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printqueue.moc"
