// The real executable on the command line: --export-pdf and --print work on a design with
// no window and no display, errors come out on standard error in the program's own words.
// Pages are rendered with pdftoppm at 254 dots per inch: a pixel is a tenth of a millimetre.
#include "PrintDialogPath.h"
#include "PrintQueueOutput.h"
#include "StalledServer.h"
#include "TestEnvironment.h"
#include "WindowControls.h"
#include "SheetSettings.h"
#include "TestFiles.h"

#include "core/jobs/CommandLine.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/card/PictureItemFrame.h"
#include "ui/card/TextItemFrame.h"
#include "core/docs/DesignFile.h"
#include "core/docs/NameList.h"
#include "core/platform/FontAliases.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/platform/SingleInstance.h"
#include "TinyMetafile.h"
#include "ui/platform/NumberEdit.h"
#include "ui/print/PrintPreview.h"
#include "core/base/PaperLimits.h"
#include "core/print/PrinterSettingsFile.h"
#include "core/print/CupsServerProbe.h"
#include "ui/print/CurrentPrinter.h"
#include "core/settings/AppSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QPrinter>
#include <QProcess>
#include <csignal>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <cmath>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace WindowControls;

namespace {

QString cupsServer() { return qEnvironmentVariable("KAZARU_TEST_CUPS_SERVER"); }

QRect inkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                box |= QRect(x, y, 1, 1);
    return box;
}

QImage rendered(const QString &pdf) { return PrintQueueOutput::pageInTenths(pdf, pdf + u"-page"_s); }

struct Run {
    int status = -1;
    QString out;
    QString err;
};

} // namespace

