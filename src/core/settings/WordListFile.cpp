/*
 * Word lists are whole text files cut at line ends; an absent file and a zero-byte one both read
 * as no entries.
 */
#include "core/settings/WordListFile.h"

#include "core/settings/TextFile.h"

namespace WordListFile {

QStringList read(const QString &path)
{
    const std::optional<QString> text = TextFile::read(path, kMaxFileSize);
    return text ? TextFile::splitLines(*text) : QStringList();
}

bool write(const QString &path, const QStringList &entries)
{
    return TextFile::write(path, TextFile::joinLines(entries));
}

} // namespace WordListFile
