/*
 * Turns the program's arguments into a mode with its parameters, and helps choose Qt's platform
 * before the application starts. The static checks only look at raw argv and the environment; the
 * constructor does the full parse and keeps either the settings of a job or an error text.
 * useOffscreenWithoutDisplay() may set the variable that needsNoScreen() reads, so it has to run
 * first for its choice to count.
 */
#include "core/jobs/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <algorithm>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// True when an option before the file names ("--" ends the options) passes `test`.
template <typename Test>
bool anyOption(int argc, const char *const *argv, Test test)
{
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        // A lone "-" is not an option. Words without a dash are passed over, so a design's file
        // name does not reach `test`.
        if (argv[i][0] == '-' && argv[i][1] != 0 && test(argv[i]))
            return true;
    }
    return false;
}

// Qt's own options for a window (its platform, style, geometry …), with one dash or two,
// alone or with "=value".
bool isQtWindowOption(const char *option)
{
    static constexpr const char *names[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                            "qwindowgeometry", "qwindowicon", "qwindowtitle", "reverse",
                                            "session", "display", "geometry", "style", "stylesheet",
                                            "widgetcount", "nograb", "dograb", "sync"};
    const char *name = option + (option[1] == '-' ? 2 : 1);
    // "--style=fusion" leaves the name "style" with length 5. Both the length and the characters
    // must match, so neither "styles" nor "sty" passes for "style".
    const std::size_t length = std::strcspn(name, "=");
    return std::any_of(std::begin(names), std::end(names), [&](const char *known) {
        return std::strlen(known) == length && std::strncmp(name, known, length) == 0;
    });
}

} // namespace

bool CommandLine::runsWithoutWindow(int argc, const char *const *argv)
{
    return anyOption(argc, argv, [](const char *option) {
        return std::strcmp(option, "--quit-after-paint") != 0 && !isQtWindowOption(option);
    });
}

bool CommandLine::needsNoScreen(int argc, const char *const *argv)
{
    const auto isAny = [](const char *option, std::initializer_list<const char *> names) {
        return std::any_of(names.begin(), names.end(), [option](const char *name) { return std::strcmp(option, name) == 0; });
    };
    // The variable alone does not settle the platform once a platform option is given, so either
    // spelling of that option keeps the screen.
    return runsWithoutWindow(argc, argv) && qgetenv("QT_QPA_PLATFORM") == "offscreen"
        && !anyOption(argc, argv, [&](const char *option) { return isAny(option, {"--print", "-platform", "--platform"}); });
}

