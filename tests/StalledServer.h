#pragma once

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <csignal>
#include <sys/types.h>

// Stops (SIGSTOP) the private print server where it stands, as a server that hangs does,
// and lets it go on again when this ends.
class StalledServer
{
public:
    // `serverSocket`: the private server's socket; its pid file lies beside it.
    explicit StalledServer(const QString &serverSocket)
    {
        QFile pidFile(QFileInfo(serverSocket).absolutePath() + QStringLiteral("/cupsd.pid"));
        if (pidFile.open(QIODevice::ReadOnly))
            m_pid = pid_t(pidFile.readAll().trimmed().toInt());
        if (m_pid > 0)
            ::kill(m_pid, SIGSTOP);
    }
    ~StalledServer() { resume(); }
    StalledServer(const StalledServer &) = delete;
    StalledServer &operator=(const StalledServer &) = delete;

    bool stalled() const { return m_pid > 0; }
    void resume()
    {
        if (m_pid > 0)
            ::kill(m_pid, SIGCONT);
        m_pid = 0;
    }

private:
    pid_t m_pid = 0;
};
