// The printer settings as Kazaru takes them at start-up: the built-in PDF printer when
// there is no print server, the queues of a private CUPS server (scripts/test.sh starts
// one and names its socket in KAZARU_TEST_CUPS_SERVER; without it those cases skip), and
// a server that takes connections but never answers.
#include "FreshThread.h"
#include "MarginsQueue.h"
#include "TestEnvironment.h"

#include "SheetSettings.h"

#include "core/print/BuiltInPdfPrinter.h"
#include "core/print/CupsServerProbe.h"
#include "core/print/PageCanvas.h"
#include "ui/print/CurrentPrinter.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

using namespace Qt::StringLiterals;

// Read by QCOMPARE when two addresses differ.
char *toString(const CupsServerProbe::Address &address)
{
    const QString text = address.socketPath.isEmpty()
                             ? address.host + u':' + QString::number(address.port)
                             : address.socketPath;
    // QTest releases the text with delete[], so it has to be a copy of the kind qstrdup makes.
    return qstrdup(text.toUtf8().constData());
}

namespace {

// The queue that addMarginsQueue sets up on the private server, for the row of queuePrinter that
// chooses its printer by name.
const QString MarginsQueue = u"KazaruMargins"_s;

// What CurrentPrinter reports, through the names its callers use.
struct Reading {
    int horizontalDpi = 0, verticalDpi = 0;
    QSize paper;
    QSize page;       // PageWidth, PageHeight
    // Both corners are inside the rectangle: a sheet 100 pixels wide without margins runs from 0
    // to 99.
    QRect printable;  // LeftOffset, TopOffset .. RightOffset, BottomOffset
};

Reading read(const CurrentPrinter &printer)
{
    return {printer.YResolution(), printer.XResolution(),
            QSize(printer.PaperWidth(), printer.PaperHeight()),
            QSize(printer.PageWidth(), printer.PageHeight()),
            QRect(QPoint(printer.LeftOffset(), printer.TopOffset()),
                  QPoint(printer.RightOffset() - 1, printer.BottomOffset() - 1))};
}

// Plain values copied out of a CurrentPrinter, which itself does not outlive the thread it was
// made on.
struct Taken {
    QString name;
    bool builtInPdf = false;
    bool serverSilent = false;
    int resolution = 0;
    // The third reading shows whether turning to landscape and back restores the first one.
    Reading portrait, landscape, portraitAgain;
};

// Start-up as the main window does it: the system's printer, then landscape; and back.
Taken takePrinter(int answerTimeoutMs = CupsServerProbe::DefaultAnswerTimeoutMs)
{
    Taken taken;
    // The lambda fills taken by reference and the caller returns it right after, so this counts on
    // onFreshThread coming back only when the work is done.
    onFreshThread([&] {
        CurrentPrinter printer;
        // Has to come before useSystemPrinter, which is where the server is asked and the wait
        // applies.
        printer.setServerAnswerTimeout(answerTimeoutMs);
        printer.useSystemPrinter();
        taken.name = printer.PrinterName();
        taken.builtInPdf = printer.isBuiltInPdfPrinter();
        taken.serverSilent = printer.printServerSilent();
        taken.resolution = printer.printer()->resolution();
        taken.portrait = read(printer);
        printer.setOrientation(QPageLayout::Landscape);
        taken.landscape = read(printer);
        printer.setOrientation(QPageLayout::Portrait);
        taken.portraitAgain = read(printer);
    });
    return taken;
}

QSize transposed(QSize size) { return {size.height(), size.width()}; }

// Left, top, right, bottom: the unprintable strips, in device pixels.
QList<int> margins(const Reading &reading)
{
    // The right and bottom strips count the pixels after the last printable one: on paper 100 wide
    // with 5 to 94 printable, the left strip is 5 and the right one 100 - 1 - 94 = 5.
    const QRect &p = reading.printable;
    return {p.left(), p.top(), reading.paper.width() - 1 - p.right(),
            reading.paper.height() - 1 - p.bottom()};
}

// For example 9921 pixels at 1200 dpi are 209.99 mm, the width of A4.
double millimetres(int pixels, int dpi) { return pixels * 25.4 / dpi; }

// A print server stand-in on a local socket or a TCP port.
class FakeServer
{
public:
    // The data rows of probe carry these as int, with -1 for no server at all.
    enum Behaviour { Answers, HangsUp, KeepsSilent };

