/*
 * Turns rows of a name list into printed sheets: a row's entry is applied to the design, composed
 * into a page and drawn alone or in one cell of a sheet layout. The preview, the printer and the
 * PDF all draw through drawSheet. printSheet takes one sheet at a time and, on the built-in PDF
 * printer, only queues it, so finish has to follow the last sheet to write the file. The layout
 * and the printer object are cached, and refreshSheet renews them when the sheet choice changes.
 */
#include "ui/print/NameListJob.h"

#include "core/docs/DesignLayout.h"
#include "core/docs/History.h"
#include "core/print/PageCanvas.h"
#include "core/print/PdfPageWriter.h"
#include "ui/print/PrintPreview.h"
#include "ui/print/CurrentPrinter.h"

#include <QPainter>
#include <QPrinter>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {


} // namespace

NameListJob::NameListJob(const Design &design, CurrentPrinter &printer, int ppi)
    : m_design(design)
    , m_printer(printer)
    , m_ppi(ppi)
{
    refreshSheet();
}

NameListJob::~NameListJob() = default;

void NameListJob::setHistory(const QString &folder, int size)
{
    m_historyFolder = folder;
    m_historySize = size;
}

void NameListJob::refreshSheet()
{
    // The cached printer was made for the former choice, larger sheet or single page; dropping it
    // lets printSheet make one that matches the new layout.
    m_jobPrinter.reset();
    m_layout = m_printer.sheetLayout(&m_sheetPrintable);
}

int NameListJob::perSheet() const { return qMax(1, m_layout.perSheet()); }

QSizeF NameListJob::sheetSize() const
{
    if (perSheet() > 1)
        return m_layout.sheet();
    // Without a printer the size is empty, and previewImage then returns a null image.
    return m_printer.printer() ? PageCanvas::sheetSize(m_printer.printer()->pageLayout()) : QSizeF();
}

PageContent NameListJob::pageOf(int row) const
{
    // A row outside the entries, such as -1 or any row while no entries are set, gives the design
    // as it stands.
    const Design filled = row >= 0 && row < m_entries.size() ? NameList::applied(m_design, m_entries.at(row)) : m_design;
    return DesignLayout::compose(filled, m_printer.page(), m_ppi);
}

void NameListJob::drawSheet(const PrintRun::Sheet &sheet, PageCanvas &canvas) const
{
    if (sheet.rows.isEmpty())
        return;
    if (m_layout.perSheet() <= 1) {
        pageOf(sheet.rows.first()).draw(canvas);
        return;
    }
    // A sheet may hold fewer rows than places: 3 rows on a layout of 4 fill 3 cells, and at(cell)
    // stays within the rows.
    const int filled = int(qMin<qsizetype>(sheet.rows.size(), m_layout.perSheet()));
    m_layout.draw(canvas, filled, [&](int cell, PageCanvas &place) { pageOf(sheet.rows.at(cell)).draw(place); });
}

QImage NameListJob::previewImage(const PrintRun::Sheet &sheet, const QSize &box) const
{
    const QSizeF tenths = sheetSize();
    if (tenths.isEmpty() || box.isEmpty())
        return QImage();
    // Two pixels each way are left for the edge. A sheet of 1000 × 2000 tenths in a box of 252 ×
    // 1002 gets min(0.25, 0.5) = 0.25, so the image is 252 × 502.
    const qreal scale = qMin((box.width() - 2) / tenths.width(), (box.height() - 2) / tenths.height());
    QImage image(QSize(qCeil(tenths.width() * scale) + 2, qCeil(tenths.height() * scale) + 2),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::darkGray);
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so without the
    // adjustment the right and bottom edges would fall outside the image.
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    // Moved before scaling, so the shift is one whole pixel, just inside the edge, and not one
    // tenth of a millimetre.
    painter.translate(1, 1);
    painter.scale(scale, scale);
    PageCanvas canvas(painter);
    drawSheet(sheet, canvas);
    painter.end();
    return image;
}

// The list's lines on the sheet, so that each job in the printer's queue says which it is.
QString NameListJob::jobTitle(const PrintRun::Sheet &sheet) const
{
    const auto lineOf = [this](int row) { return row >= 0 && row < m_entries.size() ? m_entries.at(row).line : 0; };
    const int first = lineOf(sheet.rows.first());
    const int last = lineOf(sheet.rows.last());
    if (first <= 0)
        return u"Kazaru"_s;
    if (last <= first)
        return u"Kazaru 名簿 %1 行目"_s.arg(first);
    return u"Kazaru 名簿 %1–%2 行目"_s.arg(first).arg(last);
}

