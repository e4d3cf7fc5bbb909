#include "core/settings/TextFile.h"

#include "core/platform/AtomicFile.h"
#include "core/platform/RegularFile.h"
#include "core/settings/Cp932.h"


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
    // Found with Qt's own search rather than a loop over every character: word lists and
    // profiles are read at start-up and on every change of a list.
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype nextCr = text.indexOf(u'\r');
    qsizetype nextLf = text.indexOf(u'\n');
    qsizetype start = 0;
    while (nextCr >= 0 || nextLf >= 0) {
        const qsizetype end = nextCr < 0 ? nextLf : (nextLf < 0 ? nextCr : qMin(nextCr, nextLf));
        lines.append(text.sliced(start, end - start));
        start = end + 1;
        if (end == nextCr && nextLf == end + 1)
            ++start; // CR LF is one line end
        if (nextCr >= 0 && nextCr < start)
            nextCr = text.indexOf(u'\r', start);
        if (nextLf >= 0 && nextLf < start)
            nextLf = text.indexOf(u'\n', start);
    }
    if (start < n)
        lines.append(text.sliced(start));
    return lines;
}

QString joinLines(const QStringList &lines)
{
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    QString text;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        text += u"\r\n";
    }
    return text;
}

} // namespace TextFile