    // Over TCP when `host` is given: listening on `loopback`, reached by the name `host`.
    FakeServer(const QString &host, QHostAddress::SpecialAddress loopback, Behaviour behaviour, const QString &socketPath)
        : m_behaviour(behaviour)
    {
        if (!host.isEmpty()) {
            // No port is given, so the system picks a free one; serverPort is known only after
            // this call.
            m_tcp.listen(loopback);
            // The signal comes through the event loop of the thread that made the server. A probe
            // blocking that same thread would never see an answer, which is one reason the tests
            // probe from a fresh thread.
            QObject::connect(&m_tcp, &QTcpServer::newConnection,
                             [this] { serve(m_tcp.nextPendingConnection()); });
            m_address.host = host;
            m_address.port = m_tcp.serverPort();
        } else {
            // A socket file left at this path would make listen fail, and the rows of probe use
            // the same path one after another.
            QLocalServer::removeServer(socketPath);
            m_local.listen(socketPath);
            QObject::connect(&m_local, &QLocalServer::newConnection,
                             [this] { serve(m_local.nextPendingConnection()); });
            m_address.socketPath = socketPath;
        }
    }
    CupsServerProbe::Address address() const { return m_address; }

private:
    // Serves local and TCP sockets alike. It does not wait for the request: the reply, or the
    // hang-up, follows as soon as the connection is there.
    template <typename Socket>
    void serve(Socket *socket)
    {
        if (m_behaviour == Answers)
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
        else if (m_behaviour == HangsUp)
            socket->close();
        // A silent server keeps the connection open and reads nothing.
    }

    Behaviour m_behaviour;
    // Only one of the two listens. The accepted sockets belong to their server, so a silent
    // connection stays open for as long as the FakeServer lives.
    QLocalServer m_local;
    QTcpServer m_tcp;
    CupsServerProbe::Address m_address;
};

// One keyword's value for one option in a PPD: `*ImageableArea A4/A4: "0 0 595 842"`.
QList<double> ppdNumbers(const QByteArray &ppd, const QByteArray &keyword, const QByteArray &option)
{
    // Gives the numbers of the first line that fits, or an empty list when there is none; the
    // caller checks the count before using them.
    const QByteArray start = '*' + keyword + ' ' + option;
    for (const QByteArray &line : ppd.split('\n')) {
        // The option must end where the match ends, at a slash or a colon. Otherwise A4 would also
        // take the line for A4Small.
        if (!line.startsWith(start) || line.size() == start.size()
            || (line.at(start.size()) != '/' && line.at(start.size()) != ':'))
            continue;
        // The numbers stand between the first and the last quote. Runs of spaces are folded first,
        // as an empty part would be read as an extra 0.
        const qsizetype open = line.indexOf('"');
        QList<double> numbers;
        for (const QByteArray &part : line.mid(open + 1, line.lastIndexOf('"') - open - 1).simplified().split(' '))
            numbers.append(part.toDouble());
        return numbers;
    }
    return {};
}

QByteArray ppdDefault(const QByteArray &ppd, const QByteArray &keyword)
{
    // From "*DefaultPageSize: A4" this returns "A4". The colon keeps a longer keyword with the
    // same beginning from matching.
    const QByteArray start = "*Default" + keyword + ':';
    for (const QByteArray &line : ppd.split('\n'))
        if (line.startsWith(start))
            return line.mid(start.size()).trimmed();
    return {};
}

// The queue's PPD as the server hands it to clients (as libcups fetches it).
QByteArray fetchPpd(const QString &socketPath, const QString &queue)
{
    // Uses blocking waits, so it needs no event loop. Whatever goes wrong, the result is empty,
    // and queuePrinter reports that as a missing PPD.
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(5000))
        return {};
    // With HTTP/1.0 the server closes the connection after the reply, and that marks the end; no
    // Content-Length has to be read.
    socket.write("GET /printers/" + queue.toUtf8() + ".ppd HTTP/1.0\r\nHost: localhost\r\n\r\n");
    QByteArray reply;
    // Ends when the server hangs up, or when nothing has come for five seconds.
    while (socket.state() == QLocalSocket::ConnectedState && socket.waitForReadyRead(5000))
        reply += socket.readAll();
    // Picks up bytes that arrived together with the hang-up, after which the loop no longer runs.
    reply += socket.readAll();
    const qsizetype body = reply.indexOf("\r\n\r\n");
    // The status is looked for in the first line only, because " 200 " may well occur in the PPD
    // itself.
    if (!reply.startsWith("HTTP/1.") || !reply.left(reply.indexOf('\n')).contains(" 200 ") || body < 0)
        return {};
    return reply.mid(body + 4);
}

} // namespace

