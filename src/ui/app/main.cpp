#include "app/CommandLine.h"
#include "app/CommandLineJob.h"
#include "app/StartupWarmUp.h"
#include "mainwindow/TFrmMain.h"
#include "platform/FontAliases.h"
#include "platform/SingleInstance.h"
#include "shell/TFrmVer.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

void writeLine(std::FILE *stream, const QString &text)
{
    std::fputs((text + u'\n').toLocal8Bit().constData(), stream);
}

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

int main(int argc, char *argv[])
{
    const bool withoutWindow = CommandLine::runsWithoutWindow(argc, argv);
    // Windows font names in designs and settings must find the installed Japanese fonts. A
    // window start reads the fonts and loads the printers' plugin on the second core.
    std::optional<StartupWarmUp> warmUp;
    if (withoutWindow) {
        installFontAliases();
        CommandLine::useOffscreenWithoutDisplay();
    } else {
        warmUp.emplace(StartupWarmUp::printSupportPlugin());
    }
    // Exporting, printing, help and version need no widgets: a lighter application starts
    // faster, and a widget made by mistake stops the job at once.
    std::unique_ptr<QCoreApplication> application;
    if (!withoutWindow)
        application = std::make_unique<QApplication>(argc, argv);
    else if (CommandLine::needsNoScreen(argc, argv))
        application = std::make_unique<QCoreApplication>(argc, argv);
    else
        application = std::make_unique<QGuiApplication>(argc, argv);
    if (warmUp)
        warmUp->waitForFonts();
    QApplication::setApplicationName(u"Kazaru"_s);
    QApplication::setApplicationVersion(TFrmVer::version());  // the build's, from CMake

    QTranslator qtJapanese;
    if (qtJapanese.load(QLocale(QLocale::Japanese), u"qtbase"_s, u"_"_s,
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtJapanese);

    const CommandLine command(QCoreApplication::arguments());
    switch (command.mode()) {
    case CommandLine::Mode::Help:
        writeLine(stdout, command.helpText().trimmed());
        return 0;
    case CommandLine::Mode::Version:
        writeLine(stdout, command.versionText());
        return 0;
    case CommandLine::Mode::Error:
        writeLine(stderr, command.errorText());
        writeLine(stderr, u"使い方は kazaru --help で表示されます。"_s);
        return CommandLine::UsageError;
    // The jobs without a window neither take the single-instance marker nor hand over:
    // a running Kazaru does not stop them.
    case CommandLine::Mode::ExportPdf:
        return CommandLineJob().exportPdf(command.design(), command.output(),
                                          {command.nameList(), command.nameColumns()});
    case CommandLine::Mode::Print:
        return CommandLineJob().print(command.design(), {command.nameList(), command.nameColumns()});
    case CommandLine::Mode::Window:
        break;
    }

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

    TFrmMain window(command.parameters());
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
