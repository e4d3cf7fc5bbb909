/*
 * Exports a design, alone or once for each row of a name list, into one PDF, and reports problems
 * on standard error. exportPdf() leads: it settles the paper, loads the design for that paper,
 * reads the rows, and then composes pages as the PDF writer asks for them. A helper that returns
 * nothing has already reported why, so the caller only passes the failure on. The message count
 * lasts as long as the object, so after one report later exports by the same object return a
 * failure too.
 */
#include "core/jobs/CommandLineJob.h"

#include "core/jobs/CommandLine.h"
#include "core/platform/RemovedOnInterrupt.h"
#include "core/platform/Screenless.h"
#include "core/docs/DesignFile.h"
#include "core/docs/DesignLayout.h"
#include "core/card/CardLayout.h"
#include "core/model/Design.h"
#include "core/print/BuiltInPdfPrinter.h"
#include "core/print/PageCanvas.h"
#include "core/print/PdfPageWriter.h"
#include "core/docs/PrintRun.h"
#include "core/print/PrinterSettingsFile.h"
#include "core/print/UserPaperForms.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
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
    // Messages are put together with CR LF line breaks; standard error gets plain LF.
    line.replace(u"\r\n"_s, u"\n"_s);
    std::fputs((line + u'\n').toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

// What a new file gets when created normally: 0666 less the user's umask.
QFileDevice::Permissions newFilePermissions()
{
    // umask() can only be read by setting it, so the old mask is put back at once. A mask of 022
    // gives 0666 & ~022 = 0644.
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

void CommandLineJob::report(const QString &text)
{
    // exportPdf() returns failure when this is not zero, even if the PDF itself was written.
    ++m_messages;
    writeToStandardError(text);
}

CupsServerProbe::State CommandLineJob::printServer()
{
    return CupsServerProbe::probe(CupsServerProbe::currentServer(), CupsServerProbe::DefaultAnswerTimeoutMs);
}

// Printer support is the window module's job (it overrides this); the executable hands it
// every export that finds a print server answering.
std::optional<CommandLineJob::Sheet> CommandLineJob::printerSheet(const QString &)
{
    report(DesignFile::printerSettingsUnreadableMessage(u"プリンタを使えません。"_s));
    return std::nullopt;
}

std::optional<CommandLineJob::Sheet> CommandLineJob::exportSheet(const QString &designPath,
                                                                 CupsServerProbe::State server)
{
    if (server == CupsServerProbe::State::Answering)
        return printerSheet(designPath);
    QString error;
    // When the settings cannot be read, `error` stays empty and `pdf` below has no value, so the
    // failure is still reported, only without a reason.
    const std::optional<PrinterSettingsData> settings =
        PrinterSettingsFile::read(DesignFile::printerSettingsPath(designPath));
    // A silent server's printers cannot be asked: only a design on the built-in PDF printer
    // exports, as when the printer itself is loaded.
    if (settings && server == CupsServerProbe::State::Silent && settings->printerName != BuiltInPdfPrinter::name()) {
        report(DesignFile::printerSettingsUnreadableMessage(CupsServerProbe::silentServerMessage()));
        return std::nullopt;
    }
    const std::optional<BuiltInPdfPrinter::Page> pdf =
        settings ? BuiltInPdfPrinter::pageFor(*settings, UserPaperForms(UserPaperForms::defaultFile()).papers(),
                                              &error)
                 : std::nullopt;
    if (!pdf) {
        report(DesignFile::printerSettingsUnreadableMessage(error));
        return std::nullopt;
    }
    Sheet sheet{pdf->layout, pdf->page, {}, {}};
    // `settings` is known to hold a value here, because `pdf` is worked out only from good
    // settings.
    if (settings->sheet.isOn()) {
        // A PDF takes the whole sheet.
        const QSizeF tenths(settings->sheet.widthMicrons / 100.0, settings->sheet.heightMicrons / 100.0);
        // Microns divided by 100 are tenths of a millimetre: 210000 becomes 2100.
        sheet.places = SheetLayout(tenths, QRectF(), PageCanvas::sheetSize(pdf->layout), settings->sheet.gapTenths);
    }
    return sheet;
}

std::optional<PageContent> CommandLineJob::load(const QString &designPath, const PrinterPage &paper, Design *design)
{
    QString error;
    const std::optional<QStringList> lines = DesignFile::readLines(designPath, &error);
    if (lines)
        *design = DesignLayout::readDesign(*lines, CardLayout::shownCardSize(paper, screenPpi()), screenPpi(), &error);
    // The error text decides, not the return value, since readDesign() reports its problems only
    // there. By then *design may already be overwritten, so callers must not use it when nothing
    // is returned.
    if (!error.isEmpty()) {
        report(error);
        return std::nullopt;
    }
    return pageOf(*design, paper);
}

int CommandLineJob::screenPpi()
{
    // load() sizes the card and pageOf() composes the page with this same number; if the two
    // differed, the design would be read at one scale and laid out at another.
    if (runsWithoutScreen())
        return CommandLine::NoScreenPpi;
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : CommandLine::NoScreenPpi;
}

PageContent CommandLineJob::pageOf(const Design &design, const PrinterPage &paper)
{
    return DesignLayout::compose(design, paper, screenPpi());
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
        // Columns given by the caller replace the guess as a whole; only an empty list of names is
        // filled in from it.
        NameList::Columns columns = names.columns.value_or(guessed);
        if (columns.names.isEmpty())
            columns.names = guessed.names;
        rows = list->entries(columns, &error);
    }
    // Covers both failures, a list that could not be read and rows that could not be made from it,
    // as both leave their text in `error`.
    if (!rows)
        report(error);
    return rows;
}

int CommandLineJob::exportPdf(const QString &designPath, const QString &pdfPath, const Names &names,
                              CupsServerProbe::State server)
{
    const std::optional<Sheet> paper = exportSheet(designPath, server);
    if (!paper)
        return CommandLine::JobFailed;
    Design design;
    const std::optional<PageContent> page = load(designPath, paper->page, &design);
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
    // Closing keeps the file and its name; the writer opens it again by that name. On each failure
    // below, the destructor of `temporary` removes it.
    temporary.close();
    // Stopped with Ctrl+C or by the system: no hidden half PDF left beside the target.
    const RemovedOnInterrupt interrupted(temporary.fileName());

    // Each row's page is made as it is written: memory does not grow with the list. A text
    // that cannot be made to fit fails the export: no file with ink off the paper.
    QString unfit;
    int unfitLine = 0;
    const auto drawRow = [&](int row, PageCanvas &canvas) {
        // A design alone uses the page load() has already composed; a row needs its own, with its
        // names put in first.
        const PageContent rowPage =
            names.path.isEmpty() ? *page : pageOf(NameList::applied(design, rows->at(row)), paper->page);
        const QString text = DesignLayout::unfitText(rowPage);
        // Only the first text that does not fit is kept, with its row's line. Drawing goes on, and
        // the finished file is given up after writing.
        if (!text.isEmpty() && unfit.isEmpty()) {
            unfit = text;
            unfitLine = rows->at(row).line;
        }
        rowPage.draw(canvas);
    };
    // The sheet of the design's paper, as the preview shows it: no offset; or a larger
    // sheet holding several, filled row after row (a design alone fills every place).
    QSizeF sheet = PageCanvas::sheetSize(paper->layout);
    QRectF printable = PageCanvas::printableArea(paper->page);
    std::function<void(int, PageCanvas &)> draw = drawRow;
    // One page for each row: the copies of an entry count only when several share a sheet, below.
    int pages = int(rows->size());
    QList<PrintRun::Sheet> sheets;
    const SheetLayout &places = paper->places;
    if (places.perSheet() > 1) {
        QList<NameList::Entry> filled = *rows;
        // Without a list there is exactly one entry. With four places it gets four copies, which
        // makes the single sheet {0,0,0,0}.
        if (names.path.isEmpty())
            filled.first().copies = places.perSheet();
        sheets = PrintRun::sheets(filled, 0, int(filled.size()) - 1, places.perSheet());
        sheet = places.sheet();
        printable = paper->placesPrintable;
        pages = int(sheets.size());
        // This closure runs after the block has ended, so it may refer to `sheets`, `places` and
        // `drawRow`, which live as long as the function, but not to `filled`.
        draw = [&](int at, PageCanvas &canvas) {
            const QList<int> &placed = sheets.at(at).rows;
            places.draw(canvas, int(placed.size()), [&](int cell, PageCanvas &place) { drawRow(placed.at(cell), place); });
        };
    }
    // An empty file counts as a failure even when the writer reports success.
    if (!PdfPageWriter::writePages(temporary.fileName(), sheet, printable, QPoint(), pages, draw, nullptr)
        || QFileInfo(temporary.fileName()).size() == 0) {
        report(u"PDF を作成できません。\r\n%1"_s.arg(shownPath));
        return CommandLine::JobFailed;
    }
    // This can be known only now, since the pages are composed during the writing. The target has
    // not been touched yet, so an earlier PDF there stays as it was.
    if (!unfit.isEmpty()) {
        const QString where = names.path.isEmpty() ? QString() : u"名簿の %1 行目："_s.arg(unfitLine);
        report(u"PDF を作成できません。\r\n%1%2\r\n%3"_s.arg(where, DesignLayout::unfitMessage(unfit), shownPath));
        return CommandLine::JobFailed;
    }
    // QTemporaryFile gives its file to the owner alone, and the rename would carry that over to
    // the finished PDF.
    temporary.setPermissions(newFilePermissions());
    // std::rename() replaces an existing target in one step, where QFile::rename() refuses to
    // overwrite.
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData())
        != 0) {
        report(u"%1\r\n%2"_s.arg(QString::fromLocal8Bit(std::strerror(errno)), shownPath));
        return CommandLine::JobFailed;
    }
    // The file now bears the target's name, so nothing is left for the destructor to remove.
    temporary.setAutoRemove(false);
    return m_messages == 0 ? 0 : CommandLine::JobFailed;
}
