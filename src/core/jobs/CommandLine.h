#pragma once

#include "core/docs/NameList.h"

#include <QString>
#include <QStringList>

#include <optional>

class QTranslator;

// What the command line asks Kazaru to do. The plain form `kazaru A.kzru B.kzru` opens the
// last parameter; --export-pdf and --print work on a design without showing a window.
class CommandLine
{
public:
    enum class Mode { Window, ExportPdf, Print, Help, Version, Error };

    // Exit statuses of the jobs without a window.
    static constexpr int JobFailed = 1;
    static constexpr int UsageError = 2;

    // Decided before the application exists: true when the parameters hold an option other
    // than --quit-after-paint and Qt's own window options (-platform, -style …), that is a
    // job without a window, help, version or a mistake to report. Then, with no display to talk to, Qt's offscreen platform is chosen so
    // the job runs on a server or in a terminal (a -platform option still wins).
    static bool runsWithoutWindow(int argc, const char *const *argv);
    static void useOffscreenWithoutDisplay();
    // Decided likewise: a job on Qt's plain offscreen platform (whose one screen has 96 dpi)
    // that exports, or only answers help, version or a mistake, shows nothing and needs no
    // screen at all. It runs without Qt's platform plugin and font database, most of a
    // job's start-up. Printing keeps them: Qt's printer support works through the platform.
    static bool needsNoScreen(int argc, const char *const *argv);
    // The screen resolution a job without a screen lays designs out at: the offscreen one's.
    static constexpr int NoScreenPpi = 96;

    // Every start names the application and its version (the build's) and shows Qt's own
    // texts in Japanese; `qtJapanese` must live as long as the application.
    static void prepareApplication(QTranslator &qtJapanese);
    static QString version();

    // `arguments`: the application's arguments, the program name first.
    explicit CommandLine(const QStringList &arguments);

    Mode mode() const { return m_mode; }
    QString design() const { return m_design; }       // the design to export or print
    QString output() const { return m_output; }       // the PDF to write
    // A list of givers: one page (or print) per row, its columns as the options give them
    // (from 0); what no option gives (no names columns: empty), the list's header names.
    QString nameList() const { return m_nameList; }
    std::optional<NameList::Columns> nameColumns() const { return m_nameColumns; }
    QStringList parameters() const { return m_parameters; }  // for the window: the design is the last
    bool quitAfterPaint() const { return m_quitAfterPaint; }
    QString errorText() const { return m_error; }
    QString helpText() const { return m_help; }
    QString versionText() const;

private:
    void readNameColumns(const class QCommandLineParser &parser, const class QCommandLineOption &names,
                         const QCommandLineOption &namesColumn, const QCommandLineOption &inscriptionColumn,
                         const QCommandLineOption &copiesColumn);

    Mode m_mode = Mode::Window;
    QString m_design;
    QString m_output;
    QString m_nameList;
    std::optional<NameList::Columns> m_nameColumns;
    QStringList m_parameters;
    bool m_quitAfterPaint = false;
    QString m_error;
    QString m_help;
};
