#pragma once

#include <QString>
#include <QStringList>

// A word list (Keiji.txt and the like): one entry per line, empty lines included.
namespace WordListFile {

// Larger files are ignored: a word list is a few kilobytes.
inline constexpr qint64 kMaxFileSize = 1024 * 1024;

// The entries; empty when the file is missing, unreadable or too large.
QStringList read(const QString &path);

// Every entry followed by CR LF, code page 932 (UTF-8 with a BOM when an entry needs
// it), written atomically. False when the file cannot be written.
bool write(const QString &path, const QStringList &entries);

} // namespace WordListFile