// The tests share one TestEnvironment and the process's environment variables. CUPS_SERVER decides
// which server is found, so a test sets it before it makes a CurrentPrinter, and cleanup points it
// back to a socket where nobody listens. Work with printers and probes goes through onFreshThread,
// and the results are compared on the test's own thread.
class TstPrinterSettings : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnvironment> m_env;

    QString cupsServer() const { return qEnvironmentVariable("KAZARU_TEST_CUPS_SERVER"); }
    // Nothing here ever listens at this path, so connecting fails at once instead of running into
    // a timeout.
    QString noServer() const { return m_env->root() + u"/no-cups.sock"_s; }

private slots:
    void initTestCase();
    void cleanup();

    void serverName_data();
    void serverName();
    void currentServer_data();
    void currentServer();
    void probe_data();
    void probe();

    void builtInPdfPrinter();
    void builtInPdfPageWithoutPrinterSupport_data();
    void builtInPdfPageWithoutPrinterSupport();
    void silentServer();
    void queuePrinter_data();
    void queuePrinter();
};

void TstPrinterSettings::initTestCase()
{
    // Has to come first: the folders below, the sockets and the settings files all lie under its
    // root.
    m_env = std::make_unique<TestEnvironment>();
    // Nothing of the user's CUPS set-up (default printer, client.conf) may leak in.
    QDir().mkpath(m_env->root() + u"/home"_s);
    QDir().mkpath(m_env->root() + u"/cups-root"_s);
    // The user's client.conf is looked for in .cups under HOME, the system's in CUPS_SERVERROOT.
    // currentServer writes its samples to both places.
    qputenv("HOME", (m_env->root() + u"/home"_s).toLocal8Bit());
    qputenv("CUPS_SERVERROOT", (m_env->root() + u"/cups-root"_s).toLocal8Bit());
    // LPDEST and PRINTER would name a default queue, and IPP_PORT would change the port 631 that
    // serverName expects.
    for (const char *name : {"LPDEST", "PRINTER", "IPP_PORT"})
        qunsetenv(name);
}

void TstPrinterSettings::cleanup()
{
    // Runs after each data row too, so a row that set PRINTER or another server cannot influence
    // the next one, even when it failed half-way.
    qputenv("CUPS_SERVER", noServer().toLocal8Bit());
    qunsetenv("PRINTER");
}

void TstPrinterSettings::serverName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("socketPath");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    // A name starting with a slash is a socket path. 631 is the standard IPP port, taken when the
    // name gives none.
    QTest::newRow("local socket") << u"/run/cups/cups.sock"_s << u"/run/cups/cups.sock"_s << QString() << 631;
    QTest::newRow("host") << u"printhost"_s << QString() << u"printhost"_s << 631;
    QTest::newRow("host and port") << u"printhost:8631"_s << QString() << u"printhost"_s << 8631;
    // Here the slash comes later: it starts a suffix that is dropped, and the port before it must
    // still be read.
    QTest::newRow("version suffix") << u"printhost:8631/version=1.1"_s << QString() << u"printhost"_s << 8631;
    // The brackets separate the address's own colons from the one before the port, and they are
    // not part of the host.
    QTest::newRow("IPv6 and port") << u"[::1]:8631"_s << QString() << u"::1"_s << 8631;
    QTest::newRow("IPv6") << u"[::1]"_s << QString() << u"::1"_s << 631;
}

void TstPrinterSettings::serverName()
{
    QFETCH(QString, name);
    QFETCH(QString, socketPath);
    QFETCH(QString, host);
    QFETCH(int, port);
    const CupsServerProbe::Address address = CupsServerProbe::parseServerName(name);
    QCOMPARE(address.socketPath, socketPath);
    // For a local socket the host and port have no meaning, so they are not compared.
    if (socketPath.isEmpty()) {
        QCOMPARE(address.host, host);
        QCOMPARE(int(address.port), port);
    }
}

