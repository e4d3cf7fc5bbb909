#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// True when an option before the file names ("--" ends the options) passes `test`.
template <typename Test>
bool anyOption(int argc, const char *const *argv, Test test)
{
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (argv[i][0] == '-' && argv[i][1] != 0 && test(argv[i]))
            return true;
    }
    return false;
}

} // namespace

bool CommandLine::runsWithoutWindow(int argc, const char *const *argv)
{
    return anyOption(argc, argv, [](const char *option) { return std::strcmp(option, "--quit-after-paint") != 0; });
}

void CommandLine::useOffscreenWithoutDisplay()
{
    const auto unset = [](const char *name) { return qEnvironmentVariableIsEmpty(name); };
    if (unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

CommandLine::CommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(u"熨斗紙のレイアウトと印刷。"_s);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption exportPdf(u"export-pdf"_s, u"熨斗紙データのページを PDF に書き出して終わります（ウィンドウなし）。"_s,
                                       u"OUT.pdf"_s);
    const QCommandLineOption print(u"print"_s, u"熨斗紙データを .kzrp のプリンタで印刷し、履歴に残して終わります（ダイアログなし）。"_s);
    const QCommandLineOption quitAfterPaint(u"quit-after-paint"_s, u"最初の描画のあと終了します（起動時間の計測用）。"_s);
    parser.addOptions({exportPdf, print, quitAfterPaint});
    parser.addPositionalArgument(u"DESIGN.kzru"_s, u"開く熨斗紙データ（複数あれば最後のもの）。"_s, u"[DESIGN.kzru]"_s);
    FHelp = parser.helpText();

    if (!parser.parse(arguments)) {
        FMode = Mode::Error;
        FError = parser.errorText();
        return;
    }
    FParameters = parser.positionalArguments();
    FQuitAfterPaint = parser.isSet(quitAfterPaint);
    if (parser.isSet(help)) {
        FMode = Mode::Help;
    } else if (parser.isSet(version)) {
        FMode = Mode::Version;
    } else if (parser.isSet(exportPdf) || parser.isSet(print)) {
        FMode = parser.isSet(print) ? Mode::Print : Mode::ExportPdf;
        FOutput = parser.value(exportPdf);
        FDesign = FParameters.value(FParameters.size() - 1);
        if (parser.isSet(print) && parser.isSet(exportPdf))
            FError = u"--print と --export-pdf は同時に指定できません。"_s;
        else if (FDesign.isEmpty())
            FError = u"熨斗紙データを指定してください。"_s;
        if (!FError.isEmpty())
            FMode = Mode::Error;
    }
}

QString CommandLine::versionText() const
{
    return QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion();
}
