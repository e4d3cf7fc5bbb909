// The yardstick for `kazaru --export-pdf`: a bare Qt program that writes a page like the
// benchmark's design (the mizuhiki band, an inscription, five names, five extra texts and
// three pictures) with QPainter's own text drawing, knowing nothing of designs or printers.
//
//   bench_bare_export OUT.pdf RESOURCES_FOLDER
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3)
        return 2;
    const QString resources = arguments.at(2);

    QPdfWriter pdf(arguments.at(1));
    pdf.setResolution(1200);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
    QPainter painter(&pdf);
    const double tenth = 1200 / 254.0;
    painter.scale(tenth, tenth);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    painter.drawImage(QRectF(0, 628, 2970, 849), QImage(resources + u"/mizuhiki/M_CR.jpg"_s));
    QFont brush(u"衡山毛筆フォント"_s);
    brush.setPixelSize(254);
    painter.setFont(brush);
    painter.drawText(QPointF(1300, 500), u"御祝"_s);
    QFont mincho(u"IPAexMincho"_s);
    mincho.setPixelSize(71);
    painter.setFont(mincho);
    const QStringList names{u"山田太郎"_s, u"佐藤花子"_s, u"鈴木一郎"_s, u"高橋美咲"_s, u"田中健太"_s};
    for (int i = 0; i < names.size(); ++i)
        painter.drawText(QPointF(1100, 1400 + 90 * i), names.at(i));
    QFont gothic(u"IPAexGothic"_s);
    gothic.setPixelSize(39);
    painter.setFont(gothic);
    painter.setPen(Qt::red);
    for (int i = 3; i <= 7; ++i)
        painter.drawText(QPointF(106, 53 * i), u"内祝 %1"_s.arg(i));
    for (const QString size : {u"S"_s, u"M"_s, u"L"_s})
        painter.drawImage(QRectF(2381, 265, 159, 159), QImage(resources + u"/awabi/awa"_s + size + u".bmp"_s));
    return painter.end() ? 0 : 1;
}
