#include "ui/print/PrintPreview.h"

#include "ui/platform/MessageBoxes.h"
#include "core/print/PageCanvas.h"
#include "core/print/PdfPageWriter.h"
#include "ui/print/PrintQueueJob.h"
#include "ui/print/PrintPreviewWindow.h"
#include "core/print/CupsServerProbe.h"
#include "ui/print/CurrentPrinter.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryFile>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

bool showPrintDialog(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, 1);
    dialog.setFromTo(1, 1);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

PrintPreview::PrintPreview(QObject *parent)
    : QObject(parent)
    , OnPrintDialog(showPrintDialog)
{
}

PrintPreview::~PrintPreview() = default;

QPrinter *PrintPreview::previewPrinter()
{
    if (!plSetPrinter)
        return nullptr;
    // The previous sheet's printer outlives the preview that drew on it.
    m_retiredPreview = std::move(m_sheetPreview);
    if (!OnSheet)
        return plSetPrinter->printer();
    m_sheetPreview = plSetPrinter->sheetPrinter();
    return m_sheetPreview.get();
}

void PrintPreview::ShowModal(QWidget *parent)
{
    if (OnShowPreview) {
        OnShowPreview(*this, parent);
        return;
    }
    PrintPreviewWindow form(*this, parent);
    form.exec();
}

bool PrintPreview::printFromPreview(QWidget *parent)
{
    if (!plSetPrinter || !plSetPrinter->printer())
        return false;
    // Qt's print dialog asks the print server for its printers without a deadline.
    if (!plSetPrinter->printServerAnswers()) {
        MessageBoxes::warning(parent, CupsServerProbe::silentServerMessage());
        return false;
    }
    const std::unique_ptr<QPrinter> job = OnSheet ? plSetPrinter->sheetPrinter() : plSetPrinter->jobPrinter();
    if (!OnPrintDialog(*job, parent))
        return false;
    if (!plSetPrinter->keepPaper(*job, OnSheet)) {
        MessageBoxes::warning(parent, plSetPrinter->errorString());
        return false;
    }
    job->setDocName(Title);
    // The preview stays live while the job goes out, but takes no second print meanwhile.
    if (parent)
        parent->setEnabled(false);
    const bool printed = printPage(*job);
    if (parent)
        parent->setEnabled(true);
    if (!printed) {
        QString text = u"印刷できませんでした。\r\n%1"_s.arg(m_error);
        if (m_lastJob.outcome == PrintServerJob::Outcome::Unanswered && m_lastJob.jobId > 0)
            text += u"\r\nサーバーが応答を始めると印刷されることがあります。印刷し直す前にプリンタの印刷待ちを確かめてください。"_s;
        MessageBoxes::warning(parent, text);
        return false;
    }
    return true;
}

bool PrintPreview::printPage(QPrinter &printer)
{
    m_error.clear();
    m_lastJob = {};
    // A printer Qt drives itself (no queue and no file): drawn through Qt's painter.
    if (printer.outputFileName().isEmpty() && printer.printerName().isEmpty())
        return drawPage(printer, true);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    bool done = false;
    if (!printer.outputFileName().isEmpty()) {
        done = writePage(printer.outputFileName(), printer);
    } else {
        QTemporaryFile pdf(QDir::tempPath() + u"/kazaru-XXXXXX.pdf"_s);
        done = pdf.open();
        if (!done)
            m_error = pdf.errorString();
        pdf.close();
        done = done && writePage(pdf.fileName(), printer);
        if (done) {
            m_lastJob = PrintQueueJob::submit(printer, pdf.fileName(), Title, 
                                             plSetPrinter ? plSetPrinter->jobAnswerTimeout() : PrintServerJob::DefaultAnswerTimeoutMs);
            done = m_lastJob.outcome == PrintServerJob::Outcome::Sent;
            m_error = m_lastJob.error;
        }
    }
    QGuiApplication::restoreOverrideCursor();
    return done;
}

bool PrintPreview::writePage(const QString &path, const QPrinter &printer)
{
    return PdfPageWriter::writePage(path, PageCanvas::sheetSize(printer.pageLayout()), printableArea(),
                                    QPoint(PrintOffsetX, PrintOffsetY), ProcName, &m_error);
}

QRectF PrintPreview::printableArea() const
{
    if (Printable)
        return *Printable;
    return plSetPrinter ? PageCanvas::printableArea(plSetPrinter->page()) : QRectF();
}

bool PrintPreview::previewPage(QPrinter &printer) { return drawPage(printer, false); }

bool PrintPreview::drawPage(QPrinter &printer, bool onPaper)
{
    printer.setFullPage(true);  // the origin is the sheet's corner, not the printable area's
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    PageCanvas::mapToSheet(painter, printer.resolution(), printableArea(),
                           onPaper ? QPoint(PrintOffsetX, PrintOffsetY) : QPoint());
    PageCanvas canvas(painter);
    if (ProcName)
        ProcName(canvas);
    painter.end();
    QGuiApplication::restoreOverrideCursor();
    return true;
}
