#include "settings/TextFile.h"

#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"
#include "settings/Cp932.h"


namespace TextFile {

std::optional<QString> read(const QString &path, qint64 maxBytes)
{
    const RegularFile::Result file = RegularFile::read(path, maxBytes);
    if (!file.ok())
        return std::nullopt;
    return Cp932::decodeText(file.bytes);
}

bool write(const QString &path, const QString &text) { return AtomicFile::write(path, Cp932::encodeForFile(text)); }

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.sliced(start, i - start));
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.sliced(start));
    return lines;
}

QString joinLines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines) {
        text += line;
        text += u"\r\n";
    }
    return text;
}

} // namespace TextFile
