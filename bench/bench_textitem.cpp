// What editing the card costs: measuring the name item and drawing it, for five vertical
// names, in the default font, a brush font and a large size (as the card draws it, the
// page's own drawing at the card's scale, onto an image of the item's size, so the figures
// hold the real painting and not Qt's repaint scheduling); a keystroke in the names field
// through the panel; one drag step on a full card.
#include "BenchConditions.h"
#include "TestEnvironment.h"
#include "WindowControls.h"

#include "ui/mainwindow/MainWindow.h"
#include "core/base/Units.h"
#include "ui/card/CardFrame.h"
#include "ui/card/TextItemFrame.h"
#include "core/platform/FontAliases.h"
#include "ui/platform/MessageBoxes.h"
#include "core/render/EngineTextMetrics.h"
#include "core/print/PageContent.h"
#include "core/render/TextItemLayout.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRawFont>
#include <QComboBox>
#include <QMouseEvent>
#include <QTest>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

const QString FiveNames = u"山田太郎\n佐藤花子\n鈴木一郎\n高橋美咲\n田中健太"_s;

struct TextItemCase {
    const char *label;   // ASCII, for the benchmark's name
    QString fontName;
    int points;
};

// Repetitions give the median; each repetition runs long enough to be steady on its own.
constexpr int repetitions = 15;

// Black text inside the item's frame (the frame itself is left out: its colour is a setting).
bool hasInk(const QImage &image)
{
    for (int y = 1; y < image.height() - 1; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 1; x < image.width() - 1; ++x)
            if (qGray(line[x]) < 0x40)
                return true;
    }
    return false;
}

// The names item as the card has it: its content, font and place.
struct NamesItem {
    TextItemContent content;
    FontSpec font;
    QRect geometry;
    int spacingPixels = 0;
    QSize card;
    int points = 11;
    int ppi = 96;
};

// One timed step, kept out of line so that a profiler can be pointed at it alone:
// valgrind --tool=callgrind --toggle-collect='*measureAndDrawOnce*'
Q_NEVER_INLINE void measureAndDrawOnce(NamesItem &item, QImage &image)
{
    const EngineTextMetrics metrics(item.font);
    item.geometry = TextItemLayout::measure(item.content, metrics, item.geometry, item.spacingPixels, item.card);
    if (image.size() != item.geometry.size())
        image = QImage(item.geometry.size(), QImage::Format_ARGB32_Premultiplied);
    // What the backing store does before the item paints over it.
    image.fill(Qt::white);
    QPainter painter(&image);
    PageContent::Item printed;
    printed.measuredFont = item.font;
    printed.fontName = item.font.faceName;
    printed.fontSize = item.points;
    printed.text = {item.content, item.geometry};
    PageContent::drawTextOnCard(painter, printed, item.ppi);
    painter.setPen(QPen(Qt::gray, 0));
    painter.drawRect(0, 0, image.width() - 1, image.height() - 1);
}

// The family the face name finds here, so that a run on a machine without the font says so.
std::string resolvedFamily(const QString &faceName)
{
    const FontSpec face{faceName};
    return QRawFont::fromFont(QFont(face.family()), QFontDatabase::Japanese).familyName().toStdString();
}

