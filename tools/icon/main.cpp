// Draws the program icon: a folded noshi paper with a red-and-white cord tied across it.
// Usage: kazaru_icon OUTPUT_FOLDER  (writes hicolor/<n>x<n>/apps/kazaru.png for each size)
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

const QColor Paper(0xfb, 0xf6, 0xe9);
const QColor Edge(0x9a, 0x8a, 0x70);
const QColor Red(0xc8, 0x1e, 0x2a);
const QColor White(0xff, 0xff, 0xff);

// Drawn on a 256-unit square and scaled, so every size shows the same picture; the
// smallest sizes drop the knot's loops, which would only blur.
QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);

    // The paper, slightly taller than wide, with a thin edge.
    const QRectF sheet(40, 14, 176, 228);
    p.setPen(QPen(Edge, size < 32 ? 10 : 5));
    p.setBrush(Paper);
    p.drawRoundedRect(sheet, 10, 10);

    // The cord: red on the left half, white on the right, as on a celebration noshi.
    const qreal y = 150;
    const qreal band = size < 32 ? 34 : 26;
    p.setPen(Qt::NoPen);
    p.setBrush(Red);
    p.drawRect(QRectF(sheet.left(), y - band / 2, sheet.width() / 2, band));
    p.setBrush(White);
    p.setPen(QPen(Red.darker(130), 3));
    p.drawRect(QRectF(sheet.center().x(), y - band / 2, sheet.width() / 2 - 2, band));

    if (size >= 32) {
        // Two loops of the bow, red and white, above the knot.
        auto loop = [&](qreal dir, const QColor &fill) {
            QPainterPath path;
            path.moveTo(128, y);
            path.cubicTo(128 + dir * 20, y - 70, 128 + dir * 80, y - 60, 128 + dir * 56, y - 6);
            path.cubicTo(128 + dir * 40, y + 20, 128 + dir * 14, y + 8, 128, y);
            p.setBrush(fill);
            p.setPen(QPen(Red.darker(130), 3));
            p.drawPath(path);
        };
        loop(-1, Red);
        loop(1, White);
    }
    // The knot.
    p.setBrush(Red.darker(115));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(128, y), band * 0.55, band * 0.62);

    // The noshi mark at the top right.
    if (size >= 24) {
        QPainterPath noshi;
        noshi.moveTo(176, 30);
        noshi.lineTo(198, 40);
        noshi.lineTo(186, 84);
        noshi.closeSubpath();
        p.setBrush(Red);
        p.setPen(QPen(Edge, 2));
        p.drawPath(noshi);
    }
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: kazaru_icon OUTPUT_FOLDER\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = u"%1/hicolor/%2x%2/apps"_s.arg(root).arg(size);
        if (!QDir().mkpath(folder) || !drawIcon(size).save(folder + u"/kazaru.png"_s)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
