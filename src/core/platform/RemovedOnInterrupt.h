#pragma once

#include <QByteArray>
#include <QString>

// A file being written that must not outlive an interrupted job: while this lives, SIGINT and
// SIGTERM remove it before the process ends as the signal would have ended it. One at a time.
class RemovedOnInterrupt
{
public:
    explicit RemovedOnInterrupt(const QString &path);
    ~RemovedOnInterrupt();

    RemovedOnInterrupt(const RemovedOnInterrupt &) = delete;
    RemovedOnInterrupt &operator=(const RemovedOnInterrupt &) = delete;

private:
    struct Previous;
    Previous *m_previous;
};
