#include "app/CommandLineJob.h"

#include "app/CommandLine.h"
#include "platform/MessageBoxes.h"
#include "platform/Screenless.h"
#include "docs/DesignFile.h"
#include "docs/DesignPage.h"
#include "docs/History.h"
#include "card/CardLayout.h"
#include "model/Design.h"
#include "print/BuiltInPdfPrinter.h"
#include "print/CupsServerProbe.h"
#include "print/PageCanvas.h"
#include "print/NameListJob.h"
#include "print/PdfPageWriter.h"
#include "print/PrintRun.h"
#include "print/PrinterSettingsFile.h"
#include "print/TplPrev.h"
#include "print/TplSetPrinter.h"
#include "print/UserPaperForms.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QPrinter>
#include <QTemporaryFile>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

void writeToStandardError(const QString &text)
{
    QString line = text;
    line.replace(u"\r\n"_s, u"\n"_s);
    std::fputs((line + u'\n').toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

// What a new file gets when created normally: 0666 less the user's umask.
QFileDevice::Permissions newFilePermissions()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = 0666 & ~mask;
    QFileDevice::Permissions permissions;
    const std::pair<mode_t, QFileDevice::Permissions> bits[] = {
        {S_IRUSR, QFileDevice::ReadOwner | QFileDevice::ReadUser},
        {S_IWUSR, QFileDevice::WriteOwner | QFileDevice::WriteUser},
        {S_IRGRP, QFileDevice::ReadGroup}, {S_IWGRP, QFileDevice::WriteGroup},
        {S_IROTH, QFileDevice::ReadOther}, {S_IWOTH, QFileDevice::WriteOther}};
    for (const auto &[bit, permission] : bits)
        if (mode & bit)
            permissions |= permission;
    return permissions;
}

} // namespace

CommandLineJob::CommandLineJob()
{
    MessageBoxes::setResponder([this](const MessageRequest &request) {
        ++FMessages;
        writeToStandardError(request.text);
        return request.buttons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok;
    });
}

CommandLineJob::~CommandLineJob() { MessageBoxes::setResponder({}); }

void CommandLineJob::report(const QString &text)
{
    MessageBoxes::show(nullptr, {u"Kazaru"_s, text, QMessageBox::Critical, QMessageBox::Ok});
}

bool CommandLineJob::loadPrinter(const QString &designPath, TplSetPrinter &printer)
{
    if (printer.LoadFromFile(DesignFile::printerSettingsPath(designPath)))
        return true;
    report(DesignFile::printerSettingsUnreadableMessage(printer.errorString()));
    return false;
}

std::optional<CommandLineJob::Sheet> CommandLineJob::exportSheet(const QString &designPath)
{
    const CupsServerProbe::State server =
        CupsServerProbe::probe(CupsServerProbe::currentServer(), TplSetPrinter::DefaultServerAnswerTimeoutMs);
    if (server == CupsServerProbe::State::Answering) {
        TplSetPrinter printer;
        if (!loadPrinter(designPath, printer))
            return std::nullopt;
        Sheet sheet{printer.printer()->pageLayout(), printer.page(), {}, {}};
        sheet.places = printer.sheetLayout(&sheet.placesPrintable);
        return sheet;
    }
    QString error;
    const std::optional<PrinterSettingsData> settings =
        PrinterSettingsFile::read(DesignFile::printerSettingsPath(designPath));
    // A silent server's printers cannot be asked: only a design on the built-in PDF printer
    // exports, as when the printer itself is loaded.
    if (settings && server == CupsServerProbe::State::Silent && settings->printerName != BuiltInPdfPrinter::name()) {
        report(DesignFile::printerSettingsUnreadableMessage(TplSetPrinter::silentServerMessage()));
        return std::nullopt;
    }
    const std::optional<BuiltInPdfPrinter::Page> pdf =
        settings ? BuiltInPdfPrinter::pageFor(*settings, UserPaperForms(TplSetPrinter::defaultUserPaperFile()).papers(),
                                              &error)
                 : std::nullopt;
    if (!pdf) {
        report(DesignFile::printerSettingsUnreadableMessage(error));
        return std::nullopt;
    }
    Sheet sheet{pdf->layout, pdf->page, {}, {}};
    if (settings->sheet.isOn()) {
        // A PDF takes the whole sheet.
        const QSizeF tenths(settings->sheet.widthMicrons / 100.0, settings->sheet.heightMicrons / 100.0);
        sheet.places = SheetLayout(tenths, QRectF(), PageCanvas::sheetSize(pdf->layout), settings->sheet.gapTenths);
    }
    return sheet;
}

std::optional<PrintedPage> CommandLineJob::load(const QString &designPath, const PrinterPage &paper, Design *design)
{
    QString error;
    const std::optional<QStringList> lines = DesignFile::readLines(designPath, &error);
    if (lines)
        *design = DesignPage::readDesign(*lines, CardLayout::shownCardSize(paper, screenPpi()), screenPpi(), &error);
    if (!error.isEmpty()) {
        report(error);
        return std::nullopt;
    }
    return pageOf(*design, paper);
}

