#include "core/card/EmfPicture.h"

#include "core/platform/RegularFile.h"

#include <QFileInfo>
#include <QtEndian>

#include <emf2svg.h>

using namespace Qt::StringLiterals;

namespace EmfPicture {

bool isEmf(const QString &path) { return QFileInfo(path).suffix().compare(u"emf"_s, Qt::CaseInsensitive) == 0; }

namespace {

quint32 dword(const QByteArray &bytes, qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); }

} // namespace

bool wellFormed(const QByteArray &emf)
{
    // The library trusts the sizes and offsets in the file: each must be checked against
    // the bytes there are before it reads them.
    constexpr qsizetype HeaderSize = 88;
    constexpr quint32 HeaderType = 1;
    constexpr quint32 EndOfFileType = 14;
    constexpr quint32 Signature = 0x464D4520;  // " EMF"
    if (emf.size() < HeaderSize || dword(emf, 0) != HeaderType || dword(emf, 40) != Signature)
        return false;
    const quint64 headerSize = dword(emf, 4);
    if (headerSize < quint64(HeaderSize) || headerSize > quint64(emf.size()))
        return false;
    const quint64 descriptionChars = dword(emf, 60);
    const quint64 descriptionAt = dword(emf, 64);
    if (descriptionChars > 0
        && (descriptionAt < quint64(HeaderSize) || descriptionAt + 2 * descriptionChars > headerSize))
        return false;
    // With no length given the library reads the description up to its first NUL: there
    // must be one inside the header.
    if (descriptionChars == 0 && descriptionAt != 0) {
        if (descriptionAt < quint64(HeaderSize))
            return false;
        bool ended = false;
        for (quint64 at = descriptionAt; !ended && at + 2 <= headerSize; at += 2)
            ended = emf.at(qsizetype(at)) == 0 && emf.at(qsizetype(at + 1)) == 0;
        if (!ended)
            return false;
    }
    // Every record lies within the file and is four-byte aligned, up to the end-of-file
    // record, which must be there: without it the library reads on past the last byte.
    quint64 at = 0;
    while (at + 8 <= quint64(emf.size())) {
        const quint32 type = dword(emf, qsizetype(at));
        const quint64 size = dword(emf, qsizetype(at + 4));
        if (size < 8 || size % 4 != 0 || at + size > quint64(emf.size()))
            return false;
        if (type == EndOfFileType)
            return true;
        at += size;
    }
    return false;
}

QByteArray toSvg(const QByteArray &emf)
{
    if (!wellFormed(emf))
        return {};
    QByteArray input = emf;  // the library takes a non-const buffer
    generatorOptions options{};
    options.nameSpace = const_cast<char *>("");
    options.svgDelimiter = true;
    options.emfplus = true;
    char *out = nullptr;
    size_t length = 0;
    const int ok = emf2svg(input.data(), size_t(input.size()), &out, &length, &options);
    QByteArray svg = ok && out ? QByteArray(out, qsizetype(length)) : QByteArray();
    free(out);
    return svg;
}

QByteArray readAsSvg(const QString &path, QString *error)
{
    const RegularFile::Result file = RegularFile::read(path, MaximumFileSize);
    if (!file.ok()) {
        if (error)
            *error = RegularFile::reasonText(file);
        return {};
    }
    const QByteArray svg = toSvg(file.bytes);
    if (svg.isEmpty() && error)
        *error = u"not an enhanced metafile"_s;
    return svg;
}

} // namespace EmfPicture
