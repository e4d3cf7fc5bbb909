#include "core/print/CupsServerProbe.h"

#include "core/platform/RegularFile.h"
#include "core/platform/StreamSocket.h"

#include <QFile>

#include <algorithm>
#include <arpa/inet.h>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Where Debian's libcups looks for the system server before trying localhost.
const QString SystemSocket = u"/run/cups/cups.sock"_s;

quint16 defaultPort()
{
    bool ok = false;
    const int port = qEnvironmentVariableIntValue("IPP_PORT", &ok);
    return ok && port > 0 && port <= 65535 ? quint16(port) : quint16(631);
}

// The last ServerName in a client.conf, as libcups reads it; empty when there is none.
QString serverNameIn(const QString &path)
{
    // A configuration file, never more than a few lines; a FIFO in its place is passed over.
    const RegularFile::Result file = RegularFile::read(path, 1024 * 1024);
    if (!file.ok())
        return {};
    QString name;
    for (const QByteArray &raw : file.bytes.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'#'))
            continue;
        qsizetype gap = 0;
        while (gap < line.size() && !line.at(gap).isSpace())
            ++gap;
        const QString value = line.mid(gap).trimmed();
        if (!value.isEmpty() && line.left(gap).compare(u"ServerName"_s, Qt::CaseInsensitive) == 0)
            name = value;
    }
    return name;
}

// What the server does with one small request, by the deadline: any byte back, or the
// server hanging up, means requests come back; only waiting out the whole time means a
// server that would keep libcups waiting.
CupsServerProbe::State talk(StreamSocket &socket, StreamSocket::Connect connected, const QByteArray &request,
                            StreamSocket::Deadline deadline)
{
    if (connected == StreamSocket::Connect::Refused)
        return CupsServerProbe::State::Unreachable;
    if (connected == StreamSocket::Connect::TimedOut)
        return CupsServerProbe::State::Silent;
    socket.send(request, deadline);
    return socket.waitReadable(deadline) ? CupsServerProbe::State::Answering : CupsServerProbe::State::Silent;
}

// The host's addresses, the name looked up on a thread of its own: the lookup has no
// deadline of its own, the probe has. Nothing when time ran out or the name is unknown.
std::vector<sockaddr_storage> addressesOf(const QString &host, quint16 port, StreamSocket::Deadline deadline)
{
    struct Lookup {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        std::vector<sockaddr_storage> addresses;
    };
    auto lookup = std::make_shared<Lookup>();
    std::thread([lookup, name = host.toUtf8(), service = QByteArray::number(port)] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo *found = nullptr;
        std::vector<sockaddr_storage> addresses;
        if (::getaddrinfo(name.constData(), service.constData(), &hints, &found) == 0) {
            for (const addrinfo *at = found; at; at = at->ai_next) {
                sockaddr_storage address{};
                std::memcpy(&address, at->ai_addr, std::min<size_t>(at->ai_addrlen, sizeof(address)));
                addresses.push_back(address);
            }
            ::freeaddrinfo(found);
        }
        const std::lock_guard lock(lookup->mutex);
        lookup->addresses = std::move(addresses);
        lookup->finished = true;
        lookup->done.notify_all();
    }).detach();
    std::unique_lock lock(lookup->mutex);
    if (!lookup->done.wait_until(lock, deadline, [&] { return lookup->finished; }))
        return {};
    return lookup->addresses;
}

// The addresses to try: a numeric address as it stands and localhost at its two loopback
// addresses, without a lookup (which would load the name service for nothing); any other
// name as the system resolves it.
std::vector<sockaddr_storage> addressesToTry(const QString &host, quint16 port, StreamSocket::Deadline deadline)
{
    const QByteArray name = host.toUtf8();
    sockaddr_in v4{};
    v4.sin_family = AF_INET;
    v4.sin_port = htons(port);
    sockaddr_in6 v6{};
    v6.sin6_family = AF_INET6;
    v6.sin6_port = htons(port);
    const auto stored = [](const auto &address) {
        sockaddr_storage storage{};
        std::memcpy(&storage, &address, sizeof(address));
        return storage;
    };
    if (::inet_pton(AF_INET, name.constData(), &v4.sin_addr) == 1)
        return {stored(v4)};
    if (::inet_pton(AF_INET6, name.constData(), &v6.sin6_addr) == 1)
        return {stored(v6)};
    if (host.compare(u"localhost"_s, Qt::CaseInsensitive) == 0) {
        v4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        v6.sin6_addr = in6addr_loopback;
        return {stored(v4), stored(v6)};
    }
    return addressesOf(host, port, deadline);
}

} // namespace

CupsServerProbe::Address CupsServerProbe::currentServer()
{
    QString name = qEnvironmentVariable("CUPS_SERVER");
    if (name.isEmpty()) {
        const QString home = qEnvironmentVariable("HOME");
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
    if (name.startsWith(u'/')) {
        address.socketPath = name;
        return address;
    }
    QString host = name;
    if (const qsizetype slash = host.lastIndexOf(u'/'); slash >= 0)
        host.truncate(slash);
    const qsizetype colon = host.lastIndexOf(u':');
    if (colon >= 0 && !host.mid(colon).contains(u']') && colon + 1 < host.size()
        && host.at(colon + 1).isDigit()) {
        address.port = quint16(host.mid(colon + 1).toUInt());
        host.truncate(colon);
    }
    if (host.startsWith(u'[') && host.endsWith(u']'))
        host = host.mid(1, host.size() - 2);
    address.host = host.isEmpty() ? u"localhost"_s : host;
    return address;
}

CupsServerProbe::State CupsServerProbe::probe(const Address &server, int timeoutMs)
{
    const StreamSocket::Deadline deadline = StreamSocket::deadlineIn(timeoutMs);
    const QString host = server.socketPath.isEmpty() ? server.host : u"localhost"_s;
    // cupsd answers OPTIONS without asking who we are.
    const QByteArray request = "OPTIONS * HTTP/1.1\r\nHost: " + host.toUtf8()
                               + "\r\nConnection: close\r\n\r\n";
    StreamSocket socket;
    if (!server.socketPath.isEmpty())
        return talk(socket, socket.connectToPath(server.socketPath, deadline), request, deadline);
    const std::vector<sockaddr_storage> addresses = addressesToTry(server.host, server.port, deadline);
    if (addresses.empty())
        return std::chrono::steady_clock::now() < deadline ? State::Unreachable : State::Silent;
    // Each address in turn, as libcups does, until one takes the connection.
    State state = State::Unreachable;
    for (const sockaddr_storage &address : addresses) {
        const unsigned length = address.ss_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
        state = talk(socket, socket.connectTo(reinterpret_cast<const sockaddr *>(&address), length, deadline), request,
                     deadline);
        if (state != State::Unreachable)
            break;
    }
    return state;
}

QString CupsServerProbe::silentServerMessage()
{
    return u"プリンタサーバー（CUPS）が応答しません。\r\nしばらく待ってから、もう一度操作してください。"_s;
}