void TstPrinterSettings::currentServer_data()
{
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("userConf");
    QTest::addColumn<QString>("systemConf");
    QTest::addColumn<QString>("expected");
    // The samples also try the reading of the file: a comment or another setting comes before the
    // name, and the keyword may be in lower case.
    const QString user = u"# mine\nServerName userhost:8000\n"_s;
    const QString system = u"Encryption IfRequested\nservername /srv/cups.sock\n"_s;
    QTest::newRow("environment first") << u"envhost"_s << user << system << u"envhost"_s;
    QTest::newRow("user's file next") << QString() << user << system << u"userhost:8000"_s;
    QTest::newRow("system's file last") << QString() << QString() << system << u"/srv/cups.sock"_s;
    QTest::newRow("commented out") << QString() << u"#ServerName userhost\n"_s << system << u"/srv/cups.sock"_s;
}

void TstPrinterSettings::currentServer()
{
    QFETCH(QString, environment);
    QFETCH(QString, userConf);
    QFETCH(QString, systemConf);
    QFETCH(QString, expected);
    // An empty text means no file at all, which serves both the rows without one and the tidying
    // up. A failed QVERIFY in here leaves only the lambda; the test goes on, marked as failed.
    const auto write = [](const QString &path, const QString &text) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (text.isEmpty()) {
            file.remove();
            return;
        }
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    };
    write(m_env->root() + u"/home/.cups/client.conf"_s, userConf);
    write(m_env->root() + u"/cups-root/client.conf"_s, systemConf);
    // In the rows without a name the variable is set but empty, and that must count as not set.
    qputenv("CUPS_SERVER", environment.toLocal8Bit());
    const CupsServerProbe::Address address = CupsServerProbe::currentServer();
    // Removed before the comparison: a failed QCOMPARE returns at once and would leave the files
    // to mislead the tests after it.
    write(m_env->root() + u"/home/.cups/client.conf"_s, QString());
    write(m_env->root() + u"/cups-root/client.conf"_s, QString());
    QCOMPARE(address, CupsServerProbe::parseServerName(expected));
}

void TstPrinterSettings::probe_data()
{
    QTest::addColumn<QString>("host");  // empty: a local socket
    QTest::addColumn<int>("loopback");
    // A FakeServer::Behaviour, or -1 to leave the address without a server.
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<CupsServerProbe::State>("expected");
    // The name localhost is tried at both loopback addresses without a lookup.
    const std::tuple<const char *, QString, QHostAddress::SpecialAddress> transports[] = {
        {"local socket", QString(), QHostAddress::LocalHost},
        {"TCP", u"127.0.0.1"_s, QHostAddress::LocalHost},
        {"localhost on IPv4", u"localhost"_s, QHostAddress::LocalHost},
        {"localhost on IPv6", u"localhost"_s, QHostAddress::LocalHostIPv6}};
    for (const auto &[over, host, loopback] : transports) {
        QTest::addRow("%s: answers", over) << host << int(loopback) << int(FakeServer::Answers) << CupsServerProbe::State::Answering;
        // Hanging up counts as answering, since the server did react; only a connection that stays
        // quiet is Silent.
        QTest::addRow("%s: hangs up", over) << host << int(loopback) << int(FakeServer::HangsUp) << CupsServerProbe::State::Answering;
        QTest::addRow("%s: silent", over) << host << int(loopback) << int(FakeServer::KeepsSilent) << CupsServerProbe::State::Silent;
        QTest::addRow("%s: nobody there", over) << host << int(loopback) << -1 << CupsServerProbe::State::Unreachable;
    }
}

void TstPrinterSettings::probe()
{
    QFETCH(QString, host);
    QFETCH(int, loopback);
    QFETCH(int, behaviour);
    QFETCH(CupsServerProbe::State, expected);
    // Listening is tried only for the IPv6 rows, and the trial server is gone again before the
    // real one is made.
    if (QTcpServer ipv6; loopback == QHostAddress::LocalHostIPv6 && !ipv6.listen(QHostAddress::LocalHostIPv6))
        QSKIP("this machine has no IPv6 loopback");
    CupsServerProbe::Address address;
    // Declared out here because the server has to live until the probe is over.
    std::unique_ptr<FakeServer> server;
    if (behaviour >= 0) {
        server = std::make_unique<FakeServer>(host, QHostAddress::SpecialAddress(loopback), FakeServer::Behaviour(behaviour),
                                              m_env->root() + u"/fake-cups.sock"_s);
        address = server->address();
    } else if (!host.isEmpty()) {
        QTcpServer closed;  // a port that was free a moment ago refuses connections
        QVERIFY(closed.listen(QHostAddress::SpecialAddress(loopback)));
        address = CupsServerProbe::parseServerName(host + u':' + QString::number(closed.serverPort()));
    } else {
        address.socketPath = noServer();
    }
    // Written on the fresh thread and read on this one.
    std::atomic<CupsServerProbe::State> state = CupsServerProbe::State::Unreachable;
    // A silent server can be told only by letting the time run out, so those rows take about the
    // whole 500 ms.
    onFreshThread([&] { state = CupsServerProbe::probe(address, 500); });
    QCOMPARE(state.load(), expected);
}

