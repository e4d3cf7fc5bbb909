#include "app/CommandLineJob.h"

#include "app/CommandLine.h"
#include "app/TFrmMain.h"
#include "platform/MessageBoxes.h"
#include "print/PageCanvas.h"
#include "print/TplPrev.h"
#include "print/TplSetPrinter.h"

#include <QDir>
#include <QFileInfo>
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

CommandLineJob::~CommandLineJob()
{
    FWindow.reset();
    MessageBoxes::setResponder({});
}

void CommandLineJob::report(const QString &text)
{
    MessageBoxes::show(nullptr, {u"Kazaru"_s, text, QMessageBox::Critical, QMessageBox::Ok});
}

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
    if (!load(designPath))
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

    const QPageLayout paper = FWindow->plNosiPrinter1->printer()->pageLayout();
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(temporary.fileName());
    pdf.setDocName(FWindow->plPrev1->Title);
    pdf.setPageLayout(QPageLayout(paper.pageSize(), paper.orientation(), QMarginsF()));
    if (!FWindow->plPrev1->previewPage(pdf) || QFileInfo(temporary.fileName()).size() == 0) {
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

int CommandLineJob::print(const QString &designPath)
{
    if (!load(designPath))
        return CommandLine::JobFailed;
    if (FWindow->plNosiPrinter1->isBuiltInPdfPrinter()) {
        // The built-in PDF printer needs a file name, which only its dialog asks for.
        report(u"プリンタがありません。\r\nPDF には --export-pdf で書き出してください。"_s);
        return CommandLine::JobFailed;
    }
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
