#include "core/platform/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace RegularFile {

namespace {

constexpr qint64 Chunk = 64 * 1024;

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The file opened for reading, or -1 with the status in *result. O_NONBLOCK: opening a FIFO
// with no writer would wait for one for good; what was opened is checked, not the path.
int openRegular(const QString &path, struct stat *info, Result *result)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result->status = errno == ENOENT ? Status::Missing : Status::Unreadable;
        result->error = systemError(errno);
        return -1;
    }
    if (::fstat(fd, info) != 0 || !S_ISREG(info->st_mode)) {
        ::close(fd);
        result->status = Status::NotAFile;
        return -1;
    }
    return fd;
}

} // namespace

bool isRegular(const QString &path) { return isRegularNative(QFile::encodeName(path)); }

bool isRegularNative(const QByteArray &path)
{
    struct stat info;
    return ::stat(path.constData(), &info) == 0 && S_ISREG(info.st_mode);
}

Result read(const QString &path, qint64 maxBytes)
{
    Result result;
    if (path.startsWith(u':')) {
        // Built into the program: the pictures of the mizuhiki kinds and the awabi symbols.
        QFile resource(path);
        if (!resource.open(QIODevice::ReadOnly)) {
            result.status = Status::Missing;
            return result;
        }
        if (resource.size() > maxBytes) {
            result.status = Status::TooLarge;
            return result;
        }
        result.bytes = resource.readAll();
        result.status = Status::Read;
        return result;
    }
    struct stat info {};
    const int fd = openRegular(path, &info, &result);
    if (fd < 0)
        return result;
    if (info.st_size > maxBytes) {
        ::close(fd);
        result.status = Status::TooLarge;
        return result;
    }
    QByteArray bytes;
    // First a read of the size it has and one byte more, which normally ends at its end;
    // a small read then confirms the end, and a file that grows meanwhile goes on in chunks.
    qint64 next = qint64(info.st_size) + 1;
    for (;;) {
        const qint64 wanted = qMin<qint64>(next, maxBytes + 1 - bytes.size());
        const qsizetype at = bytes.size();
        bytes.resize(at + qsizetype(wanted));
        const ssize_t got = ::read(fd, bytes.data() + at, size_t(wanted));
        if (got < 0 && errno == EINTR) {
            bytes.resize(at);
            continue;
        }
        if (got < 0) {
            result.status = Status::Unreadable;
            result.error = systemError(errno);
            ::close(fd);
            return result;
        }
        bytes.resize(at + qsizetype(got));
        next = got == wanted ? Chunk : 256;
        if (got == 0)
            break;
        if (bytes.size() > maxBytes) {  // it grew since it was measured
            ::close(fd);
            result.status = Status::TooLarge;
            return result;
        }
    }
    ::close(fd);
    result.status = Status::Read;
    result.bytes = std::move(bytes);
    return result;
}

Result readStart(const QString &path, qint64 count)
{
    Result result;
    if (path.startsWith(u':')) {
        QFile resource(path);
        result.status = resource.open(QIODevice::ReadOnly) ? Status::Read : Status::Missing;
        result.bytes = resource.read(count);
        return result;
    }
    struct stat info {};
    const int fd = openRegular(path, &info, &result);
    if (fd < 0)
        return result;
    result.bytes.resize(qsizetype(qMax<qint64>(count, 0)));
    qsizetype at = 0;
    while (at < result.bytes.size()) {
        const ssize_t got = ::read(fd, result.bytes.data() + at, size_t(result.bytes.size() - at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            result.status = Status::Unreadable;
            result.error = systemError(errno);
            result.bytes.clear();
            ::close(fd);
            return result;
        }
        if (got == 0)
            break;
        at += got;
    }
    ::close(fd);
    result.bytes.resize(at);
    result.status = Status::Read;
    return result;
}

QString reasonText(const Result &result)
{
    switch (result.status) {
    case Status::Read: return {};
    case Status::Missing: return u"ファイルが見つかりません。"_s;
    case Status::NotAFile: return u"ファイルではありません。"_s;
    case Status::TooLarge: return u"ファイルが大きすぎます。"_s;
    case Status::Unreadable: return result.error;
    }
    return {};
}

} // namespace RegularFile
