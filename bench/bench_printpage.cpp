// What drawing the printed page costs, through the page the window makes: a full page
// (the mizuhiki, the inscription, five names, ten awabi pictures) as the yardstick, and the
// same page with a 6000 × 4000 photo printed 79 × 53 mm, each at the preview's 96 dpi and
// into a PDF; and one step of resizing that photo on the card, the repaint included.
// Compare the photo page with the full page of the same run, not with absolute times.
#include "BenchConditions.h"
#include "TestEnvironment.h"
#include "WindowControls.h"

#include "ui/mainwindow/MainWindow.h"
#include "ui/card/PictureItemFrame.h"
#include "core/base/PrinterPage.h"
#include "core/platform/FontAliases.h"
#include "core/print/PageCanvas.h"
#include "core/print/PageContent.h"
#include "ui/print/CurrentPrinter.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

using WindowControls::control;

void fillPage(MainWindow &window)
{
    control<QComboBox>(window, u"cmbMizuhiki"_s)->setCurrentIndex(1);
    control<QComboBox>(window, u"cmbOmote"_s)->setEditText(u"御祝"_s);
    control<QPlainTextEdit>(window, u"memNagaki"_s)->setPlainText(u"山田太郎\n佐藤花子\n鈴木一郎\n高橋美咲\n田中健太"_s);
    QAction *awabi[] = {control<QAction>(window, u"actAddAwbS"_s), control<QAction>(window, u"actAddAwbM"_s),
                        control<QAction>(window, u"accAddAwbL"_s)};
    while (window.pictureItems().size() < 10)
        awabi[window.pictureItems().size() % 3]->trigger();
}

// The sheet at 96 dpi, as the preview draws it.
void drawAt96Dpi(MainWindow &window, QImage &sheet)
{
    const PrinterPage &paper = window.printer().page();
    const QSize size(paper.paperWidth * 96 / qMax(1, paper.dpiX), paper.paperHeight * 96 / qMax(1, paper.dpiY));
    if (sheet.size() != size)
        sheet = QImage(size, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    PageCanvas::mapToSheet(painter, 96, PageCanvas::printableArea(paper), QPoint());
    PageCanvas canvas(painter);
    window.printedPage().draw(canvas);
}

void drawIntoPdf(MainWindow &window)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(1200);
    pdf.setPageLayout(window.printer().printer()->pageLayout());
    QPainter painter(&pdf);
    PageCanvas::mapToSheet(painter, pdf.resolution(), PageCanvas::printableArea(window.printer().page()), QPoint());
    PageCanvas canvas(painter);
    window.printedPage().draw(canvas);
    painter.end();
    benchmark::DoNotOptimize(bytes.size());
}

struct Fixture {
    MainWindow *window;
    QString photo;
    PictureItemFrame *photoItem = nullptr;

    void showPhoto(bool shown)
    {
        if (shown && !photoItem) {
            window->addPictureItem(photo);
            photoItem = window->pictureItems().last();
            photoItem->setGeometry(40, 40, window->tenthsToPixels(790), window->tenthsToPixels(530));
        } else if (!shown && photoItem) {
            QTest::mouseClick(photoItem, Qt::LeftButton, {}, QPoint(3, 3));
            window->deleteSelectedItem();
            photoItem = nullptr;
        }
        QCoreApplication::processEvents();
    }
};

void pageAt96Dpi(benchmark::State &state, Fixture *f, bool photo)
{
    f->showPhoto(photo);
    QImage sheet;
    drawAt96Dpi(*f->window, sheet);  // the first draw reads the pictures
    for (auto _ : state) {
        drawAt96Dpi(*f->window, sheet);
        benchmark::DoNotOptimize(sheet.constBits());
    }
}

void pageIntoPdf(benchmark::State &state, Fixture *f, bool photo)
{
    f->showPhoto(photo);
    drawIntoPdf(*f->window);
    for (auto _ : state)
        drawIntoPdf(*f->window);
}

// One step of dragging the photo's right edge, as the window does it, and its repaint.
void resizePhotoStep(benchmark::State &state, Fixture *f)
{
    f->showPhoto(true);
    const QSize base = f->photoItem->size();
    int step = 0;
    for (auto _ : state) {
        f->photoItem->resize(base + QSize(++step % 2, 0));
        f->photoItem->repaint();
    }
}

} // namespace

int main(int argc, char *argv[])
{
    useBenchConditions();
    benchmark::Initialize(&argc, argv);

    const TestEnvironment home;
    installFontAliases();
    QApplication app(argc, argv);
    stopOnAnyMessage();

    // A phone photo: 6000 × 4000, a gradient so that it does not compress to nothing.
    QImage photo(6000, 4000, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            line[x] = qRgb(x * 255 / 6000, y * 255 / 4000, (x + y) % 256);
    }
    const QString photoPath = home.root() + u"/photo.jpg"_s;
    if (!photo.save(photoPath, "JPEG", 85))
        qFatal("cannot write the photo");
    photo = QImage();

    MainWindow window({});
    window.show();
    QCoreApplication::processEvents();
    fillPage(window);
    Fixture fixture{&window, photoPath};

    benchmark::RegisterBenchmark("DrawPrintPage/96dpi/full_page", pageAt96Dpi, &fixture, false)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("DrawPrintPage/96dpi/with_photo", pageAt96Dpi, &fixture, true)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("DrawPrintPage/pdf/full_page", pageIntoPdf, &fixture, false)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("DrawPrintPage/pdf/with_photo", pageIntoPdf, &fixture, true)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("ResizePhotoOnCard", resizePhotoStep, &fixture)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
