#pragma once

#include <QImage>
#include <QString>

// Reading a picture file for a picture item: by its extension (BMP, JPEG, EMF …). A picture
// larger than a noshi sheet can use is decoded scaled down, never at its full size: a phone
// photo is an ordinary picture, and memory stays bounded whatever the file declares.
namespace PictureFile {

// The longer side of a decoded picture: a whole A3 sheet at about 250 dots per inch, far
// more than the card shows.
inline constexpr int MaximumSide = 4096;
// A metafile is drawn as vectors on paper; its picture on the card needs less.
inline constexpr int MaximumMetafileSide = 2048;
// Pictures declaring more pixels than this are refused: even decoded scaled down, they
// would keep the window busy for seconds (a 48-megapixel photo is a quarter of it).
inline constexpr qint64 MaximumDeclaredPixels = 200'000'000;
// Files larger than this are not read at all.
inline constexpr qint64 MaximumFileBytes = 256 * 1024 * 1024;

struct Result {
    QImage image;
    QString error;      // empty on success: what the user is told otherwise
    QSize naturalSize;  // the picture's size as decoded whole (within MaximumSide)
};

// Decodes the picture within `atMost` (proportions kept; a JPEG decodes scaled, cheaply).
// The whole file is read and checked whatever the size asked for. A picture its format
// decodes whole anyway (a bitmap, a PNG) comes at its own size when both its sides are
// within `wholeUpTo`: scaling a small picture down costs more than it saves.
Result read(const QString &path, const QSize &atMost = QSize(MaximumSide, MaximumSide), int wholeUpTo = 0);

// The format a picture's first bytes name, for the formats pictures mostly come in (BMP,
// JPEG, PNG); empty for any other, which Qt's readers then recognise by themselves. A named
// format spares loading every image plug-in of the system to ask each of them.
QByteArray formatOf(const QByteArray &firstBytes);
// Whether the file holds a JPEG, by its first bytes.
bool isJpeg(const QString &path);

// A size within `side` on both sides, keeping the picture's proportions.
QSize boundedSize(const QSize &size, int side = MaximumSide);

} // namespace PictureFile