bool NameListJob::keepRows(const PrintRun::Sheet &sheet, QString *reason)
{
    if (m_historyFolder.isEmpty())
        return true;
    const std::optional<PrinterSettingsData> settings = m_printer.settingsData();
    if (!settings)
        return true;  // without a printer nothing is printed
    for (const int row : sheet.rows) {
        // A sheet sent again after a failure adds no second history entry for rows already kept.
        if (m_kept.contains(row))
            continue;
        const Design filled = row < m_entries.size() ? NameList::applied(m_design, m_entries.at(row)) : m_design;
        if (!History::keep(m_historyFolder, m_historySize, filled, *settings, reason))
            return false;
        // Marked only once kept, so a retry resumes with the row that failed.
        m_kept.insert(row);
    }
    return true;
}

PrintRun::SheetResult NameListJob::printSheet(const PrintRun::Sheet &sheet, QString *reason)
{
    using Result = PrintRun::SheetResult;
    // A row whose text cannot be made to fit is not printed with ink off the paper.
    for (const int row : sheet.rows) {
        const QString unfit = DesignLayout::unfitText(pageOf(row));
        if (!unfit.isEmpty()) {
            *reason = DesignLayout::unfitMessage(unfit);
            return Result::Failed;
        }
    }
    // After the fit check, so a sheet refused for its text leaves no history entry; before
    // printing, so a row that cannot be kept does not go out.
    if (!keepRows(sheet, reason))
        return Result::Failed;
    if (m_printer.isBuiltInPdfPrinter()) {
        // Copies become repeated pages: a sheet with 3 copies is queued three times. Printed here
        // means queued, as the file is written in finish.
        for (int copy = 0; copy < sheet.copies; ++copy)
            m_pdfSheets.append(sheet);
        return Result::Printed;
    }
    const bool several = perSheet() > 1;
    // Made once a run: making a printer asks the print server, with no deadline.
    if (!m_jobPrinter)
        m_jobPrinter = several ? m_printer.sheetPrinter() : m_printer.jobPrinter();
    QPrinter *job = m_jobPrinter.get();
    const QString title = jobTitle(sheet);
    job->setDocName(title);
    job->setCopyCount(sheet.copies);
    PrintPreview engine;
    engine.plSetPrinter = &m_printer;
    engine.Title = title;
    const QPoint offset = m_design.offsetTenths();
    engine.PrintOffsetX = offset.x();
    engine.PrintOffsetY = offset.y();
    if (several)
        engine.Printable = m_sheetPrintable;
    engine.ProcName = [&](PageCanvas &canvas) { drawSheet(sheet, canvas); };
    // A false result covers both a failed job and one the server gave no answer for; the outcome
    // of the last job tells them apart below.
    if (engine.printPage(*job))
        return Result::Printed;
    *reason = engine.errorString();
    if (engine.lastJob().outcome != PrintServerJob::Outcome::Unanswered)
        return Result::Failed;
    // A CUPS printer name may carry an instance after a slash; "office/draft" gives the queue
    // "office".
    m_unansweredQueue = job->printerName().section(u'/', 0, 0).toUtf8();
    m_unansweredJob = engine.lastJob().jobId;
    return Result::Unanswered;
}

bool NameListJob::finish(QString *reason)
{
    // With no sheet queued there is nothing to write, so no empty PDF is made and the run still
    // counts as finished.
    if (!m_printer.isBuiltInPdfPrinter() || m_pdfSheets.isEmpty())
        return true;
    const QRectF printable = perSheet() > 1 ? m_sheetPrintable : PageCanvas::printableArea(m_printer.page());
    // The queue is emptied before writing, so these sheets cannot turn up in the next run's file,
    // even when writing fails.
    const QList<PrintRun::Sheet> sheets = std::exchange(m_pdfSheets, {});
    return PdfPageWriter::writePages(
        m_pdfPath, sheetSize(), printable, m_design.offsetTenths(), int(sheets.size()),
        [&](int page, PageCanvas &canvas) { drawSheet(sheets.at(page), canvas); }, reason);
}
