/*
 * Finds the print server that libcups would turn to and checks whether it responds within a time
 * limit. currentServer() goes through the environment, the client.conf files and the defaults, and
 * hands the name it finds to parseServerName(). probe() connects to that address and lets talk()
 * send one small HTTP request and sort the outcome. A refused connection is told apart from
 * silence, because a refusal comes back at once while a silent server would hold up its callers.
 * The calls block, with one clock running over all the waits of a probe.
 */
#include "print/CupsServerProbe.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QLocalSocket>
#include <QTcpSocket>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Where Debian's libcups looks for the system server before trying localhost.
const QString SystemSocket = u"/run/cups/cups.sock"_s;

// Anything that is not a number from 1 to 65535 falls back to 631, the standard IPP port; "0" and
// "70000" both do.
quint16 defaultPort()
{
    bool ok = false;
    const int port = qEnvironmentVariableIntValue("IPP_PORT", &ok);
    return ok && port > 0 && port <= 65535 ? quint16(port) : quint16(631);
}

// The last ServerName in a client.conf, as libcups reads it; empty when there is none.
QString serverNameIn(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QString name;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'#'))
            continue;
        // Finds the end of the first word: for "ServerName host:8631" the gap is 10 and the value
        // "host:8631". A ServerName without a value does not clear an earlier one.
        qsizetype gap = 0;
        while (gap < line.size() && !line.at(gap).isSpace())
            ++gap;
        const QString value = line.mid(gap).trimmed();
        if (!value.isEmpty() && line.left(gap).compare(u"ServerName"_s, Qt::CaseInsensitive) == 0)
            name = value;
    }
    return name;
}

// A template because QLocalSocket and QTcpSocket share these calls but no base class that has them
// all. The caller must have started the connection already.
template <typename Socket>
CupsServerProbe::State talk(Socket &socket, const QByteArray &request, const QElapsedTimer &clock,
                            int timeoutMs)
{
    // Each wait gets what is left of the total: with a limit of 2000 ms and 1500 gone, 500. It
    // must not drop below 0, since Qt takes -1 as waiting without end.
    const auto left = [&] { return int(std::max<qint64>(0, timeoutMs - clock.elapsed())); };
    if (!socket.waitForConnected(left()))
        return socket.error() == Socket::SocketTimeoutError ? CupsServerProbe::State::Silent
                                                           : CupsServerProbe::State::Unreachable;
    socket.write(request);
    socket.waitForBytesWritten(left());
    // Any byte back, or the server hanging up, means requests come back: only waiting
    // out the whole time means a server that would keep libcups waiting.
    if (socket.bytesAvailable() > 0 || socket.waitForReadyRead(left()))
        return CupsServerProbe::State::Answering;
    // The last wait also fails when the connection closes. Still being connected means that the
    // time ran out; otherwise the server hung up, which counts as a response.
    return socket.state() == Socket::ConnectedState ? CupsServerProbe::State::Silent
                                                    : CupsServerProbe::State::Answering;
}

} // namespace

CupsServerProbe::Address CupsServerProbe::currentServer()
{
    QString name = qEnvironmentVariable("CUPS_SERVER");
    if (name.isEmpty()) {
        const QString home = qEnvironmentVariable("HOME");
        // Without HOME the path would begin at the root folder, so the user's file is skipped.
        if (!home.isEmpty())
            name = serverNameIn(home + u"/.cups/client.conf"_s);
    }
    if (name.isEmpty()) {
        QString root = qEnvironmentVariable("CUPS_SERVERROOT");
        if (root.isEmpty())
            root = u"/etc/cups"_s;
        name = serverNameIn(root + u"/client.conf"_s);
    }
    if (name.isEmpty())
        name = QFile::exists(SystemSocket) ? SystemSocket : u"localhost"_s;
    return parseServerName(name);
}

CupsServerProbe::Address CupsServerProbe::parseServerName(const QString &name)
{
    Address address;
    address.port = defaultPort();
    // A name that starts with a slash is the path of a local socket; the port plays no part in
    // probe() then.
    if (name.startsWith(u'/')) {
        address.socketPath = name;
        return address;
    }
    QString host = name;
    // Drops an option after the last slash, as in "host:631/version=1.1".
    if (const qsizetype slash = host.lastIndexOf(u'/'); slash >= 0)
        host.truncate(slash);
    const qsizetype colon = host.lastIndexOf(u':');
    // A colon inside brackets belongs to an IPv6 address: "[::1]" keeps the default port, while
    // "[::1]:8631" gives port 8631 and, once the brackets are gone, the host "::1".
    if (colon >= 0 && !host.mid(colon).contains(u']') && colon + 1 < host.size()
        && host.at(colon + 1).isDigit()) {
        address.port = quint16(host.mid(colon + 1).toUInt());
        host.truncate(colon);
    }
    if (host.startsWith(u'[') && host.endsWith(u']'))
        host = host.mid(1, host.size() - 2);
    // A bare port such as ":8631" leaves no host and means this machine.
    address.host = host.isEmpty() ? u"localhost"_s : host;
    return address;
}

CupsServerProbe::State CupsServerProbe::probe(const Address &server, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // A local socket has no host name of its own, but HTTP/1.1 requires a Host header.
    const QString host = server.socketPath.isEmpty() ? server.host : u"localhost"_s;
    // cupsd answers OPTIONS without asking who we are.
    const QByteArray request = "OPTIONS * HTTP/1.1\r\nHost: " + host.toUtf8()
                               + "\r\nConnection: close\r\n\r\n";
    if (!server.socketPath.isEmpty()) {
        QLocalSocket socket;
        socket.connectToServer(server.socketPath);
        return talk(socket, request, clock, timeoutMs);
    }
    // The usual server, on this machine, is asked at its loopback addresses: looking the
    // name up would start a resolver thread and load the name service for nothing.
    if (server.host.compare(u"localhost"_s, Qt::CaseInsensitive) == 0) {
        State state = State::Unreachable;
        for (const QHostAddress &loopback : {QHostAddress(QHostAddress::LocalHost), QHostAddress(QHostAddress::LocalHostIPv6)}) {
            QTcpSocket socket;
            socket.connectToHost(loopback, server.port);
            state = talk(socket, request, clock, timeoutMs);
            // IPv6 is tried only when IPv4 could not be reached. After a silent IPv4 attempt the
            // shared clock has run out, so a second one would have no time left.
            if (state != State::Unreachable)
                break;
        }
        return state;
    }
    QTcpSocket socket;
    // Looking up the name happens during the wait for the connection, so a slow lookup uses up the
    // same time limit.
    socket.connectToHost(server.host, server.port);
    return talk(socket, request, clock, timeoutMs);
}
