#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Whole-file text reading and atomic writing for the small text files in the data folder.
namespace TextFile {

// The decoded text of a regular file of at most maxBytes bytes; nothing when the file is
// missing, unreadable, not a regular file or larger than maxBytes.
std::optional<QString> read(const QString &path, qint64 maxBytes);

// Writes text atomically through Cp932::encodeForFile. False when it cannot be written.
bool write(const QString &path, const QString &text);

// Lines ended by CR LF, LF or CR; a final line end does not start another line.
QStringList splitLines(const QString &text);

// Every line followed by CR LF.
QString joinLines(const QStringList &lines);

} // namespace TextFile
