#pragma once

#include <QString>

// Where libcups sends its requests, and whether anything answers there. libcups waits
// without a deadline: a print server that takes connections but never answers blocks
// every printer query (and every QPrinter made) for good, so we ask first, with one.
class CupsServerProbe
{
public:
    struct Address {
        QString socketPath;  // a local socket; when empty, host and port
        QString host;
        quint16 port = 631;
        friend bool operator==(const Address &, const Address &) = default;
    };

    enum class State {
        Unreachable,  // nothing to connect to: libcups fails at once as well
        Answering,    // the server answered (or closed the connection) in time
        Silent,       // connected (or still connecting) but no answer in time
    };

    // The server libcups would use: CUPS_SERVER, else ServerName from ~/.cups/client.conf
    // or CUPS_SERVERROOT/client.conf (default /etc/cups), else the system's local socket
    // when it exists, else localhost. The port is IPP_PORT or 631 unless the name has one.
    static Address currentServer();

    // A server name as libcups reads it: "/path/to.sock", "host", "host:port" or
    // "[v6address]:port", optionally followed by "/version=...".
    static Address parseServerName(const QString &name);

    // Connects and sends one small HTTP request; at most `timeoutMs` in all.
    static State probe(const Address &server, int timeoutMs);

    // How long a printer question waits for the server to answer, unless told otherwise.
    static constexpr int DefaultAnswerTimeoutMs = 2000;
    // What the user is told when the server takes the connection but does not answer.
    static QString silentServerMessage();
};
