// The window module's entry points (see WindowModule.h): the main window, and the jobs that
// ask the printers.
#include "ui/app/PrinterCommandLineJob.h"
#include "ui/app/WindowModule.h"
#include "core/jobs/CommandLine.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/platform/SingleInstance.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>
#include <type_traits>

using namespace Qt::StringLiterals;

namespace {

// For the start-up benchmark: quit as soon as the main window has painted once.
class FirstPaintWatcher : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

extern "C" Q_DECL_EXPORT const char *kazaruBuildStamp()
{
    static_assert(std::is_same_v<decltype(kazaruBuildStamp), WindowModule::BuildStamp>);
    return KAZARU_BUILD_STAMP;
}

extern "C" Q_DECL_EXPORT int kazaruRunWindow(int argc, char **argv, const std::function<void()> *waitForFonts)
{
    static_assert(std::is_same_v<decltype(kazaruRunWindow), WindowModule::RunWindow>);
    QApplication application(argc, argv);
    (*waitForFonts)();
    QTranslator qtJapanese;
    CommandLine::prepareApplication(qtJapanese);
    const CommandLine command(QCoreApplication::arguments());

    const QString marker = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    SingleInstance guard(SingleInstance::defaultFolder(), marker);
    // A design opened from the file manager while Kazaru runs opens in the running window.
    const QStringList parameters = command.parameters();
    switch (guard.acquire(parameters.isEmpty() ? QString() : parameters.last())) {
    case SingleInstance::Start::HandedOver:
        return 0;
    case SingleInstance::Start::Failed:
        QMessageBox::critical(nullptr, QString(), u"起動できません"_s);
        return 1;
    case SingleInstance::Start::Unanswered:
        QMessageBox::warning(nullptr, u"警告"_s,
                             u"起動中の Kazaru が応答しません。\r\nそのウィンドウを閉じてから、もう一度起動してください。"_s);
        return 1;
    case SingleInstance::Start::First:
    case SingleInstance::Start::WithoutMarker:
        break;
    }

    MainWindow window(command.parameters());
    guard.OnActivate = [&window] {
        window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        window.show();
        window.raise();
        window.activateWindow();
    };
    guard.OnOpen = [&window](const QString &design) { window.openDesignFromAnotherStart(design); };
    FirstPaintWatcher watcher;
    if (command.quitAfterPaint())
        window.installEventFilter(&watcher);
    window.showMaximized();
    return QApplication::exec();
}

extern "C" Q_DECL_EXPORT int kazaruRunPrinterJob(const CommandLine *command)
{
    static_assert(std::is_same_v<decltype(kazaruRunPrinterJob), WindowModule::RunPrinterJob>);
    const CommandLineJob::Names names{command->nameList(), command->nameColumns()};
    PrinterCommandLineJob job;
    if (command->mode() == CommandLine::Mode::Print)
        return job.print(command->design(), names);
    // The executable hands over the exports that found the print server answering: the
    // printer is asked (and says so itself if the server has gone silent since).
    return job.exportPdf(command->design(), command->output(), names, CupsServerProbe::State::Answering);
}