void TstPrinterSettings::builtInPdfPrinter()
{
    // With nobody at the socket the built-in printer is taken, and serverSilent stays false;
    // silentServer shows the other way to the same printer.
    qputenv("CUPS_SERVER", noServer().toLocal8Bit());
    const Taken taken = takePrinter();
    QVERIFY(taken.builtInPdf);
    QVERIFY(!taken.serverSilent);
    QCOMPARE(taken.resolution, 1200);
    const Reading &portrait = taken.portrait;
    QCOMPARE(portrait.horizontalDpi, 1200);
    QCOMPARE(portrait.verticalDpi, 1200);
    // A4 is 210 × 297 mm; a PDF has no unprintable edge.
    QVERIFY2(qAbs(millimetres(portrait.paper.width(), 1200) - 210) < 0.2, qPrintable(QString::number(portrait.paper.width())));
    // 0.2 mm is about 9 pixels at this resolution, room enough for rounding the paper size.
    QVERIFY2(qAbs(millimetres(portrait.paper.height(), 1200) - 297) < 0.2, qPrintable(QString::number(portrait.paper.height())));
    QCOMPARE(portrait.printable, QRect(QPoint(0, 0), portrait.paper));
    QCOMPARE(portrait.page, portrait.printable.size());

    QCOMPARE(taken.landscape.paper, transposed(portrait.paper));
    QCOMPARE(taken.landscape.printable, QRect(QPoint(0, 0), taken.landscape.paper));
    QCOMPARE(taken.landscape.page, taken.landscape.printable.size());
    QCOMPARE(taken.landscape.horizontalDpi, 1200);
    QCOMPARE(taken.portraitAgain.paper, portrait.paper);
    QCOMPARE(taken.portraitAgain.printable, portrait.printable);
}

// The export works the built-in PDF printer's page out without Qt's printer support: it
// must be the page that printer itself gives for the same stored settings.
void TstPrinterSettings::builtInPdfPageWithoutPrinterSupport_data()
{
    QTest::addColumn<PrinterSettingsData>("settings");
    // Builds settings as they would be stored. The paper, orientation and printer name are given
    // twice, inside the device settings and beside them, because another printer's settings are
    // read from the outer values only.
    const auto device = [](const QString &printer, QPageSize size, int orientation, int resolution) {
        DeviceSettings d;
        d.printerName = printer;
        d.paperName = size.name();
        d.paperKey = size.key();
        d.pageSizeId = size.id();
        // From millimetres to thousandths: the 210 mm of A4 become 210000.
        d.widthMicrons = qRound(size.size(QPageSize::Millimeter).width() * 1000);
        d.heightMicrons = qRound(size.size(QPageSize::Millimeter).height() * 1000);
        d.orientation = orientation;
        d.resolution = resolution;
        PrinterSettingsData data;
        data.printerName = printer;
        data.deviceSettings = d.toBytes();
        data.orientation = orientation;
        data.paperName = d.paperName;
        data.paperNumber = size.windowsId();
        return data;
    };
    const QString pdf = CurrentPrinter::builtInPdfPrinterName();
    // Orientation 0 is portrait and 1 is landscape.
    QTest::newRow("A4 portrait") << device(pdf, QPageSize(QPageSize::A4), 0, 1200);
    QTest::newRow("JIS B5 landscape") << device(pdf, QPageSize(QPageSize::JisB5), 1, 1200);
    QTest::newRow("another resolution") << device(pdf, QPageSize(QPageSize::A5), 1, 600);
    QTest::newRow("a user paper") << sheetSettings(90000, 250000);
    // Another printer's settings: only the values any printer understands apply.
    QTest::newRow("another printer's B4") << device(u"Office"_s, QPageSize(QPageSize::JisB4), 1, 300);
    PrinterSettingsData unknown = device(u"Office"_s, QPageSize(QPageSize::Letter), 0, 300);
    // Only the number is cleared; the paper's name and the device settings still say Letter.
    unknown.paperNumber = 0;
    QTest::newRow("a paper not known: A4") << unknown;
}