void CommandLine::useOffscreenWithoutDisplay()
{
    // A variable that is set but empty counts as unset. A platform already named in
    // QT_QPA_PLATFORM is kept.
    const auto unset = [](const char *name) { return qEnvironmentVariableIsEmpty(name); };
    if (unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void CommandLine::prepareApplication(QTranslator &qtJapanese)
{
    QCoreApplication::setApplicationName(u"Kazaru"_s);
    QCoreApplication::setApplicationVersion(version());
    // Installing a translator needs an existing application object, so this runs after that is
    // constructed. When the load fails, Qt's own texts stay untranslated and the start goes on.
    if (qtJapanese.load(QLocale(QLocale::Japanese), u"qtbase"_s, u"_"_s,
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtJapanese);
}

QString CommandLine::version() { return QStringLiteral(KAZARU_VERSION); }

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
    const QCommandLineOption names(u"names"_s, u"名簿（CSV かタブ区切り）の行ごとに 1 枚ずつ書き出すか印刷します。"_s, u"LIST.csv"_s);
    const QCommandLineOption namesColumn(u"names-column"_s, u"名簿で名前の列（1 から、連名はカンマ区切りで 2,3）。既定は見出しの「名前」「氏名」など、見出しがなければ 1 列目。"_s,
                                         u"N[,N…]"_s);
    const QCommandLineOption inscriptionColumn(u"inscription-column"_s, u"名簿で表書きの列。空の欄は熨斗紙データの表書きのまま。"_s, u"N"_s);
    const QCommandLineOption copiesColumn(u"copies-column"_s, u"名簿で部数の列（印刷のとき）。"_s, u"N"_s);
    parser.addOptions({exportPdf, print, names, namesColumn, inscriptionColumn, copiesColumn, quitAfterPaint});
    parser.addPositionalArgument(u"DESIGN.kzru"_s, u"開く熨斗紙データ（複数あれば最後のもの）。"_s, u"[DESIGN.kzru]"_s);
    // Taken before parsing, so the help text is there even when the arguments turn out to be
    // wrong.
    m_help = parser.helpText();

    // parse() hands back mistakes, where process() would print them and exit; the caller decides
    // how to show the text. After this return the parameters stay empty.
    if (!parser.parse(arguments)) {
        m_mode = Mode::Error;
        m_error = parser.errorText();
        return;
    }
    m_parameters = parser.positionalArguments();
    m_quitAfterPaint = parser.isSet(quitAfterPaint);
    // Help comes first, then version, ahead of the checks on jobs and lists: "--help
    // --names-column x" shows the help and no error.
    if (parser.isSet(help)) {
        m_mode = Mode::Help;
    } else if (parser.isSet(version)) {
        m_mode = Mode::Version;
    } else if (!parser.isSet(exportPdf) && !parser.isSet(print)
               && (parser.isSet(names) || parser.isSet(namesColumn) || parser.isSet(inscriptionColumn)
                   || parser.isSet(copiesColumn))) {
        // A list is for a job; the window does not take one.
        m_mode = Mode::Error;
        m_error = u"名簿は --export-pdf か --print と指定してください。"_s;
    } else if (parser.isSet(exportPdf) || parser.isSet(print)) {
        m_mode = parser.isSet(print) ? Mode::Print : Mode::ExportPdf;
        m_output = parser.value(exportPdf);
        // The last parameter is the design. With no parameters the index is -1, for which value()
        // gives an empty string, and the check below reports it.
        m_design = m_parameters.value(m_parameters.size() - 1);
        m_nameList = parser.value(names);
        if (parser.isSet(print) && parser.isSet(exportPdf))
            m_error = u"--print と --export-pdf は同時に指定できません。"_s;
        else if (m_design.isEmpty())
            m_error = u"熨斗紙データを指定してください。"_s;
        else
            readNameColumns(parser, names, namesColumn, inscriptionColumn, copiesColumn);
        // A text in m_error is the one sign of failure, whether it was set here or in
        // readNameColumns(), and it overrides the mode chosen above.
        if (!m_error.isEmpty()) {
            m_mode = Mode::Error;
            m_nameColumns.reset();
        }
    }
}

void CommandLine::readNameColumns(const QCommandLineParser &parser, const QCommandLineOption &names,
                                  const QCommandLineOption &namesColumn, const QCommandLineOption &inscriptionColumn,
                                  const QCommandLineOption &copiesColumn)
{
    const bool anyColumn = parser.isSet(namesColumn) || parser.isSet(inscriptionColumn) || parser.isSet(copiesColumn);
    // m_nameColumns stays empty here, which differs from a Columns with nothing chosen: the job
    // then takes all the columns it guesses from the list.
    if (!anyColumn)
        return;
    if (!parser.isSet(names)) {
        m_error = u"列の指定には --names で名簿を指定してください。"_s;
        return;
    }
    // Columns are counted from 1 on the command line, as a spreadsheet shows them.
    const auto column = [this](const QString &option, const QString &text) {
        bool number = false;
        const int value = text.trimmed().toInt(&number);
        // "3" becomes index 2. This checks only the form of the number; whether the list has such
        // a column is found out in NameList::entries(). The -1 returned on a mistake is also the
        // value for "no column", so callers must test it before storing the result for the job.
        if (!number || value < 1 || value > 1000) {
            m_error = u"--%1 の「%2」は列の番号（1 から）ではありません。"_s.arg(option, text);
            return -1;
        }
        return value - 1;
    };
    NameList::Columns columns;
    if (parser.isSet(namesColumn)) {
        // "2, 3" gives {1, 2}, in the order the names are to be printed. An empty part, as in
        // "2,,3", is not a number and fails the whole option.
        for (const QString &part : parser.value(namesColumn).split(u',')) {
            const int index = column(namesColumn.names().first(), part);
            if (index < 0)
                return;
            columns.names.append(index);
        }
    }
    // The column is assigned inside the condition, and only when the option is set; otherwise the
    // field keeps its -1 without being taken for a mistake.
    if (parser.isSet(inscriptionColumn) && (columns.inscription = column(inscriptionColumn.names().first(),
                                                                          parser.value(inscriptionColumn))) < 0)
        return;
    if (parser.isSet(copiesColumn)
        && (columns.copies = column(copiesColumn.names().first(), parser.value(copiesColumn))) < 0)
        return;
    // Reached only when all given columns were good, so a partly filled choice is not kept.
    m_nameColumns = columns;
}

QString CommandLine::versionText() const
{
    // Both parts come from prepareApplication(), which must have run before.
    return QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion();
}
