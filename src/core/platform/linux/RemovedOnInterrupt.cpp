#include "core/platform/RemovedOnInterrupt.h"

#include <QFile>

#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {

// The handler may only touch what it can without allocating: a path kept ready in a buffer.
char removedPath[4096];

void removeAndEnd(int signal)
{
    if (removedPath[0] != '\0')
        ::unlink(removedPath);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

struct RemovedOnInterrupt::Previous {
    struct sigaction interrupt {};
    struct sigaction terminate {};
};

RemovedOnInterrupt::RemovedOnInterrupt(const QString &path)
    : m_previous(new Previous)
{
    const QByteArray encoded = QFile::encodeName(path);
    const size_t length = std::min(encoded.size(), qsizetype(sizeof(removedPath) - 1));
    std::memcpy(removedPath, encoded.constData(), length);
    removedPath[length] = '\0';
    struct sigaction action {};
    action.sa_handler = removeAndEnd;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, &m_previous->interrupt);
    ::sigaction(SIGTERM, &action, &m_previous->terminate);
}

RemovedOnInterrupt::~RemovedOnInterrupt()
{
    ::sigaction(SIGINT, &m_previous->interrupt, nullptr);
    ::sigaction(SIGTERM, &m_previous->terminate, nullptr);
    removedPath[0] = '\0';
    delete m_previous;
}
