/*
 * Draws the shipped pictures from two small tables and writes them to disk. writeAll makes the
 * folders, then walks each table, passing every entry through the matching render overload and on
 * to save. The cords, knots and symbol are drawn by the painter classes; the code here settles
 * sizes, colours, placing and pixel format. No state is kept between pictures, and the first
 * failure ends the run.
 */
#include "Artwork.h"

#include "AwabiPainter.h"
#include "BowKnot.h"
#include "CordPainter.h"
#include "RedBand.h"
#include "TiedKnot.h"

#include <QDir>
#include <QImageWriter>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

// Five strands to a side, as tied for celebrations; about 1.5 mm each on an A4 sheet.
constexpr int kStrands = 5;
// In pixels: 12 of 2384 across a 297 mm sheet is 1.5 mm.
constexpr qreal kStrandWidth = 12;

bool save(const QImage &image, const QString &path, const char *format, int quality, QString *error)
{
    QImageWriter writer(path, format);
    // A negative quality leaves the writer's default in place.
    if (quality >= 0)
        writer.setQuality(quality);
    if (writer.write(image))
        return true;
    if (error)
        *error = path + u": "_s + writer.errorString();
    return false;
}

} // namespace

QList<Artwork::Mizuhiki> Artwork::mizuhiki()
{
    const QSize low(2384, 682);
    // The extra 300 pixels move the centre line from 341 down to 491, below the symbol's box,
    // which ends at 36 + 306 = 342.
    const QSize tall(2384, 982);
    // The darker colour is on the right, as the cords are tied.
    return {
        {u"M_CR"_s, low, Knot::Bow, CordColour::white(), CordColour::red(), false},
        {u"M_CRA"_s, tall, Knot::Bow, CordColour::white(), CordColour::red(), true},
        {u"M_MR"_s, tall, Knot::Tied, CordColour::white(), CordColour::red(), false},
        {u"M_MRA"_s, tall, Knot::Tied, CordColour::white(), CordColour::red(), true},
        {u"M_MB"_s, low, Knot::Tied, CordColour::white(), CordColour::black(), false},
        {u"M_MP"_s, low, Knot::Tied, CordColour::yellow(), CordColour::purple(), false},
        {u"M_RED"_s, low, Knot::RedBand, CordColour::red(), CordColour::red(), false},
    };
}

QList<Artwork::Awabi> Artwork::awabi()
{
    // All three keep nearly the same proportions, about 0.49 wide to 1 high, so the symbol fills
    // each alike.
    return {{u"awaS"_s, {48, 98}}, {u"awaM"_s, {80, 163}}, {u"awaL"_s, {159, 325}}};
}

QImage Artwork::render(const Mizuhiki &kind)
{
    QImage image(kind.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    const CordPainter cords(kStrandWidth);
    const QPointF centre(kind.size.width() / 2.0, kind.size.height() / 2.0);
    // The cords run one strand width past both edges, so their ends fall outside the picture.
    const qreal left = -kStrandWidth;
    const qreal right = kind.size.width() + kStrandWidth;
    switch (kind.knot) {
    case Knot::Bow:
        BowKnot(cords, kStrands).paint(painter, centre, left, right, kind.left, kind.right);
        break;
    case Knot::Tied:
        TiedKnot(cords, kStrands).paint(painter, centre, left, right, kind.left, kind.right);
        break;
    case Knot::RedBand:
        // The band takes no colours from the table entry, so changing them there does not alter
        // this picture.
        RedBand::paint(painter, centre, 0, kind.size.width(), cords.bundleWidth(kStrands));
        break;
    }
    if (kind.awabi) {
        // At the upper right, clear of the bow's loops.
        const QSizeF box(150, 306);
        // The box spans x from 2384 - 110 - 150 = 2124 to 2274.
        AwabiPainter::paint(painter, QRectF(QPointF(kind.size.width() - 110 - box.width(), 36), box));
    }
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage Artwork::render(const Awabi &kind)
{
    QImage image(kind.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The box is the whole bitmap; AwabiPainter leaves the margin and turns on antialiasing
    // itself.
    AwabiPainter::paint(painter, QRectF(QPointF(0, 0), QSizeF(kind.size)));
    painter.end();
    // 24 bits to the pixel, as the program reads them.
    return image.convertToFormat(QImage::Format_RGB888);
}

bool Artwork::writeAll(const QString &outputDir, QString *error)
{
    const QDir out(outputDir);
    for (const QString &sub : {u"mizuhiki"_s, u"awabi"_s}) {
        if (!out.mkpath(sub)) {
            if (error)
                *error = out.filePath(sub) + u": cannot create the folder"_s;
            return false;
        }
    }
    // Files written before a failure stay on disk.
    for (const Mizuhiki &kind : mizuhiki()) {
        if (!save(render(kind), out.filePath(u"mizuhiki/"_s + kind.name + u".jpg"_s), "jpeg", kJpegQuality, error))
            return false;
    }
    for (const Awabi &kind : awabi()) {
        if (!save(render(kind), out.filePath(u"awabi/"_s + kind.name + u".bmp"_s), "bmp", -1, error))
            return false;
    }
    return true;
}
