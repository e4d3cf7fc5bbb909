#include "ui/app/WindowModule.h"
#include "core/jobs/CommandLine.h"
#include "core/jobs/CommandLineJob.h"
#include "core/platform/FontAliases.h"
#include "core/platform/StartupWarmUp.h"

#include <QGuiApplication>
#include <QTranslator>
#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

void writeLine(std::FILE *stream, const QString &text)
{
    std::fputs((text + u'\n').toLocal8Bit().constData(), stream);
}

} // namespace

int main(int argc, char *argv[])
{
    if (!CommandLine::runsWithoutWindow(argc, argv)) {
        // Windows font names in designs and settings must find the installed Japanese fonts:
        // the fonts are read, and the printers' plugin loaded, on the second core while the
        // window module loads and builds the window.
        StartupWarmUp warmUp(StartupWarmUp::printSupportPlugin());
        return WindowModule::runWindow(argc, argv, [&warmUp] { warmUp.waitForFonts(); });
    }
    CommandLine::useOffscreenWithoutDisplay();
    // Exporting, printing, help and version need no widgets: a lighter application starts
    // faster, and a widget made by mistake stops the job at once. Without a screen nothing
    // reads fontconfig's configuration until a font is not among the remembered choices.
    std::unique_ptr<QCoreApplication> application;
    if (CommandLine::needsNoScreen(argc, argv)) {
        application = std::make_unique<QCoreApplication>(argc, argv);
    } else {
        installFontAliases();
        application = std::make_unique<QGuiApplication>(argc, argv);
    }
    QTranslator qtJapanese;
    CommandLine::prepareApplication(qtJapanese);

    const CommandLine command(QCoreApplication::arguments());
    switch (command.mode()) {
    case CommandLine::Mode::Help:
        writeLine(stdout, command.helpText().trimmed());
        return 0;
    case CommandLine::Mode::Version:
        writeLine(stdout, command.versionText());
        return 0;
    case CommandLine::Mode::Error:
    case CommandLine::Mode::Window:  // options Qt itself took, none of ours
        if (!command.errorText().isEmpty())
            writeLine(stderr, command.errorText());
        writeLine(stderr, u"使い方は kazaru --help で表示されます。"_s);
        return CommandLine::UsageError;
    // The jobs without a window neither take the single-instance marker nor hand over:
    // a running Kazaru does not stop them. A printer is asked through Qt's printer support.
    case CommandLine::Mode::ExportPdf:
        if (const CupsServerProbe::State server = CommandLineJob::printServer();
            server != CupsServerProbe::State::Answering)
            return CommandLineJob().exportPdf(command.design(), command.output(),
                                              {command.nameList(), command.nameColumns()}, server);
        return WindowModule::runPrinterJob(command);
    case CommandLine::Mode::Print:
        return WindowModule::runPrinterJob(command);
    }
    return CommandLine::UsageError;
}