void measureAndDraw(benchmark::State &state, MainWindow *window, const TextItemCase &c)
{
    const int ppi = window->ppi();
    NamesItem item;
    item.content.namesItem = true;
    item.content.names = FiveNames.split(u'\n');
    item.content.vertical = true;
    item.content.alignment = ItemAlignment::Right;
    item.font = FontSpec{c.fontName, qreal(Units::pointsToPixels(c.points, ppi)), false, false, true};
    item.points = c.points;
    item.ppi = ppi;
    item.geometry = WindowControls::namesItem(*window)->geometry();
    item.spacingPixels = Units::tenthsToPixels(50, ppi);  // the default 5.0 mm
    item.card = window->card()->cardSize();

    // Once outside the loop: the shaped font is made on first use and cached afterwards, the
    // steady state of typing in the field. A font that did not resolve would draw nothing.
    QImage image;
    measureAndDrawOnce(item, image);
    if (!hasInk(image)) {
        state.SkipWithError("the item drew no text");
        return;
    }

    for (auto _ : state) {
        measureAndDrawOnce(item, image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(resolvedFamily(c.fontName) + ", " + std::to_string(item.geometry.width()) + "x"
                   + std::to_string(item.geometry.height()) + " px");
    // Let the window take the updates the measurements asked for, outside the timing.
    QCoreApplication::processEvents();
}

// Two names at a counter's size, the first too long for the room below the knot: every
// keystroke sets it narrower (平体) again.
const QString LongNames = u"長谷川美穂子様方\n山田太郎"_s;

// A keystroke in the names field: the panel's change handler measures the item anew, and the
// item repaints at once. The item sets short numbers upright (縦中横), as a new item does;
// with `digits` every other key is one, so the names carry numbers standing in one cell.
void keystrokeInNames(benchmark::State &state, MainWindow *window, const QString &text, const QString &points,
                      bool digits)
{
    using WindowControls::control;
    TextItemFrame *names = WindowControls::namesItem(*window);
    auto *field = control<QPlainTextEdit>(*window, u"memNagaki"_s);
    QTest::mouseClick(names, Qt::LeftButton, {}, QPoint(2, 2));
    control<QComboBox>(*window, u"cmbFontSize"_s)->setCurrentText(points);
    field->setPlainText(text);
    int typed = 0;
    for (auto _ : state) {
        if (++typed % 8 == 0) {
            state.PauseTiming();
            field->setPlainText(text);
            state.ResumeTiming();
        }
        field->textCursor().insertText(digits && typed % 2 ? u"2"_s : u"子"_s);
        names->repaint();
    }
}

// One step of a drag on a full card: 19 text items and 5 pictures, the repaint included.
void dragStep(benchmark::State &state, MainWindow *window)
{
    while (window->textItems().size() < 19)
        window->addTextItem();
    while (window->pictureItems().size() < 5)
        WindowControls::control<QAction>(*window, u"actAddAwbM"_s)->trigger();
    TextItemFrame *item = WindowControls::inscriptionItem(*window);
    item->move(300, 200);
    auto send = [item](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent event(type, at, item->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          held, {});
        QApplication::sendEvent(item, &event);
    };
    send(QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        send(QEvent::MouseMove, {5 + (++step % 2 ? 1 : -1), 5}, Qt::LeftButton);
        QCoreApplication::processEvents();  // the repaint of the old and new place
    }
    send(QEvent::MouseButtonRelease, {5, 5}, Qt::NoButton);
}

} // namespace

int main(int argc, char *argv[])
{
    useBenchConditions();
    benchmark::Initialize(&argc, argv);

    // Its own data folder, so the user's settings never change the figures or get written.
    const TestEnvironment home;
    installFontAliases();
    QApplication app(argc, argv);
    MessageBoxes::setResponder([](const MessageRequest &) { return QMessageBox::Yes; });

    MainWindow window({});
    window.show();
    QCoreApplication::processEvents();

    const TextItemCase cases[] = {
        {"default_11pt", u"@ＭＳ 明朝"_s, 11},
        {"brush_11pt", u"@衡山毛筆フォント"_s, 11},
        {"default_72pt", u"@ＭＳ 明朝"_s, 72},
        {"brush_72pt", u"@衡山毛筆フォント"_s, 72},
    };
    for (const TextItemCase &c : cases) {
        benchmark::RegisterBenchmark((std::string("MeasureAndDrawNames5/") + c.label).c_str(), measureAndDraw,
                                     &window, c)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(repetitions)
            ->ReportAggregatesOnly(true);
    }

    benchmark::RegisterBenchmark("KeystrokeInNames5", keystrokeInNames, &window, FiveNames, u"11"_s, false)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("KeystrokeInNames5/upright_digits", keystrokeInNames, &window, FiveNames, u"11"_s,
                                 true)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("KeystrokeInNames2/compressed_36pt", keystrokeInNames, &window, LongNames, u"36"_s,
                                 false)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("DragStepFullCard", dragStep, &window)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window.hide();
    return 0;
}
