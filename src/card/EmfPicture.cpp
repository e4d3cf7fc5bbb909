/*
 * Converts enhanced metafiles to SVG with the emf2svg library. Reading a file checks its size,
 * then passes its bytes to the converter; an empty result stands for failure throughout.
 */
#include "card/EmfPicture.h"

#include <QFile>
#include <QFileInfo>

#include <emf2svg.h>

using namespace Qt::StringLiterals;

namespace EmfPicture {

// Judged by the extension alone, so "a.EMF" counts whatever the file holds.
bool isEmf(const QString &path) { return QFileInfo(path).suffix().compare(u"emf"_s, Qt::CaseInsensitive) == 0; }

QByteArray toSvg(const QByteArray &emf)
{
    // The smallest metafile is its 88-byte header; the library expects at least that much.
    if (emf.size() < 88)
        return {};
    QByteArray input = emf;  // the library takes a non-const buffer
    generatorOptions options{};
    options.nameSpace = const_cast<char *>("");
    options.svgDelimiter = true;
    options.emfplus = true;
    char *out = nullptr;
    size_t length = 0;
    const int ok = emf2svg(input.data(), size_t(input.size()), &out, &length, &options);
    // The text is copied because the library's buffer has to be released with free(), which also
    // accepts the null left by a failure.
    QByteArray svg = ok && out ? QByteArray(out, qsizetype(length)) : QByteArray();
    free(out);
    return svg;
}

QByteArray readAsSvg(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return {};
    }
    // Checked before reading, so an oversized file is never loaded into memory.
    if (file.size() > MaximumFileSize) {
        if (error)
            *error = u"file too large"_s;
        return {};
    }
    const QByteArray svg = toSvg(file.readAll());
    if (svg.isEmpty() && error)
        *error = u"not an enhanced metafile"_s;
    return svg;
}

} // namespace EmfPicture
