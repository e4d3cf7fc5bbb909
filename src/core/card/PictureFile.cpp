#include "core/card/PictureFile.h"

#include "core/card/EmfPicture.h"
#include "core/platform/RegularFile.h"
#include "core/platform/Screenless.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

using namespace Qt::StringLiterals;

namespace PictureFile {

namespace {

QString unreadable(const QString &path, const QString &reason)
{
    return u"画像を読み込めません。\r\n%1\r\n%2"_s.arg(QFileInfo(path).fileName(), reason);
}

QString tooLarge(const QSize &size)
{
    return u"画像が大きすぎて読み込めません。\r\n(%1 × %2 ピクセル)"_s.arg(size.width()).arg(size.height());
}

Result failed(const QString &error) { return {{}, error, {}}; }

// `natural` within `atMost`, proportions kept, never enlarged.
QSize decodedSize(const QSize &natural, const QSize &atMost)
{
    if (natural.width() <= atMost.width() && natural.height() <= atMost.height())
        return natural;
    return natural.scaled(atMost.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

Result readMetafile(const QString &path, const QSize &atMost)
{
    QString reason;
    const QByteArray svg = EmfPicture::readAsSvg(path, &reason);
    QSvgRenderer renderer(svg);
    const QSize size = renderer.defaultSize();
    if (svg.isEmpty() || !renderer.isValid() || size.isEmpty())
        return failed(unreadable(path, reason));
    if (qint64(size.width()) * size.height() > MaximumDeclaredPixels)
        return failed(tooLarge(size));
    // Drawn as vectors on paper; the card's picture needs no more than a bounded raster,
    // whatever size the file declares.
    const QSize natural = boundedSize(size, MaximumMetafileSide);
    // A job without a screen puts metafiles on the page as vectors and shows no raster;
    // Qt could not even set a drawing's words there (it needs a screen's fonts).
    if (runsWithoutScreen())
        return {QImage(), {}, natural};
    QImage image(decodedSize(natural, atMost), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return {image, {}, natural};
}

quint32 littleEndian(const QByteArray &bytes, qsizetype at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

// An uncompressed BMP whose rows cannot all be in the file. Qt would still make the whole
// declared image and copy row after row of nothing: a 200-byte file declaring 16 million
// rows takes seconds.
bool truncatedBmp(const QByteArray &bytes)
{
    constexpr qsizetype HeaderBytes = 14 + 40;  // file header, then BITMAPINFOHEADER or larger
    if (bytes.size() < HeaderBytes || !bytes.startsWith("BM") || littleEndian(bytes, 14, 4) < 40)
        return false;
    const quint32 compression = littleEndian(bytes, 30, 4);
    if (compression != 0 && compression != 3)  // only BI_RGB and BI_BITFIELDS have fixed rows
        return false;
    const qint64 dataOffset = littleEndian(bytes, 10, 4);
    const qint64 width = qint32(littleEndian(bytes, 18, 4));
    const qint64 height = qint32(littleEndian(bytes, 22, 4));
    const qint64 bitsPerPixel = littleEndian(bytes, 28, 2);
    if (width <= 0 || height == 0 || bitsPerPixel == 0)
        return false;  // Qt refuses these itself
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;  // at most about 2^47
    const qint64 pixelBytes = bytes.size() - dataOffset;
    return pixelBytes < 0 || qAbs(height) > pixelBytes / rowBytes;
}

} // namespace

QByteArray formatOf(const QByteArray &firstBytes)
{
    if (firstBytes.startsWith("BM"))
        return "bmp";
    if (firstBytes.startsWith("\xFF\xD8\xFF"))
        return "jpeg";
    if (firstBytes.startsWith("\x89PNG\r\n\x1A\n"))
        return "png";
    return {};
}

bool isJpeg(const QString &path)
{
    const RegularFile::Result start = RegularFile::readStart(path, 3);
    return start.ok() && formatOf(start.bytes) == "jpeg";
}

QSize boundedSize(const QSize &size, int side)
{
    if (size.width() <= side && size.height() <= side)
        return size;
    return size.scaled(side, side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

Result read(const QString &path, const QSize &atMost, int wholeUpTo)
{
    if (EmfPicture::isEmf(path))
        return readMetafile(path, atMost);
    // Read through our own reader: a FIFO named like a picture must not block the window.
    const RegularFile::Result file = RegularFile::read(path, MaximumFileBytes);
    if (!file.ok())
        return failed(unreadable(path, RegularFile::reasonText(file)));
    if (truncatedBmp(file.bytes))
        return failed(unreadable(path, u"画像データが途中で切れています。"_s));
    QBuffer buffer;
    buffer.setData(file.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The content names the format, else the extension; a JPEG stays a JPEG whatever its case.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (const QByteArray format = formatOf(file.bytes); !format.isEmpty()) {
        reader.setFormat(format);
        reader.setAutoDetectImageFormat(false);
    } else if (suffix == u"jpg"_s || suffix == u"jpeg"_s)
        reader.setFormat("jpeg");
    else if (suffix == u"bmp"_s)
        reader.setFormat("bmp");
    else
        reader.setFormat(QImageReader::imageFormat(&buffer));
    reader.setAutoTransform(false);
    // Qt draws a drawing's words only with a screen's fonts; without a screen it would stop.
    if (reader.format().startsWith("svg") && runsWithoutScreen())
        return failed(unreadable(path, u"SVG の図は、画面のない書き出しでは描けません。"_s));

    // A top-down bitmap reports a negative height.
    const QSize reported = reader.size();
    const QSize size = reported.width() > 0 ? QSize(reported.width(), qAbs(reported.height())) : reported;
    if (size.isValid() && qint64(size.width()) * size.height() > MaximumDeclaredPixels)
        return failed(tooLarge(size));
    // Even run-length coded, a bitmap takes a byte for every few hundred pixels: one that
    // declares far more is cut short, and Qt would make and scale all of it anyway.
    if (reader.format() == "bmp" && size.isValid()
        && qint64(size.width()) * size.height() > qMax<qint64>(file.bytes.size(), 1024) * 1024)
        return failed(unreadable(path, u"画像データが途中で切れています。"_s));
    const bool whole = size.isValid() && size.width() <= wholeUpTo && size.height() <= wholeUpTo
                       && !reader.supportsOption(QImageIOHandler::ScaledSize);
    const QSize within = whole ? size : atMost;
    if (size.isValid() && decodedSize(boundedSize(size), within) != size)
        reader.setScaledSize(decodedSize(boundedSize(size), within));  // a JPEG decodes scaled, cheaply
    QImage image = reader.read();
    if (image.isNull())
        return failed(unreadable(path, reader.errorString()));
    // A format that cannot decode scaled, or did not say its size, hands over the full
    // picture: bound it here.
    const QSize natural = boundedSize(size.isValid() ? size : image.size());
    const QSize wanted = decodedSize(natural, within);
    if (image.size() != wanted)
        image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return {image, {}, natural};
}

} // namespace PictureFile
