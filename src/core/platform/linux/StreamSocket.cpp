#include "core/platform/StreamSocket.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace {

int millisecondsLeft(StreamSocket::Deadline deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return int(std::clamp<qint64>(left.count(), 0, 24 * 3600 * 1000));
}

bool localAddress(const QString &path, sockaddr_un *address)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty() || size_t(name.size()) >= sizeof(address->sun_path))
        return false;
    std::memset(address, 0, sizeof(*address));
    address->sun_family = AF_UNIX;
    std::memcpy(address->sun_path, name.constData(), size_t(name.size()));
    return true;
}

} // namespace

StreamSocket::~StreamSocket() { close(); }

StreamSocket::StreamSocket(StreamSocket &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

StreamSocket &StreamSocket::operator=(StreamSocket &&other) noexcept
{
    if (this != &other) {
        close();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

StreamSocket::Deadline StreamSocket::deadlineIn(int ms)
{
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(ms, 0));
}

void StreamSocket::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool StreamSocket::wait(short events, Deadline deadline)
{
    pollfd watched{m_fd, events, 0};
    for (;;) {
        const int ready = ::poll(&watched, 1, millisecondsLeft(deadline));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

StreamSocket::Connect StreamSocket::connectToPath(const QString &path, Deadline deadline)
{
    sockaddr_un address;
    if (!localAddress(path, &address))
        return Connect::Refused;
    return connectTo(reinterpret_cast<const sockaddr *>(&address), sizeof(address), deadline);
}

StreamSocket::Connect StreamSocket::connectTo(const sockaddr *address, unsigned length, Deadline deadline)
{
    close();
    m_fd = ::socket(address->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        return Connect::Refused;
    int result;
    do
        result = ::connect(m_fd, address, socklen_t(length));
    while (result != 0 && errno == EINTR);
    if (result == 0)
        return Connect::Connected;
    // A local socket whose listener is busy says EAGAIN; a TCP one still on its way, EINPROGRESS.
    if (errno != EINPROGRESS && errno != EAGAIN) {
        close();
        return Connect::Refused;
    }
    if (!wait(POLLOUT, deadline)) {
        close();
        return Connect::TimedOut;
    }
    int error = 0;
    socklen_t size = sizeof(error);
    if (::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
        close();
        return Connect::Refused;
    }
    return Connect::Connected;
}

StreamSocket StreamSocket::listenAt(const QString &path)
{
    sockaddr_un address;
    if (!localAddress(path, &address))
        return {};
    StreamSocket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket.isOpen())
        return {};
    ::unlink(address.sun_path);
    // Connecting needs write access to the file: only its owner gets it, before anyone can
    // connect (the listening starts after).
    if (::bind(socket.m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0
        || ::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(socket.m_fd, 8) != 0)
        return {};
    return socket;
}

StreamSocket StreamSocket::accept()
{
    int fd;
    do
        fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    return StreamSocket(fd);
}

bool StreamSocket::send(const QByteArray &bytes, Deadline deadline)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t written = ::send(m_fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (written > 0) {
            sent += written;
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!wait(POLLOUT, deadline))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

bool StreamSocket::waitReadable(Deadline deadline) { return wait(POLLIN, deadline); }

QByteArray StreamSocket::readAvailable(qsizetype limit, bool *ended)
{
    QByteArray bytes;
    bool closed = false;
    char buffer[4096];
    while (bytes.size() < limit) {
        const ssize_t got = ::recv(m_fd, buffer, size_t(std::min<qsizetype>(sizeof(buffer), limit - bytes.size())), 0);
        if (got > 0) {
            bytes.append(buffer, got);
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        closed = got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        break;
    }
    if (ended)
        *ended = closed;
    return bytes;
}