int CommandLineJob::screenPpi()
{
    if (runsWithoutScreen())
        return CommandLine::NoScreenPpi;
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : CommandLine::NoScreenPpi;
}

PrintedPage CommandLineJob::pageOf(const Design &design, const PrinterPage &paper)
{
    return DesignPage::compose(design, paper, screenPpi());
}

std::optional<QList<NameList::Entry>> CommandLineJob::entries(const Names &names)
{
    if (names.path.isEmpty())
        return QList<NameList::Entry>{NameList::Entry()};
    QString error;
    const std::optional<NameList> list = NameList::read(names.path, &error);
    std::optional<QList<NameList::Entry>> rows;
    if (list) {
        const NameList::Columns guessed = list->guessColumns();
        NameList::Columns columns = names.columns.value_or(guessed);
        if (columns.names.isEmpty())
            columns.names = guessed.names;
        rows = list->entries(columns, &error);
    }
    if (!rows)
        report(error);
    return rows;
}

std::optional<std::pair<QString, int>> CommandLineJob::history()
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

int CommandLineJob::exportPdf(const QString &designPath, const QString &pdfPath, const Names &names)
{
    const std::optional<Sheet> paper = exportSheet(designPath);
    if (!paper)
        return CommandLine::JobFailed;
    Design design;
    const std::optional<PrintedPage> page = load(designPath, paper->page, &design);
    if (!page)
        return CommandLine::JobFailed;
    const std::optional<QList<NameList::Entry>> rows = entries(names);
    if (!rows)
        return CommandLine::JobFailed;

    const QFileInfo target(pdfPath);
    const QString shownPath = QDir::toNativeSeparators(target.absoluteFilePath());
    // Written beside the target and renamed over it: a failed export leaves no half file.
    QTemporaryFile temporary(target.absolutePath() + u"/."_s + target.fileName() + u".XXXXXX"_s);
    if (!temporary.open()) {
        report(u"%1\r\n%2"_s.arg(temporary.errorString(), shownPath));
        return CommandLine::JobFailed;
    }
    temporary.close();

    // Each row's page is made as it is written: memory does not grow with the list.
    const auto drawRow = [&](int row, PageCanvas &canvas) {
        if (names.path.isEmpty())
            page->draw(canvas);
        else
            pageOf(NameList::applied(design, rows->at(row)), paper->page).draw(canvas);
    };
    // The sheet of the design's paper, as the preview shows it: no offset; or a larger
    // sheet holding several, filled row after row (a design alone fills every place).
    QSizeF sheet = PageCanvas::sheetSize(paper->layout);
    QRectF printable = PageCanvas::printableArea(paper->page);
    std::function<void(int, PageCanvas &)> draw = drawRow;
    int pages = int(rows->size());
    QList<PrintRun::Sheet> sheets;
    const SheetLayout &places = paper->places;
    if (places.perSheet() > 1) {
        QList<NameList::Entry> filled = *rows;
        if (names.path.isEmpty())
            filled.first().copies = places.perSheet();
        sheets = PrintRun::sheets(filled, 0, int(filled.size()) - 1, places.perSheet());
        sheet = places.sheet();
        printable = paper->placesPrintable;
        pages = int(sheets.size());
        draw = [&](int at, PageCanvas &canvas) {
            const QList<int> &placed = sheets.at(at).rows;
            places.draw(canvas, int(placed.size()), [&](int cell, PageCanvas &place) { drawRow(placed.at(cell), place); });
        };
    }
    if (!PdfPageWriter::writePages(temporary.fileName(), sheet, printable, QPoint(), pages, draw, nullptr)
        || QFileInfo(temporary.fileName()).size() == 0) {
        report(u"PDF を作成できません。\r\n%1"_s.arg(shownPath));
        return CommandLine::JobFailed;
    }
    temporary.setPermissions(newFilePermissions());
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData())
        != 0) {
        report(u"%1\r\n%2"_s.arg(QString::fromLocal8Bit(std::strerror(errno)), shownPath));
        return CommandLine::JobFailed;
    }
    temporary.setAutoRemove(false);
    return FMessages == 0 ? 0 : CommandLine::JobFailed;
}

int CommandLineJob::print(const QString &designPath, const Names &names)
{
    TplSetPrinter printer;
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
    const PrintRun::Outcome outcome = PrintRun::run(
        PrintRun::sheets(filled, 0, int(filled.size()) - 1, job.perSheet()),
        [&](const PrintRun::Sheet &sheet, QString *reason) {
            failed = !job.printSheet(sheet, reason);
            return !failed;
        },
        [&] { return failed; });
    if (!outcome.failures.isEmpty()) {
        const PrintRun::Failure &first = outcome.failures.first();
        const QString where = names.path.isEmpty() ? QString() : u"\r\n名簿の %1 行目"_s.arg(filled.at(first.row).line);
        report(u"印刷できませんでした。\r\n%1%2\r\n%3"_s.arg(printer.PrinterName(), where, first.reason));
        return CommandLine::JobFailed;
    }
    return FMessages == 0 ? 0 : CommandLine::JobFailed;
}