void TstPrinterSettings::builtInPdfPageWithoutPrinterSupport()
{
    QFETCH(PrinterSettingsData, settings);
    qputenv("CUPS_SERVER", noServer().toLocal8Bit());
    const QString path = m_env->root() + u"/settings.kzrp"_s;
    // CurrentPrinter loads its settings from a file, while pageFor below gets the same data
    // directly. Both ways must lead to the same page.
    QVERIFY(PrinterSettingsFile::write(path, settings));
    UserPaperForms forms(m_env->root() + u"/UserPapers.json"_s);
    // Put in for every row, but meant for the user paper, whose 90000 × 250000 is a hundred times
    // these figures. The printer gets the forms by their path, pageFor as a list.
    QVERIFY(forms.put({u"用紙"_s, 900, 2500}));

    PrinterPage page;
    QSizeF sheet;
    onFreshThread([&] {
        CurrentPrinter printer;
        printer.setUserPaperFile(forms.path());
        // If loading fails or another printer is chosen, page stays as it was made, and the
        // isValid check on the test's own thread reports it.
        if (printer.LoadFromFile(path) && printer.isBuiltInPdfPrinter()) {
            page = printer.page();
            sheet = PageCanvas::sheetSize(printer.printer()->pageLayout());
        }
    });
    QVERIFY(page.isValid());
    const std::optional<BuiltInPdfPrinter::Page> worked = BuiltInPdfPrinter::pageFor(settings, forms.papers());
    QVERIFY(worked);
    QCOMPARE(worked->page, page);
    // Equal pages are not enough: the sheet must also come out the same from both layouts.
    QCOMPARE(PageCanvas::sheetSize(worked->layout), sheet);
}

void TstPrinterSettings::silentServer()
{
    // Takes connections and never answers: asking Qt for printers would never return
    // (the test's time limit would end it).
    FakeServer silent(QString(), QHostAddress::LocalHost, FakeServer::KeepsSilent, m_env->root() + u"/silent-cups.sock"_s);
    qputenv("CUPS_SERVER", silent.address().socketPath.toLocal8Bit());
    // A short wait, since this server will use it up in full.
    const Taken taken = takePrinter(300);
    // The flag is what tells this case from having no server; the printer and its A4 page are the
    // same.
    QVERIFY(taken.serverSilent);
    QVERIFY(taken.builtInPdf);
    QCOMPARE(taken.portrait.horizontalDpi, 1200);
    QVERIFY(qAbs(millimetres(taken.portrait.paper.width(), 1200) - 210) < 0.2);
    QCOMPARE(taken.landscape.paper, transposed(taken.portrait.paper));
    // The programs Kazaru starts later still see the user's own server name.
    QCOMPARE(qEnvironmentVariable("CUPS_SERVER"), silent.address().socketPath);
}

void TstPrinterSettings::queuePrinter_data()
{
    QTest::addColumn<QString>("chosen");  // the user's choice (PRINTER), else the server's default
    QTest::addColumn<QString>("queue");
    QTest::newRow("server's default, cups-pdf") << QString() << u"KazaruPDF"_s;
    QTest::newRow("user's choice, JIS B5 with margins") << MarginsQueue << MarginsQueue;
}

