#include "core/platform/AtomicFile.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>

namespace AtomicFile {

bool write(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    // Unbuffered: each write reaches the system at once, so its failure carries its reason.
    // The flush before the commit matters all the same: Qt 6.4's commit does not notice a
    // buffered write that failed and would put the short file in place.
    errno = 0;
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(bytes) == bytes.size() && file.flush()
        && file.commit())
        return true;
    const int cause = errno;
    QString reason = file.errorString();
    file.cancelWriting();
    // Qt loses the cause of a short write on a full disk ("Unknown error").
    const QStorageInfo disk(QFileInfo(path).absolutePath());
    if (cause == ENOSPC || (disk.isValid() && disk.bytesAvailable() < bytes.size()))
        reason = QString::fromLocal8Bit(std::strerror(ENOSPC));
    if (error)
        *error = reason;
    return false;
}

} // namespace AtomicFile
