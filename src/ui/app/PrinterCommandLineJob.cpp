#include "ui/app/PrinterCommandLineJob.h"

#include "core/jobs/CommandLine.h"
#include "ui/platform/MessageBoxes.h"
#include "core/docs/DesignFile.h"
#include "core/model/Design.h"
#include "ui/print/NameListJob.h"
#include "core/docs/PrintRun.h"
#include "ui/print/CurrentPrinter.h"
#include "core/settings/AppSettings.h"
#include "core/settings/SettingsStore.h"

#include <QPrinter>

using namespace Qt::StringLiterals;

PrinterCommandLineJob::PrinterCommandLineJob()
{
    MessageBoxes::setResponder([this](const MessageRequest &request) {
        report(request.text);
        return request.buttons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok;
    });
}

PrinterCommandLineJob::~PrinterCommandLineJob() { MessageBoxes::setResponder({}); }

bool PrinterCommandLineJob::loadPrinter(const QString &designPath, CurrentPrinter &printer)
{
    if (printer.LoadFromFile(DesignFile::printerSettingsPath(designPath)))
        return true;
    report(DesignFile::printerSettingsUnreadableMessage(printer.errorString()));
    return false;
}

std::optional<CommandLineJob::Sheet> PrinterCommandLineJob::printerSheet(const QString &designPath)
{
    CurrentPrinter printer;
    if (!loadPrinter(designPath, printer))
        return std::nullopt;
    Sheet sheet{printer.printer()->pageLayout(), printer.page(), {}, {}};
    sheet.places = printer.sheetLayout(&sheet.placesPrintable);
    return sheet;
}

std::optional<std::pair<QString, int>> PrinterCommandLineJob::history()
{
    AppSettings settings;
    settings.dataFolder = SettingsStore::defaultDataFolder();
    SettingsStore::prepareDataFolder(settings.dataFolder);
    if (!SettingsStore::LoadSettings(settings)) {
        report(u"INIの取得に失敗しました。"_s);
        return std::nullopt;
    }
    return std::pair(settings.dataFolder + u"Rireki"_s, settings.historySize);
}

int PrinterCommandLineJob::print(const QString &designPath, const Names &names)
{
    CurrentPrinter printer;
    Design design;
    if (!loadPrinter(designPath, printer) || !load(designPath, printer.page(), &design))
        return CommandLine::JobFailed;
    if (printer.isBuiltInPdfPrinter()) {
        // The built-in PDF printer needs a file name, which only its dialog asks for.
        report(u"プリンタがありません。\r\nPDF には --export-pdf で書き出してください。"_s);
        return CommandLine::JobFailed;
    }
    const std::optional<QList<NameList::Entry>> rows = entries(names);
    if (!rows)
        return CommandLine::JobFailed;
    const std::optional<std::pair<QString, int>> kept = history();
    if (!kept)
        return CommandLine::JobFailed;
    // One job per sheet, each row kept in the history first as the print command does; the
    // first failure ends the run. A design alone fills every place of a larger sheet.
    NameListJob job(design, printer, screenPpi());
    job.setHistory(kept->first, kept->second);
    QList<NameList::Entry> filled = *rows;
    if (names.path.isEmpty() && job.perSheet() > 1)
        filled.first().copies = job.perSheet();
    job.setEntries(filled);
    bool failed = false;
    QString unanswered;
    const PrintRun::Outcome outcome = PrintRun::run(
        PrintRun::sheets(filled, 0, int(filled.size()) - 1, job.perSheet()),
        [&](const PrintRun::Sheet &sheet, QString *reason) {
            const PrintRun::SheetResult result = job.printSheet(sheet, reason);
            failed = result != PrintRun::SheetResult::Printed;
            if (result == PrintRun::SheetResult::Unanswered)
                unanswered = *reason;
            return result;
        },
        [&] { return failed; });
    if (outcome.unanswered) {
        QString where;
        if (!names.path.isEmpty()) {
            where = u"\r\n名簿の %1 行目から後は印刷していません。"_s.arg(filled.at(outcome.resumeRow).line);
            if (job.unansweredJob() > 0)
                where += u"%1 行目はサーバーが応答を始めると印刷されることがあります。"_s.arg(filled.at(outcome.resumeRow).line);
        }
        report(u"印刷できませんでした。\r\n%1\r\n%2%3"_s.arg(printer.PrinterName(), unanswered, where));
        return CommandLine::JobFailed;
    }
    if (!outcome.failures.isEmpty()) {
        const PrintRun::Failure &first = outcome.failures.first();
        const QString where = names.path.isEmpty() ? QString() : u"\r\n名簿の %1 行目"_s.arg(filled.at(first.row).line);
        report(u"印刷できませんでした。\r\n%1%2\r\n%3"_s.arg(printer.PrinterName(), where, first.reason));
        return CommandLine::JobFailed;
    }
    return messages() == 0 ? 0 : CommandLine::JobFailed;
}
