#pragma once

#include <QByteArray>
#include <QString>

// Reading a file whole, as every reader of ours does: only a regular file, never blocking
// on a FIFO or a device, and never holding more than the reader allows.
namespace RegularFile {

enum class Status { Read, Missing, NotAFile, TooLarge, Unreadable };

struct Result {
    Status status = Status::Missing;
    QByteArray bytes;  // the whole file, when read
    QString error;     // the system's reason, when unreadable

    bool ok() const { return status == Status::Read; }
};

// The file's bytes, at most `maxBytes` of them. The file is opened without blocking and
// checked to be a regular file after opening, so a FIFO put in its place is refused too.
// Memory grows with the file, not with the cap. A path starting with ":" names a picture
// built into the program.
Result read(const QString &path, qint64 maxBytes);

// The first `count` bytes of a regular file (all of it when shorter), opened the same way:
// for telling a file's kind by its start.
Result readStart(const QString &path, qint64 count);

// Whether the path names a regular file (links followed), without opening it: what a
// library that opens files itself (fonts) may be handed.
bool isRegular(const QString &path);
// The same for a path in the file system's own bytes, as fontconfig hands them out: names
// that are not UTF-8 are checked as they will be opened, not as a decoded look-alike.
bool isRegularNative(const QByteArray &path);

// What to tell the user when a read failed, in Japanese.
QString reasonText(const Result &result);

} // namespace RegularFile