class TstCommandLine : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MainWindow> w;

    // The executable with no display at all: it must pick the offscreen platform itself.
    Run kazaru(const QStringList &arguments, const QString &cups = QString(),
               const QString &fontconfigFile = QString(), const QString &libraryPath = QString(),
               const QString &program = QStringLiteral(KAZARU_EXE))
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString &name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
            env.remove(name);
        if (!cups.isEmpty())
            env.insert(u"CUPS_SERVER"_s, cups);
        if (!fontconfigFile.isEmpty())
            env.insert(u"FONTCONFIG_FILE"_s, fontconfigFile);
        if (!libraryPath.isEmpty())
            env.insert(u"LD_LIBRARY_PATH"_s, libraryPath);
        process.setProcessEnvironment(env);
        process.start(program, arguments);
        Run run;
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return run;
        }
        run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    // A design saved by the window: 御祝 in 72 pt where the card puts it, names below, and
    // a print offset that belongs on paper only.
    QString saveDesign(const QString &name)
    {
        control<QComboBox>(*w, u"cmbOmote"_s)->setEditText(u"御祝"_s);
        control<QComboBox>(*w, u"cmbFontSize"_s)->setCurrentText(u"72"_s);
        control<NumberEdit>(*w, u"nedtOfsetX"_s)->setValue(2.0);
        control<NumberEdit>(*w, u"nedtOfsetY"_s)->setValue(1.0);
        const QString path = m_env->root() + u'/' + name;
        if (!w->saveDesign(path, true))
            return {};
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(u"pdftoppm"_s).isEmpty())
            QSKIP("pdftoppm (poppler-utils) is needed to look at the pages");
    }
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        MessageBoxes::setResponder([](const MessageRequest &) { return QMessageBox::Yes; });
        w = std::make_unique<MainWindow>(QStringList());
        w->resize(1600, 1000);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    void cleanup()
    {
        w.reset();
        MessageBoxes::setResponder({});
        m_env.reset();
    }

    // The exported page is the preview's page (no offset) on the design's paper, with the
    // inscription's ink inside its item; it replaces an older file whole, leaves no
    // temporary file, and a running Kazaru neither blocks it nor is asked to show itself.
    void exportPdf()
    {
        const QString design = saveDesign(u"御祝 のし.kzru"_s);
        QVERIFY(!design.isEmpty());
        const QString pdf = m_env->root() + u"/out/印刷.pdf"_s;
        writeBytes(pdf, "an older file");

        SingleInstance running(SingleInstance::defaultFolder(), u"kazaru"_s);
        QCOMPARE(running.acquire(), SingleInstance::Start::First);
        int activated = 0;
        running.OnActivate = [&activated] { ++activated; };

        const Run run = kazaru({u"--export-pdf"_s, pdf, design});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        QTest::qWait(100);
        QCOMPARE(activated, 0);
        QCOMPARE(QDir(m_env->root() + u"/out"_s).entryList(QDir::Files | QDir::Hidden), QStringList{u"印刷.pdf"_s});

        const QImage page = rendered(pdf);
        QVERIFY(!page.isNull());
        const PrinterPage &paper = w->printer().page();
        QVERIFY(qAbs(page.width() - paper.paperWidth * 254 / paper.dpiX) <= 2);
        QVERIFY(qAbs(page.height() - paper.paperHeight * 254 / paper.dpiY) <= 2);

        // The inscription, where the card has it: the offset is not applied.
        const QRect item = inscriptionItem(*w)->geometry();
        const QRect area(w->pixelsToTenths(item.left()) - 5, w->pixelsToTenths(item.top()) - 5,
                         w->pixelsToTenths(item.width()) + 10, w->pixelsToTenths(item.height()) + 10);
        const QRect inscription = inkBox(page.copy(area));
        QVERIFY2(inscription.height() > 200, "the two kanji of 御祝 at 72 pt, in a column");

        // The whole page as the preview draws it in this process.
        QPrinter preview(QPrinter::HighResolution);
        preview.setOutputFormat(QPrinter::PdfFormat);
        preview.setOutputFileName(m_env->root() + u"/preview.pdf"_s);
        preview.setPageLayout(w->printer().printer()->pageLayout());
        w->preparePrintEngine();
        QVERIFY(w->preview().previewPage(preview));
        const QRect expected = inkBox(rendered(preview.outputFileName()));
        const QRect exported = inkBox(page);
        QVERIFY2((exported.topLeft() - expected.topLeft()).manhattanLength() <= 2
                     && (exported.bottomRight() - expected.bottomRight()).manhattanLength() <= 2,
                 qPrintable(u"exported ink %1,%2 %3x%4, preview %5,%6 %7x%8"_s.arg(exported.x()).arg(exported.y())
                                .arg(exported.width()).arg(exported.height()).arg(expected.x()).arg(expected.y())
                                .arg(expected.width()).arg(expected.height())));
    }

    // Qt's own window options (platform, style …) still start the window; any option of ours
    // but --quit-after-paint, or one nobody knows, makes a job (or a mistake to report).
    void windowOrJob_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("withoutWindow");
        QTest::newRow("nothing") << QStringList() << false;
        QTest::newRow("a design") << QStringList{u"a.kzru"_s} << false;
        QTest::newRow("quit after paint") << QStringList{u"--quit-after-paint"_s} << false;
        QTest::newRow("Qt's platform") << QStringList{u"-platform"_s, u"offscreen"_s, u"a.kzru"_s} << false;
        QTest::newRow("Qt's style, two dashes, =") << QStringList{u"--style=fusion"_s} << false;
        QTest::newRow("a design named like an option") << QStringList{u"--"_s, u"-a.kzru"_s} << false;
        QTest::newRow("export") << QStringList{u"--export-pdf"_s, u"o.pdf"_s, u"a.kzru"_s} << true;
        QTest::newRow("export on Qt's platform")
            << QStringList{u"-platform"_s, u"offscreen"_s, u"--export-pdf"_s, u"o.pdf"_s, u"a.kzru"_s} << true;
        QTest::newRow("help") << QStringList{u"--help"_s} << true;
        QTest::newRow("an unknown option") << QStringList{u"--platformx"_s} << true;
    }
    void windowOrJob()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, withoutWindow);
        QList<QByteArray> bytes{"kazaru"};
        for (const QString &argument : arguments)
            bytes << argument.toUtf8();
        std::vector<const char *> argv;
        for (const QByteArray &argument : bytes)
            argv.push_back(argument.constData());
        QCOMPARE(CommandLine::runsWithoutWindow(int(argv.size()), argv.data()), withoutWindow);
    }

    // With Qt's platform option the window starts there, and quits after its first paint.
    void windowOnQtsPlatform()
    {
        const Run run = kazaru({u"-platform"_s, u"offscreen"_s, u"--quit-after-paint"_s},
                               u"/nonexistent/kazaru-no-cups.sock"_s);
        QCOMPARE(run.status, 0);
    }

    // The window module is found beside the executable a link leads to, even where /proc is
    // not mounted (some containers and chroots).
    void windowModuleFoundWithoutProc()
    {
        const QString hideProc = u"mount -t tmpfs none /proc"_s;
        if (geteuid() != 0 || QStandardPaths::findExecutable(u"unshare"_s).isEmpty()
            || QProcess::execute(u"unshare"_s, {u"-m"_s, u"sh"_s, u"-c"_s, hideProc}) != 0)
            QSKIP("hiding /proc needs root, unshare and a mount namespace");
        const QString link = m_env->root() + u"/kazaru-link"_s;
        QVERIFY(QFile::link(QStringLiteral(KAZARU_EXE), link));
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"CUPS_SERVER"_s, u"/nonexistent/kazaru-no-cups.sock"_s);
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(m_env->root());
        process.start(u"unshare"_s, {u"-m"_s, u"sh"_s, u"-c"_s,
                                     hideProc + u" && exec \"$0\" -platform offscreen --quit-after-paint"_s,
                                     link});
        QVERIFY(process.waitForFinished(60000));
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
                 process.readAllStandardError().constData());
    }

    // An export on the built-in printer, help and version run without the window module (and
    // the widget and printer libraries it loads); where the module is missing, a window
    // start says so and ends.
    void exportNeedsNoWindowModule()
    {
        const QString alone = m_env->root() + u"/alone/kazaru"_s;
        QVERIFY(QDir().mkpath(QFileInfo(alone).path()));
        QVERIFY(QFile::copy(QStringLiteral(KAZARU_EXE), alone));
        const QString design = saveDesign(u"alone.kzru"_s);
        QVERIFY(!design.isEmpty());
        const QString pdf = m_env->root() + u"/alone.pdf"_s;
        // No print server: with one, the printers are asked, through the module.
        const QString noServer = u"/nonexistent/kazaru-no-cups.sock"_s;
        const Run exported = kazaru({u"--export-pdf"_s, pdf, design}, noServer, {}, {}, alone);
        QCOMPARE(exported.err, QString());
        QCOMPARE(exported.status, 0);
        QVERIFY2(inkBox(rendered(pdf)).height() > 200, "the inscription on the page");
        QCOMPARE(kazaru({u"--version"_s}, noServer, {}, {}, alone).status, 0);

        const Run window = kazaru({}, noServer, {}, {}, alone);
        QCOMPARE(window.status, 1);
        QVERIFY2(window.err.contains(u"kazaru-window.so"_s), qPrintable(window.err));

        // A module of another build beside it is refused before any of its entries is called.
        QVERIFY(QFile::copy(QStringLiteral(OTHER_BUILD_MODULE), QFileInfo(alone).path() + u"/kazaru-window.so"_s));
        for (const QStringList &arguments : {QStringList(), QStringList{u"--print"_s, design}}) {
            const Run refused = kazaru(arguments, noServer, {}, {}, alone);
            QCOMPARE(refused.status, arguments.isEmpty() ? 1 : int(CommandLine::JobFailed));
            QVERIFY2(refused.err.contains(u"別のビルドのもの"_s) && refused.err.contains(u"another-build"_s),
                     qPrintable(refused.err));
        }
    }

    // A picture used ten times is embedded once, and a photo printed a few centimetres wide
    // at no more than the 600 dots per inch its printed size needs.
    void picturesEmbeddedOnceAtPrintSize()
    {
        if (QStandardPaths::findExecutable(u"pdfimages"_s).isEmpty())
            QSKIP("pdfimages (poppler-utils) is needed to list the embedded pictures");
        QImage photo(3000, 2000, QImage::Format_RGB32);
        photo.fill(QColor(200, 40, 40));
        const QString photoPath = m_env->root() + u"/photo.jpg"_s;
        QVERIFY(photo.save(photoPath, "JPEG", 85));
        for (int i = 0; i < 10; ++i) {
            w->addPictureItem(photoPath);
            PictureItemFrame *added = pictureItem(*w, w->selectedItem());  // a new picture comes selected
            QVERIFY(added);
            w->placeItem(added->objectName(), QRect(20 + 60 * i, 20, 150, 100));
        }
        const QString design = saveDesign(u"photos.kzru"_s);
        QVERIFY(!design.isEmpty());
        const QString pdf = m_env->root() + u"/photos.pdf"_s;
        const Run run = kazaru({u"--export-pdf"_s, pdf, design});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);

        QProcess list;
        list.start(u"pdfimages"_s, {u"-list"_s, pdf});
        QVERIFY(list.waitForFinished(30000));
        QStringList images;
        for (const QString &line : QString::fromUtf8(list.readAllStandardOutput()).split(u'\n')) {
            const QStringList fields = line.simplified().split(u' ');
            if (fields.size() > 4 && fields.at(2) == u"image"_s)
                images.append(line.simplified());
        }
        QCOMPARE(images.size(), 10);  // ten uses on the page...
        QStringList objects;
        for (const QString &image : images)
            objects.append(image.split(u' ').at(10));  // ...of one object
        objects.removeDuplicates();
        QCOMPARE(objects.size(), 1);
        const int width = images.first().split(u' ').at(3).toInt();
        const int printed = w->pixelsToTenths(150);  // tenths of a millimetre
        QVERIFY2(width <= int(std::ceil(printed * 600 / 254.0)) && width < 3000, qPrintable(images.first()));
    }

    void errors_data()
    {
        QTest::addColumn<QStringList>("arguments");  // {design} and {root} are filled in
        QTest::addColumn<QByteArray>("designBytes");  // empty: no design file
        QTest::addColumn<QString>("printerSettings");  // "window", "fifo", a paper "W x H µm", or none
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");  // standard error starts with it; empty: the output is named

        const QByteArray design = readBytes(QStringLiteral(KAZARU_TEST_DATA "/designs/御祝.kzru"));
        const QStringList exportTo{u"--export-pdf"_s, u"{root}/out.pdf"_s, u"{design}"_s};
        const int failed = CommandLine::JobFailed;
        const int usage = CommandLine::UsageError;
        const QString win = u"window"_s;
        const QString paperRefused = u"読込みに失敗しました。\n"_s + PaperLimits::outOfRangeMessage() + u'\n';
        QTest::newRow("no printer settings beside it")
            << exportTo << design << QString() << failed << u"読込みに失敗しました。\n"_s;
        QTest::newRow("no design file") << exportTo << QByteArray() << win << failed << u"ファイルが見つかりません。\n"_s;
        QTest::newRow("not a design file")
            << exportTo << QByteArray("<html>\r\n") << win << failed << u"熨斗紙データではありません。\n"_s;
        QTest::newRow("output folder missing")
            << QStringList{u"--export-pdf"_s, u"{root}/no/such/folder/out.pdf"_s, u"{design}"_s} << design << win
            << failed << QString();
        QTest::newRow("output is a folder")
            << QStringList{u"--export-pdf"_s, u"{root}"_s, u"{design}"_s} << design << win << failed << QString();
        QTest::newRow("print with no printer")
            << QStringList{u"--print"_s, u"{design}"_s} << design << win << failed << u"プリンタがありません。\n"_s;
        QTest::newRow("export without a design") << QStringList{u"--export-pdf"_s, u"{root}/out.pdf"_s} << design
                                                 << win << usage << u"熨斗紙データを指定してください。\n"_s;
        // Hostile files: never a hang, never a page of absurd size.
        QTest::newRow("a 10 m sheet") << exportTo << design << u"10000000 x 10000000"_s << failed << paperRefused;
        QTest::newRow("a 1 µm sheet") << exportTo << design << u"1 x 1"_s << failed << paperRefused;
        QTest::newRow("a 0 x 0 sheet") << exportTo << design << u"0 x 0"_s << failed << paperRefused;
        QTest::newRow("a sheet of negative size") << exportTo << design << u"-210000 x -297000"_s << failed
                                                  << paperRefused;
        QTest::newRow("a 5 mm sheet") << exportTo << design << u"5000 x 297000"_s << failed << paperRefused;
        QTest::newRow("printer settings that are a FIFO")
            << exportTo << design << u"fifo"_s << failed << u"読込みに失敗しました。\n"_s;
        QTest::newRow("a design that is a FIFO")
            << exportTo << QByteArray("{fifo}") << win << failed << u"ファイルではありません。\n"_s;
        QTest::newRow("unknown option") << QStringList{u"--bogus"_s, u"{design}"_s} << design << win << usage << QString();
        // Name lists: the file, the row and the column are named; nothing is written.
        const QStringList withList = exportTo + QStringList{u"--names"_s, u"{root}/名簿.csv"_s};
        QTest::newRow("no such name list") << withList << design << win << failed << u"名簿を読み込めません。\n"_s;
        QTest::newRow("a name list with a broken row")
            << withList + QStringList{u"--copies-column"_s, u"2"_s} << design << win << failed
            << u"名簿の 3 行目、2 列目の部数「たくさん」は 1 から 999 の数ではありません。\n"_s;
        QTest::newRow("a column without a list")
            << exportTo + QStringList{u"--names-column"_s, u"2"_s} << design << win << usage
            << u"列の指定には --names で名簿を指定してください。\n"_s;
        QTest::newRow("a list without a job") << QStringList{u"--names"_s, u"{root}/名簿.csv"_s, u"{design}"_s} << design
                                              << win << usage << u"名簿は --export-pdf か --print と指定してください。\n"_s;
        QTest::newRow("a column that is no number")
            << withList + QStringList{u"--names-column"_s, u"2,x"_s} << design << win << usage
            << u"--names-column の「x」は列の番号（1 から）ではありません。\n"_s;
    }
    // A print server that takes the connection and never answers: a design on the built-in
    // PDF printer exports without it; one on a printer of that server says so, and writes
    // nothing.
    void exportWithSilentServer()
    {
        QLocalServer silent;
        QVERIFY(silent.listen(m_env->root() + u"/silent-cups.sock"_s));
        const QString design = m_env->root() + u"/御祝.kzru"_s;
        writeBytes(design, readBytes(QStringLiteral(KAZARU_TEST_DATA "/designs/御祝.kzru")));
        const QString pdf = m_env->root() + u"/silent.pdf"_s;

        QVERIFY(PrinterSettingsFile::write(DesignFile::printerSettingsPath(design), sheetSettings(210000, 297000)));
        Run run = kazaru({u"--export-pdf"_s, pdf, design}, silent.fullServerName());
        QCOMPARE(run.status, 0);
        QVERIFY(QFileInfo(pdf).size() > 0);
        QFile::remove(pdf);

        QVERIFY(PrinterSettingsFile::write(DesignFile::printerSettingsPath(design),
                                           sheetSettings(210000, 297000, u"Office"_s)));
        run = kazaru({u"--export-pdf"_s, pdf, design}, silent.fullServerName());
        QCOMPARE(run.status, int(CommandLine::JobFailed));
        QVERIFY2(run.err.contains(CupsServerProbe::silentServerMessage().section(u'\r', 0, 0)), qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(pdf));
    }

    // Each fails with its status and its message, and writes no PDF.
    void errors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, designBytes);
        QFETCH(QString, printerSettings);
        QFETCH(int, status);
        QFETCH(QString, message);

        const QString design = m_env->root() + u"/御祝.kzru"_s;
        const QString kzrp = DesignFile::printerSettingsPath(design);
        if (designBytes == "{fifo}")
            QCOMPARE(mkfifo(QFile::encodeName(design).constData(), 0600), 0);
        else if (!designBytes.isEmpty())
            writeBytes(design, designBytes);
        if (printerSettings == u"window"_s) {
            QVERIFY(w->printer().SaveToFile(kzrp));
        } else if (printerSettings == u"fifo"_s) {
            QCOMPARE(mkfifo(QFile::encodeName(kzrp).constData(), 0600), 0);
        } else if (!printerSettings.isEmpty()) {
            const QStringList microns = printerSettings.split(u" x "_s);
            writeSheetSettings(kzrp, microns.at(0).toInt(), microns.at(1).toInt());
        }
        for (QString &argument : arguments)
            argument.replace(u"{design}"_s, design).replace(u"{root}"_s, m_env->root());
        if (QString::fromUtf8(QTest::currentDataTag()).contains(u"broken row"_s))
            writeBytes(m_env->root() + u"/名簿.csv"_s, u"氏名,部数\r\n山田太郎,1\r\n佐藤花子,たくさん\r\n"_s.toUtf8());

        // No print server: the printer is the built-in PDF printer.
        const Run run = kazaru(arguments, u"/nonexistent/kazaru-no-cups.sock"_s);
        QCOMPARE(run.status, status);
        QVERIFY2(run.err.startsWith(message) && !run.err.isEmpty(), qPrintable(run.err));
        if (message.isEmpty() && status == CommandLine::JobFailed)  // an output that cannot be written is named
            QVERIFY2(run.err.contains(QFileInfo(arguments.at(1)).absoluteFilePath()), qPrintable(run.err));
        QCOMPARE(run.out, QString());
        QVERIFY(QDir(m_env->root()).entryList({u"*.pdf"_s, u".*.pdf.*"_s}, QDir::Files | QDir::Hidden).isEmpty());
        QVERIFY(QDir(m_env->dataFolder() + u"Rireki"_s).isEmpty());
    }

    // A name list: one page per row in one PDF, each with its row's names and inscription
    // and the design's own where the row has none; the blank rows a spreadsheet leaves at the
    // end print nothing.
    void exportWithNameList()
    {
        const QString design = saveDesign(u"内祝.kzru"_s);
        QVERIFY(!design.isEmpty());
        const QString list = m_env->root() + u"/名簿.csv"_s;
        writeBytes(list, QByteArray("\xEF\xBB\xBF") + u"氏名,連名,表書き\r\n山田太郎,山田花子,内祝\r\n\"佐藤\"\"一郎\"\"\",,\r\n鈴木次郎,,\r\n,,\r\n,,\r\n"_s.toUtf8());
        const QString pdf = m_env->root() + u"/名簿.pdf"_s;
        const Run run = kazaru({u"--export-pdf"_s, pdf, design, u"--names"_s, list});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        QProcess info;
        info.start(u"pdfinfo"_s, {pdf});
        QVERIFY(info.waitForFinished(30000));
        QVERIFY2(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(u"Pages:\\s+3\\n"_s)),
                 "one page per row");
        const QStringList expected{u"山田太郎山田花子内祝"_s, u"佐藤\"一郎\"御祝"_s, u"鈴木次郎御祝"_s};
        for (int page = 1; page <= 3; ++page) {
            QProcess text;
            text.start(u"pdftotext"_s, {u"-raw"_s, u"-f"_s, QString::number(page), u"-l"_s, QString::number(page), pdf, u"-"_s});
            QVERIFY(text.waitForFinished(30000));
            QString read = QString::fromUtf8(text.readAllStandardOutput());
            read.remove(QRegularExpression(u"\\s"_s));
            QCOMPARE(read, expected.at(page - 1));
        }
    }

    // An export stopped by a signal (Ctrl+C, the system ending it) leaves no hidden half PDF.
    void interruptedExportLeavesNothing_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void interruptedExportLeavesNothing()
    {
        QFETCH(int, signal);
        const QString design = saveDesign(u"内祝.kzru"_s);
        QVERIFY(!design.isEmpty());
        const QString list = m_env->root() + u"/名簿.csv"_s;
        QByteArray rows = "氏名\n";
        for (int i = 0; i < NameList::MaxRows; ++i)
            rows += "山田太郎\n";
        writeBytes(list, rows);
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString &name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
            env.remove(name);
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(KAZARU_EXE), {u"--export-pdf"_s, m_env->root() + u"/out.pdf"_s, design,
                                                    u"--names"_s, list});
        QVERIFY(process.waitForStarted());
        const QDir root(m_env->root());
        const auto partial = [&] { return root.entryList({u".out.pdf.*"_s}, QDir::Files | QDir::Hidden); };
        QTRY_VERIFY_WITH_TIMEOUT(!partial().isEmpty() || process.state() == QProcess::NotRunning, 30000);
        if (process.state() == QProcess::NotRunning)
            QSKIP("the export ended before it could be stopped");
        ::kill(pid_t(process.processId()), signal);
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::CrashExit);  // ended by the signal, as before
        QCOMPARE(partial(), QStringList());
        QVERIFY(!root.exists(u"out.pdf"_s));
    }

    // A row whose name cannot be made to fit the paper fails the export: exit 1, the row and
    // the text named, no file.
    void exportRefusesTextOffThePaper()
    {
        const QString design = saveDesign(u"内祝.kzru"_s);
        QVERIFY(!design.isEmpty());
        const QString list = m_env->root() + u"/名簿.csv"_s;
        const QString hopeless = QString(60, QChar(0x5C71));
        writeBytes(list, (u"氏名\n山田太郎\n"_s + hopeless + u"\n"_s).toUtf8());
        const QString pdf = m_env->root() + u"/名簿.pdf"_s;
        const Run run = kazaru({u"--export-pdf"_s, pdf, design, u"--names"_s, list});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(u"名簿の 3 行目"_s) && run.err.contains(hopeless), qPrintable(run.err));
        QVERIFY(QDir(m_env->root()).entryList({u"*.pdf"_s, u".*.pdf.*"_s}, QDir::Files | QDir::Hidden).isEmpty());
    }

    // A design whose printer settings put several small noshi on an A4 sheet exports that
    // way: the rows fill the places row after row, a design alone fills every place.
    void exportSeveralToASheet()
    {
        w->printer().setOrientation(QPageLayout::Portrait);
        QVERIFY(w->printer().SetUserPaper(u"小のし"_s, 1000, 1400));
        w->applyPaperChange();
        w->printer().setSheetChoice(SheetChoice{u"A4"_s, 210000, 297000, 50});
        const QString design = saveDesign(u"小のし.kzru"_s);
        QVERIFY(!design.isEmpty());
        const QString list = m_env->root() + u"/名簿.csv"_s;
        writeBytes(list, u"氏名\n山田太郎\n佐藤一郎\n鈴木次郎\n高橋三郎\n田中四郎\n"_s.toUtf8());

        const auto pagesOf = [](const QString &pdf) {
            QStringList pages;
            for (int page = 1; page <= 3; ++page) {
                QProcess text;
                text.start(u"pdftotext"_s, {u"-raw"_s, u"-f"_s, QString::number(page), u"-l"_s,
                                            QString::number(page), pdf, u"-"_s});
                if (!text.waitForFinished(30000) || text.exitCode() != 0)
                    break;
                pages.append(QString::fromUtf8(text.readAllStandardOutput()).remove(QRegularExpression(u"\\s"_s)));
            }
            return pages;
        };
        const QString named = m_env->root() + u"/名簿.pdf"_s;
        QCOMPARE(kazaru({u"--export-pdf"_s, named, design, u"--names"_s, list}).status, 0);
        const QStringList pages = pagesOf(named);
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages.at(0).count(u"御祝"_s), 4);
        for (const QString &name : {u"山田太郎"_s, u"佐藤一郎"_s, u"鈴木次郎"_s, u"高橋三郎"_s})
            QVERIFY2(pages.at(0).contains(name), qPrintable(pages.at(0)));
        QCOMPARE(pages.at(1), u"田中四郎御祝"_s);
        const QSizeF sheet = pdfPageSizePoints(named);
        QVERIFY2(qAbs(sheet.width() - paperPoints(210, 297).width()) <= 1
                     && qAbs(sheet.height() - paperPoints(210, 297).height()) <= 1,
                 qPrintable(u"exported on %1 x %2 pt"_s.arg(sheet.width()).arg(sheet.height())));

        const QString alone = m_env->root() + u"/alone.pdf"_s;
        QCOMPARE(kazaru({u"--export-pdf"_s, alone, design}).status, 0);
        const QStringList copies = pagesOf(alone);
        QCOMPARE(copies, QStringList{u"御祝御祝御祝御祝"_s});
    }

    // A machine without any Japanese font still exports the page, pictures and all; the text
    // simply has nothing to draw with.
    void exportWithoutJapaneseFonts()
    {
        const QString design = saveDesign(u"design.kzru"_s);
        QVERIFY(!design.isEmpty());
        const QString config = m_env->root() + u"/fonts.conf"_s;
        writeBytes(config, "<?xml version=\"1.0\"?>\n<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir>"
                           "<cachedir>" + m_env->root().toUtf8() + "/fontcache</cachedir></fontconfig>\n");
        const QString pdf = m_env->root() + u"/out.pdf"_s;
        const Run run = kazaru({u"--export-pdf"_s, pdf, design}, QString(), config);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        QVERIFY(readBytes(pdf).startsWith("%PDF-"));
    }

    // The fonts chosen for a design are remembered between runs, but never past a change of
    // what fontconfig reads: a family made an alias of the brush font between two exports is
    // drawn in the brush font by the second.
    void fontChangeReachesTheNextExport()
    {
        if (QStandardPaths::findExecutable(u"pdffonts"_s).isEmpty())
            QSKIP("pdffonts (poppler-utils) is needed to read the fonts of a page");
        const QString design = m_env->root() + u"/family.kzru"_s;
        writeBytes(design, "KZRUDT\r\nTXTOMT\x8c\xe4\x8f\x6a\r\n"
                           "FLDDATPaintBoxEL1,\"@Kazaru Test Family\",48,0,64,205,1,0,0,\"\x8c\xe4\x8f\x6a\"\r\n");
        writeBytes(m_env->root() + u"/family.kzrp"_s,
                   readBytes(QStringLiteral(KAZARU_TEST_DATA "/printersettingsfile/Kazaru.plv")));
        const auto fontsOfExport = [&](const QString &name) {
            const QString pdf = m_env->root() + u'/' + name;
            const Run run = kazaru({u"--export-pdf"_s, pdf, design});
            QProcess fonts;
            fonts.start(u"pdffonts"_s, {pdf});
            fonts.waitForFinished();
            return run.err + QString::fromUtf8(fonts.readAllStandardOutput());
        };
        const QString before = fontsOfExport(u"before.pdf"_s);
        QVERIFY2(before.contains(u"Identity-H"_s) && !before.contains(u"KouzanBrushFont"_s), qPrintable(before));
        QVERIFY(QFile::exists(m_env->root() + u"/cache/Kazaru/FontChoices.bin"_s));

        writeBytes(m_env->root() + u"/config/fontconfig/fonts.conf"_s,
                   "<?xml version=\"1.0\"?>\n<fontconfig><alias binding=\"same\"><family>Kazaru Test Family</family>"
                   "<prefer><family>KouzanBrushFont</family></prefer></alias></fontconfig>\n");
        const QString after = fontsOfExport(u"after.pdf"_s);
        QVERIFY2(after.contains(u"KouzanBrushFont"_s), qPrintable(after));
    }

    // An export without a screen puts a metafile on the page through librsvg; its check when
    // the design is read draws nothing (Qt would need a screen's fonts for the words). Without
    // librsvg Qt draws the drawing, and words it cannot: the export then refuses the page (a
    // message, exit 1, no file) rather than leave them out or stop on the way.
    void drawingsWithoutAScreen_data()
    {
        QTest::addColumn<QByteArray>("metafile");
        QTest::addColumn<bool>("librsvg");
        QTest::addColumn<int>("status");
        QTest::newRow("words") << metafileWithText(100, u"御祝"_s) << true << 0;
        QTest::newRow("words, no librsvg") << metafileWithText(100, u"御祝"_s) << false << 1;
        QTest::newRow("no words, no librsvg") << tinyMetafile(100) << false << 0;
    }
    // A design made by hand may name an SVG picture, which Qt draws only with a screen.
    void svgPictureWithoutAScreen()
    {
        const QString design = saveDesign(u"svg.kzru"_s);
        QVERIFY(!design.isEmpty());
        const QString picture = m_env->root() + u"/words.svg"_s;
        writeBytes(picture, "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50'>"
                            "<text x='10' y='40' font-size='20'>御祝</text></svg>");
        QByteArray bytes = readBytes(design);
        bytes += "IMGDATImageEL1,10,10,100,50,\"" + picture.toUtf8() + "\"\r\n";
        writeBytes(design, bytes);
        const QString pdf = m_env->root() + u"/svg.pdf"_s;
        const Run run = kazaru({u"--export-pdf"_s, pdf, design});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(u"words.svg"_s), qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(pdf));
    }
    void drawingsWithoutAScreen()
    {
        QFETCH(QByteArray, metafile);
        QFETCH(bool, librsvg);
        QFETCH(int, status);
        const QString drawing = m_env->root() + u"/drawing.emf"_s;
        writeBytes(drawing, metafile);
        w->addPictureItem(drawing);
        const QString design = saveDesign(u"drawing.kzru"_s);
        QVERIFY(!design.isEmpty());
        // A library by librsvg's name that lacks its functions: as good as none.
        const QString libraries = m_env->root() + u"/lib"_s;
        if (!librsvg) {
            QVERIFY(QDir().mkpath(libraries));
            QVERIFY(QFile::copy(QLibraryInfo::path(QLibraryInfo::LibrariesPath) + u"/libQt6Core.so.6"_s,
                                libraries + u"/librsvg-2.so.2"_s));
        }
        const QString pdf = m_env->root() + u"/drawing.pdf"_s;
        const Run run = kazaru({u"--export-pdf"_s, pdf, design}, QString(), QString(), librsvg ? QString() : libraries);
        QCOMPARE(run.status, status);
        QCOMPARE(run.err.contains(u"PDF を作成できません"_s), status != 0);
        QCOMPARE(QFileInfo::exists(pdf), status == 0);
    }

    void helpAndVersion()
    {
        const Run version = kazaru({u"--version"_s});
        QCOMPARE(version.status, 0);
        QCOMPARE(version.out, u"Kazaru " KAZARU_VERSION "\n"_s);
        const Run help = kazaru({u"--help"_s});
        QCOMPARE(help.status, 0);
        for (const QString &option : {u"--export-pdf <OUT.pdf>"_s, u"--print"_s, u"--quit-after-paint"_s,
                                      u"--version"_s, u"DESIGN.kzru"_s})
            QVERIFY2(help.out.contains(option), qPrintable(option));
        QCOMPARE(help.err, QString());
    }

    // With a print server that answers, the export takes the page of the design's printer
    // on that server, through Qt's printer support, still without a screen.
    void exportWithAnsweringServer()
    {
        if (cupsServer().isEmpty())
            QSKIP("no private CUPS server: run scripts/test.sh");
        QCOMPARE(w->printer().PrinterName(), u"KazaruPDF"_s);
        const QString design = saveDesign(u"oiwai.kzru"_s);
        QVERIFY(!design.isEmpty());
        const QString pdf = m_env->root() + u"/oiwai.pdf"_s;
        const Run run = kazaru({u"--export-pdf"_s, pdf, design}, cupsServer());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        const QImage page = rendered(pdf);
        QVERIFY(!page.isNull());
        const QSizeF paper = w->printer().printer()->pageLayout().fullRect(QPageLayout::Millimeter).size();
        QVERIFY2(qAbs(page.width() / double(page.height()) - paper.width() / paper.height()) < 0.01,
                 qPrintable(u"%1×%2 px for %3×%4 mm"_s.arg(page.width()).arg(page.height()).arg(paper.width()).arg(paper.height())));
    }

    // A name list on the queue: one job per row, each row in the history, copies as the list
    // asks (the queue writes one file per job whatever the copies).
    void printNameListOnQueue()
    {
        if (cupsServer().isEmpty())
            QSKIP("no private CUPS server: run scripts/test.sh");
        if (geteuid() != 0)
            QSKIP("the PDF printer (cups-pdf) writes its files only when the server runs as root");
        const PrintQueueOutput output(cupsServer());
        const QString design = saveDesign(u"uchiiwai.kzru"_s);
        QVERIFY(!design.isEmpty());
        const QString list = m_env->root() + u"/list.tsv"_s;
        writeBytes(list, u"氏名\t部数\r\n山田太郎\t2\r\n佐藤花子\t1\r\n"_s.toUtf8());

        const Run run = kazaru({u"--print"_s, design, u"--names"_s, list}, cupsServer());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        QCOMPARE(QDir(m_env->dataFolder() + u"Rireki"_s).entryList({u"*.kzru"_s}, QDir::Files).size(), 2);
        const QStringList printed = output.waitForJobs(2);
        QCOMPARE(printed.size(), 2);
        if (output.serverFiltersFailed())
            QSKIP("the print server's filters failed on this machine (see its error_log)");
        for (const QString &job : printed)
            QVERIFY(!rendered(job).isNull());
    }

    // The queue's server stops answering: printing a design, or a list, gives up with the
    // server's message and status 1 (never "no printer"), and keeps nothing in the history.
    void printWithStalledServer()
    {
        if (cupsServer().isEmpty())
            QSKIP("no private CUPS server: run scripts/test.sh");
        QCOMPARE(w->printer().PrinterName(), u"KazaruPDF"_s);
        const QString design = saveDesign(u"oiwai.kzru"_s);
        QVERIFY(!design.isEmpty());
        const QString list = m_env->root() + u"/list.tsv"_s;
        writeBytes(list, u"氏名\r\n山田太郎\r\n佐藤花子\r\n"_s.toUtf8());
        StalledServer stalled(cupsServer());
        QVERIFY(stalled.stalled());
        for (const QStringList &arguments : {QStringList{u"--print"_s, design},
                                            QStringList{u"--print"_s, design, u"--names"_s, list}}) {
            const Run run = kazaru(arguments, cupsServer());
            QCOMPARE(run.status, int(CommandLine::JobFailed));
            QVERIFY2(run.err.contains(CupsServerProbe::silentServerMessage().section(u'\r', 0, 0)), qPrintable(run.err));
            QVERIFY2(!run.err.contains(u"プリンタがありません"_s), qPrintable(run.err));
        }
        QVERIFY(QDir(m_env->dataFolder() + u"Rireki"_s).entryList({u"*.kzru"_s}, QDir::Files).isEmpty());
    }

    // On the private print server's PDF queue: the page moved by the design's offsets
    // (2 mm right, 1 mm down), and the design kept in the history as the print command does.
    // The job runs without QApplication, so making any widget would have stopped it.
    void printOnQueue()
    {
        if (cupsServer().isEmpty())
            QSKIP("no private CUPS server: run scripts/test.sh");
        if (geteuid() != 0)
            QSKIP("the PDF printer (cups-pdf) writes its files only when the server runs as root");
        QCOMPARE(w->printer().PrinterName(), u"KazaruPDF"_s);
        const PrintQueueOutput output(cupsServer());
        const QString design = saveDesign(u"oiwai.kzru"_s);
        QVERIFY(!design.isEmpty());

        const Run run = kazaru({u"--print"_s, design}, cupsServer());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        QCOMPARE(QDir(m_env->dataFolder() + u"Rireki"_s).entryList({u"*.kzru"_s, u"*.kzrp"_s}, QDir::Files).size(), 2);

        const QString printed = output.waitForJob();
        QVERIFY2(!printed.isEmpty(), "the queue wrote no PDF within a minute");
        if (output.serverFiltersFailed())
            QSKIP("the print server's filters failed on this machine (see its error_log)");
        const QImage page = rendered(printed);
        QVERIFY(!page.isNull());
        PrintQueueOutput::verifyInscription(page, *w, QPoint(20, 10));
    }
};

int main(int argc, char *argv[])
{
    // libcups takes its server once, at the first request: the queue's server from the start.
    if (!cupsServer().isEmpty())
        qputenv("CUPS_SERVER", cupsServer().toLocal8Bit());
    installFontAliases();
    QApplication app(argc, argv);
    TstCommandLine test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_commandline.moc"
