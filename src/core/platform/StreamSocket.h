#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>

struct sockaddr;

// A stream socket of the system's own, local (a socket file) or TCP, that never blocks and
// waits only until a deadline: what asking the print server and handing a start over to a
// running Kazaru need, without a network library loaded at every start.
class StreamSocket
{
public:
    using Deadline = std::chrono::steady_clock::time_point;
    enum class Connect { Connected, Refused, TimedOut };

    StreamSocket() = default;
    ~StreamSocket();
    StreamSocket(StreamSocket &&other) noexcept;
    StreamSocket &operator=(StreamSocket &&other) noexcept;
    StreamSocket(const StreamSocket &) = delete;
    StreamSocket &operator=(const StreamSocket &) = delete;

    static Deadline deadlineIn(int ms);

    // Connects to the local socket at `path`, or to a TCP address, by the deadline.
    Connect connectToPath(const QString &path, Deadline deadline);
    Connect connectTo(const sockaddr *address, unsigned length, Deadline deadline);

    // Listens at `path`, a socket file only its owner may connect to; a file left there
    // is replaced. Not open when that fails.
    static StreamSocket listenAt(const QString &path);
    // A connection waiting on a listening socket; not open when there is none.
    StreamSocket accept();

    // Sends all of `bytes` by the deadline; false when the peer is gone or time ran out.
    bool send(const QByteArray &bytes, Deadline deadline);
    // Waits until there is something to read or the peer has hung up; false when the time
    // ran out first.
    bool waitReadable(Deadline deadline);
    // What has arrived, at most `limit` bytes, without waiting. `ended` is set when the peer
    // has closed the connection (or it broke) and nothing more will come.
    QByteArray readAvailable(qsizetype limit, bool *ended = nullptr);

    bool isOpen() const { return m_fd >= 0; }
    int descriptor() const { return m_fd; }
    void close();

private:
    explicit StreamSocket(int fd) : m_fd(fd) {}
    bool wait(short events, Deadline deadline);

    int m_fd = -1;
};
