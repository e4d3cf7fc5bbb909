// A page printed on a real print queue (the private CUPS server's PDF printer) lands where
// the card shows it, moved by the print offset. The queue's PDF is rendered at 254 dots per
// inch, a pixel a tenth of a millimetre.
#include "PrintQueueOutput.h"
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
        const PrintQueueOutput output(server());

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

        w.plPrev1->Title = u"Kazaru"_s;
        w.plPrev1->ProcName = [&w](PageCanvas &canvas) { w.DrawPrintPage(canvas); };
        QVERIFY(w.plPrev1->printPage(*w.plNosiPrinter1->printer()));

        const QString printed = output.waitForJob();
        QVERIFY2(!printed.isEmpty(), "the queue wrote no PDF within a minute");
        if (output.serverFiltersFailed())
            QSKIP("the print server's filters failed on this machine (see its error_log)");
        const QString png = env.root() + u"/queue"_s;
        QCOMPARE(QProcess::execute(u"pdftoppm"_s, {u"-r"_s, u"254"_s, u"-png"_s, u"-singlefile"_s, printed, png}), 0);
        const QImage page(png + u".png"_s);
        page.save(QDir::currentPath() + u"/printqueue-page.png"_s);
        PrintQueueOutput::verifyInscription(page, w, QPoint(20, 10));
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
