/*
 * Runs one export or print job without a visible window and turns its outcome into an exit status.
 * Both jobs rely on the responder set in the constructor, which counts messages in FMessages; a
 * job succeeds only while that count is zero. Exporting goes from the design's files straight to a
 * composed page and a PDF, while printing has load() build a hidden main window and prints through
 * that window's preview.
 */
#include "app/CommandLineJob.h"

#include "app/CommandLine.h"
#include "app/TFrmMain.h"
#include "platform/MessageBoxes.h"
#include "docs/DesignFile.h"
#include "docs/DesignPage.h"
#include "print/PageCanvas.h"
#include "print/TplPrev.h"
#include "print/TplSetPrinter.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>
#include <QPrinter>
#include <QTemporaryFile>
#include <cerrno>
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
    // The mask can only be read by setting another, so the second call puts the old one back at
    // once. With a mask of 022 the mode becomes 0644: the owner reads and writes, group and others
    // read.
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
    // A question that offers No gets No, and anything else gets Ok, so nothing waits for a person.
    // The lambda holds this object's address, so the destructor has to take it out again.
    MessageBoxes::setResponder([this](const MessageRequest &request) {
        ++FMessages;
        writeToStandardError(request.text);
        return request.buttons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok;
    });
}

CommandLineJob::~CommandLineJob()
{
    // The window goes first, while the responder is still set, so a message raised during its
    // destruction cannot open a box.
    FWindow.reset();
    MessageBoxes::setResponder({});
}

// Goes through the same message path as the rest of the program, so the job's own errors are
// printed and counted in one place.
void CommandLineJob::report(const QString &text)
{
    MessageBoxes::show(nullptr, {u"Kazaru"_s, text, QMessageBox::Critical, QMessageBox::Ok});
}

// Prepares the hidden window for print(). The design is loaded only if setting up the workspace
// and history raised no message. The drawing callback keeps a raw window pointer, valid as long as
// FWindow holds that window.
bool CommandLineJob::load(const QString &designPath)
{
    // The window is built as at start-up but never shown: its card is the page's layout.
    FWindow = std::make_unique<TFrmMain>(QStringList());
    FWindow->InitWorkspace();
    FWindow->ListHistory(FWindow->historyFolder());
    if (FMessages == 0)
        FWindow->LoadDesign(designPath);  // says what went wrong, if anything
    FWindow->plPrev1->plSetPrinter = FWindow->plNosiPrinter1;
    FWindow->plPrev1->Title = u"Kazaru"_s;
    FWindow->plPrev1->PageCount = 1;
    FWindow->plPrev1->ProcName = [window = FWindow.get()](PageCanvas &canvas) { window->DrawPrintPage(canvas); };
    return FMessages == 0;
}

int CommandLineJob::exportPdf(const QString &designPath, const QString &pdfPath)
{
    // Straight from the file to the page: building the window would cost more than the page.
    TplSetPrinter printer;
    if (!printer.LoadFromFile(DesignFile::printerSettingsPath(designPath))) {
        report(DesignFile::printerSettingsUnreadableMessage(printer.errorString()));
        return CommandLine::JobFailed;
    }
    QString error;
    const std::optional<QStringList> lines = DesignFile::readLines(designPath, &error);
    // Without a screen to ask, 96 dots per inch stands in for the logical resolution the page is
    // composed with.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int ppi = screen ? qRound(screen->logicalDotsPerInchY()) : 96;
    // compose() is skipped when the lines could not be read, so `error` still tells of the step
    // that failed.
    const std::optional<PrintedPage> page = lines ? DesignPage::compose(*lines, printer.page(), ppi, &error)
                                                  : std::nullopt;
    if (!page) {
        report(error);
        return CommandLine::JobFailed;
    }

    const QFileInfo target(pdfPath);
    const QString shownPath = QDir::toNativeSeparators(target.absoluteFilePath());
    // Written beside the target and renamed over it: a failed export leaves no half file.
    QTemporaryFile temporary(target.absolutePath() + u"/."_s + target.fileName() + u".XXXXXX"_s);
    if (!temporary.open()) {
        report(u"%1\r\n%2"_s.arg(temporary.errorString(), shownPath));
        return CommandLine::JobFailed;
    }
    // Closing keeps the file and its unique name, which the PDF writer then opens by itself. Until
    // auto-removal is switched off below, each early return deletes the file.
    temporary.close();

    // The sheet of the design's paper, as the preview shows it: no offset.
    const QPageLayout paper = printer.printer()->pageLayout();
    QPdfWriter pdf(temporary.fileName());
    pdf.setTitle(u"Kazaru"_s);
    pdf.setCreator(u"Kazaru"_s);
    pdf.setResolution(PdfResolution);
    pdf.setPageLayout(QPageLayout(paper.pageSize(), paper.orientation(), QMarginsF()));
    QPainter painter;
    if (!painter.begin(&pdf)) {
        report(u"PDF を作成できません。\r\n%1"_s.arg(shownPath));
        return CommandLine::JobFailed;
    }
    PageCanvas::mapToSheet(painter, pdf.resolution(), PageCanvas::printableArea(printer.page()), QPoint());
    PageCanvas canvas(&painter);
    page->draw(canvas);
    // Ending the painter finishes the PDF, so the size can be judged only after it.
    if (!painter.end() || QFileInfo(temporary.fileName()).size() == 0) {
        report(u"PDF を作成できません。\r\n%1"_s.arg(shownPath));
        return CommandLine::JobFailed;
    }
    // QTemporaryFile creates its file for the owner alone; without this the finished PDF would
    // keep those narrow permissions.
    temporary.setPermissions(newFilePermissions());
    // Both names are in the same folder, so the rename stays on one file system and replaces an
    // existing target in one step.
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData())
        != 0) {
        report(u"%1\r\n%2"_s.arg(QString::fromLocal8Bit(std::strerror(errno)), shownPath));
        return CommandLine::JobFailed;
    }
    temporary.setAutoRemove(false);
    // A message counted along the way still fails the job, even though the PDF is in place by now.
    return FMessages == 0 ? 0 : CommandLine::JobFailed;
}

int CommandLineJob::print(const QString &designPath)
{
    if (!load(designPath))
        return CommandLine::JobFailed;
    if (FWindow->plNosiPrinter1->isBuiltInPdfPrinter()) {
        // The built-in PDF printer needs a file name, which only its dialog asks for.
        report(u"プリンタがありません。\r\nPDF には --export-pdf で書き出してください。"_s);
        return CommandLine::JobFailed;
    }
    // Comes before printing, so a design that could not be kept is not printed.
    if (!FWindow->keepPrintedDesign())
        return CommandLine::JobFailed;
    QPrinter &printer = *FWindow->plNosiPrinter1->printer();
    printer.setDocName(FWindow->plPrev1->Title);
    if (!FWindow->plPrev1->printPage(printer)) {
        report(u"印刷できませんでした。\r\n%1"_s.arg(FWindow->plNosiPrinter1->PrinterName()));
        return CommandLine::JobFailed;
    }
    return FMessages == 0 ? 0 : CommandLine::JobFailed;
}
