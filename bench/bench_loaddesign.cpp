// What opening a full design costs: loadDesign of a card with the mizuhiki, the inscription,
// five names, 17 extra texts and 19 pictures (the awabi bitmaps), saved by the window first;
// and what undoing and redoing one small step on that card costs (compare with loadDesign:
// a step that costs as much as opening the design is not yet incremental).
#include "BenchConditions.h"
#include "TestEnvironment.h"
#include "WindowControls.h"

#include "ui/mainwindow/MainWindow.h"
#include "ui/card/TextItemFrame.h"
#include "core/platform/FontAliases.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

using WindowControls::control;

QString saveFullDesign(MainWindow &window, const QString &path)
{
    control<QComboBox>(window, u"cmbMizuhiki"_s)->setCurrentIndex(1);
    control<QComboBox>(window, u"cmbOmote"_s)->setEditText(u"御祝"_s);
    control<QPlainTextEdit>(window, u"memNagaki"_s)->setPlainText(u"山田太郎\n佐藤花子\n鈴木一郎\n高橋美咲\n田中健太"_s);
    control<QComboBox>(window, u"cmbMoji"_s)->setEditText(u"内祝"_s);
    while (window.textItems().size() < 2 + 17)
        window.addTextItem();
    QAction *awabi[] = {control<QAction>(window, u"actAddAwbS"_s), control<QAction>(window, u"actAddAwbM"_s),
                        control<QAction>(window, u"accAddAwbL"_s)};
    while (window.pictureItems().size() < 19)
        awabi[window.pictureItems().size() % 3]->trigger();
    return window.saveDesign(path, true) ? path : QString();
}

void loadDesign(benchmark::State &state, MainWindow *window, QString path)
{
    for (auto _ : state) {
        window->loadDesign(path);
        window->repaint();  // the card drawn with it: what the user waits for
    }
    state.counters["texts"] = double(window->textItems().size());
    state.counters["pictures"] = double(window->pictureItems().size());
}

// One arrow-key nudge of the inscription, then 元に戻す and やり直し of it, in turn.
void undoRedo(benchmark::State &state, MainWindow *window, QString path)
{
    window->loadDesign(path);
    WindowControls::clickItem(*window, Design::InscriptionName);
    QTest::keyClick(window, Qt::Key_Right);
    QAction *undo = control<QAction>(*window, u"actUndo"_s);
    QAction *redo = control<QAction>(*window, u"actRedo"_s);
    if (!undo->isEnabled()) {
        state.SkipWithError("the nudge made no step");
        return;
    }
    for (auto _ : state) {
        undo->trigger();
        redo->trigger();
    }
    state.SetItemsProcessed(state.iterations() * 2);  // steps undone or redone
}

} // namespace

int main(int argc, char *argv[])
{
    useBenchConditions();
    benchmark::Initialize(&argc, argv);

    const TestEnvironment home;
    installFontAliases();
    QApplication app(argc, argv);
    stopOnAnyMessage();  // the design did not load whole

    MainWindow window({});
    window.show();
    QCoreApplication::processEvents();
    const QString path = saveFullDesign(window, home.root() + u"/full.kzru"_s);
    if (path.isEmpty())
        qFatal("the design could not be saved");

    benchmark::RegisterBenchmark("LoadDesign/texts19_pictures19", loadDesign, &window, path)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(15)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("UndoRedo/texts19_pictures19", undoRedo, &window, path)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(15)
        ->ReportAggregatesOnly(true);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
