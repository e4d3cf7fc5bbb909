#pragma once

#include <QByteArray>
#include <QString>

// Writing a file whole or not at all: the bytes go to a temporary file beside it, which
// replaces the old one only once every byte is on the disk. A crash or a full disk leaves
// the old file as it was.
namespace AtomicFile {

// False with the system's reason in `error` (never a bare "unknown error": a full disk
// says so).
bool write(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace AtomicFile
