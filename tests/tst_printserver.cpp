// A print server that takes connections and never answers (a stopped cupsd): every command
// that would ask it says so within seconds and leaves the window usable, the settings as
// they were.
#include "TestFiles.h"
#include "WindowControls.h"
#include "WindowFixture.h"

#include "ui/card/TextItemFrame.h"
#include "core/docs/DesignFile.h"
#include "core/platform/FontAliases.h"
#include "core/print/PrinterSettingsFile.h"
#include "ui/print/PrintPreview.h"
#include "core/print/CupsServerProbe.h"
#include "ui/print/CurrentPrinter.h"

#include <QApplication>
#include <QComboBox>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace WindowControls;

namespace {

// Where libcups looks for the print server, from the program's start: nothing there yet.
QString serverSocket()
{
    static QTemporaryDir folder;
    return folder.path() + u"/cups.sock"_s;
}

} // namespace

class TstPrintServer : public QObject
{
    Q_OBJECT
    WindowFixture F;

private Q_SLOTS:
    void init() { F.start(); }
    void cleanup() { F.stop(); }

    void stuckServer()
    {
        MainWindow &w = *F.window;
        const QString printer = w.printer().PrinterName();
        // From now on the server takes every connection and never says a word.
        QLocalServer silent;
        QVERIFY(silent.listen(serverSocket()));
        const QString stuck = CupsServerProbe::silentServerMessage();

        w.preparePrintEngine();
        QVERIFY(!w.preview().printFromPreview(&w));
        QCOMPARE(F.asked, QStringList{stuck});

        control<QToolButton>(w, u"ssbPrint"_s)->click();
        control<QToolButton>(w, u"ssbNewPaper"_s)->click();
        QCOMPARE(F.asked, (QStringList{stuck, stuck, stuck}));
        QCOMPARE(w.printer().PrinterName(), printer);

        // A design for a printer of that server: not opened on some other printer.
        const QString design = F.env->root() + u"/office.kzru"_s;
        writeBytes(design, "KZRUDT\r\nTXTOMT御祝\r\n");
        PrinterSettingsData data;
        data.printerName = u"OfficeQueue"_s;
        data.paperName = u"A4"_s;
        data.paperNumber = 9;
        QVERIFY(PrinterSettingsFile::write(DesignFile::printerSettingsPath(design), data));
        w.loadDesign(design);
        QCOMPARE(F.asked.last(), u"読込みに失敗しました。\r\n"_s + stuck);
        QCOMPARE(w.printer().PrinterName(), printer);

        control<QComboBox>(w, u"cmbOmote"_s)->setEditText(u"寿"_s);
        // The card takes the new inscription: the window still works.
        QCOMPARE(w.design().inscription, u"寿"_s);
    }
};

int main(int argc, char *argv[])
{
    // libcups takes its server once, at the first request.
    qputenv("CUPS_SERVER", serverSocket().toLocal8Bit());
    installFontAliases();
    QApplication app(argc, argv);
    TstPrintServer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printserver.moc"
