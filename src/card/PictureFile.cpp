/*
 * Decodes a picture file into an image or an error text for the user. Metafiles are turned into
 * SVG and rendered; other formats go through QImageReader. Both ways compare the declared
 * dimensions with the pixel limit before the full image is allocated.
 */
#include "card/PictureFile.h"

#include "card/EmfPicture.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

using namespace Qt::StringLiterals;

namespace PictureFile {

static Result readMetafile(const QString &path)
{
    QString reason;
    const QByteArray svg = EmfPicture::readAsSvg(path, &reason);
    QSvgRenderer renderer(svg);
    const QSize size = renderer.defaultSize();
    if (svg.isEmpty() || !renderer.isValid() || size.isEmpty())
        return {{}, u"画像を読み込めません。\r\n%1\r\n%2"_s.arg(QFileInfo(path).fileName(), reason)};
    // Multiplied in 64 bits: 50,000 × 50,000 is 2,500,000,000, more than an int holds. Exactly
    // 100,000,000 pixels still pass.
    if (qint64(size.width()) * size.height() > MaximumPixels)
        return {{}, u"画像が大きすぎて読み込めません。\r\n(%1 × %2 ピクセル)"_s.arg(size.width()).arg(size.height())};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so parts the drawing leaves untouched would show
    // garbage.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return {image, {}};
}

Result read(const QString &path)
{
    if (EmfPicture::isEmf(path))
        return readMetafile(path);
    QImageReader reader(path);
    // The extension names the format; a JPEG stays a JPEG whatever its case.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"jpg"_s || suffix == u"jpeg"_s)
        reader.setFormat("jpeg");
    else if (suffix == u"bmp"_s)
        reader.setFormat("bmp");
    // Orientation stored in the file's metadata is ignored; the pixels come out as they are
    // stored.
    reader.setAutoTransform(false);

    const QSize size = reader.size();
    // An invalid size means the reader could not tell it in advance; such a file goes on to
    // read().
    if (size.isValid() && qint64(size.width()) * size.height() > MaximumPixels)
        return {{}, u"画像が大きすぎて読み込めません。\r\n(%1 × %2 ピクセル)"_s.arg(size.width()).arg(size.height())};
    QImage image = reader.read();
    if (image.isNull())
        return {{}, u"画像を読み込めません。\r\n%1\r\n%2"_s.arg(QFileInfo(path).fileName(), reader.errorString())};
    return {image, {}};
}

} // namespace PictureFile