void TstPrinterSettings::queuePrinter()
{
    QFETCH(QString, chosen);
    QFETCH(QString, queue);
    const QString server = cupsServer();
    if (server.isEmpty())
        QSKIP("no private CUPS server: run scripts/test.sh, or set KAZARU_TEST_CUPS_SERVER "
              "to the socket scripts/cups-test-server.sh start prints");
    // Added only for the row that needs it, and before CUPS_SERVER and PRINTER are set for the
    // reading.
    if (queue == MarginsQueue)
        addMarginsQueue(server, MarginsQueue);
    // A check that fails inside the helper returns from the helper only, so the test has to stop
    // itself here.
    if (QTest::currentTestFailed())
        return;
    qputenv("CUPS_SERVER", server.toLocal8Bit());
    // When nothing is chosen PRINTER is still unset from cleanup, and the server's default
    // applies.
    if (!chosen.isEmpty())
        qputenv("PRINTER", chosen.toLocal8Bit());

    // A server busy with the other tests' jobs may take longer than the window waits.
    const Taken taken = takePrinter(10000);
    QVERIFY(!taken.serverSilent);
    QVERIFY(!taken.builtInPdf);
    QCOMPARE(taken.name, queue);
    // Qt paints for CUPS in PDF at this resolution, whatever the printer's own.
    QCOMPARE(taken.resolution, 1200);
    QCOMPARE(taken.portrait.horizontalDpi, 1200);
    QCOMPARE(taken.portrait.verticalDpi, 1200);

    // The sheet and the printable area of the printer's default paper, from its PPD.
    const QByteArray ppd = fetchPpd(server, queue);
    const QByteArray paper = ppdDefault(ppd, "PageSize");
    QVERIFY2(!paper.isEmpty(), "no PPD from the server");
    const QList<double> sheet = ppdNumbers(ppd, "PaperDimension", paper);
    const QList<double> area = ppdNumbers(ppd, "ImageableArea", paper);  // from the bottom left
    // The counts are checked before the values are used by index below; a keyword that was not
    // found gives an empty list.
    QCOMPARE(sheet.size(), 2);
    QCOMPARE(area.size(), 4);
    // PPD lengths are in points, 72 to the inch: 595 points become 9916.67 and so 9917 pixels.
    const auto px = [](double points) { return qRound(points * 1200 / 72); };
    const QSize expectedPaper(px(sheet[0]), px(sheet[1]));
    // In the order of margins(): left, top, right, bottom. The area is left, bottom, right, top,
    // measured from the bottom left, so the top strip is the sheet's height less area[3]. On a
    // sheet of 595 × 842, an area of 18 36 577 806 gives 300, 600, 300, 600.
    const QList<int> expectedMargins = {px(area[0]), px(sheet[1] - area[3]), px(sheet[0] - area[2]), px(area[1])};
    // One pixel of difference is allowed, as points and pixels are rounded separately on the two
    // sides.
    const auto near = [](const QList<int> &actual, const QList<int> &expected) {
        for (qsizetype i = 0; i < actual.size(); ++i)
            if (actual.size() != expected.size() || qAbs(actual[i] - expected[i]) > 1)
                return false;
        return true;
    };
    const auto text = [](const QList<int> &values) {
        QStringList parts;
        for (int value : values)
            parts.append(QString::number(value));
        return parts.join(u' ');
    };
    const Reading &portrait = taken.portrait;
    QVERIFY2(near({portrait.paper.width(), portrait.paper.height()}, {expectedPaper.width(), expectedPaper.height()}),
             qPrintable(QString::fromLatin1(paper) + u": "_s + text({portrait.paper.width(), portrait.paper.height()})));
    QVERIFY2(near(margins(portrait), expectedMargins),
             qPrintable(u"margins "_s + text(margins(portrait)) + u" expected "_s + text(expectedMargins)));
    // The page is the printable area, not the whole sheet; with margins the two differ.
    QCOMPARE(portrait.page, portrait.printable.size());

    // Landscape turns the sheet. Which way the printer turns its unprintable edges is for
    // the printing tests to measure: here the four strips stay the printer's, in some order.
    QCOMPARE(taken.landscape.paper, transposed(portrait.paper));
    QList<int> turned = margins(taken.landscape);
    QList<int> upright = expectedMargins;
    // Sorting both lists leaves out which edge a strip belongs to and compares only the widths.
    std::sort(turned.begin(), turned.end());
    std::sort(upright.begin(), upright.end());
    QVERIFY2(near(turned, upright), qPrintable(u"landscape margins "_s + text(margins(taken.landscape))));
    QCOMPARE(taken.landscape.page, taken.landscape.printable.size());
    // Exact this time, without the pixel of tolerance: both readings come from the same printer.
    QCOMPARE(taken.portraitAgain.paper, portrait.paper);
    QCOMPARE(taken.portraitAgain.printable, portrait.printable);
}

QTEST_MAIN(TstPrinterSettings)
#include "tst_printersettings.moc"
