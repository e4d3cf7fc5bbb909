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
    : FDesign(design)
    , FPrinter(printer)
    , FPpi(ppi)
{
    refreshSheet();
}

NameListJob::~NameListJob() = default;

void NameListJob::setHistory(const QString &folder, int size)
{
    FHistoryFolder = folder;
    FHistorySize = size;
}

void NameListJob::refreshSheet()
{
    FJobPrinter.reset();
    FLayout = FPrinter.sheetLayout(&FSheetPrintable);
}

int NameListJob::perSheet() const { return qMax(1, FLayout.perSheet()); }

QSizeF NameListJob::sheetSize() const
{
    if (perSheet() > 1)
        return FLayout.sheet();
    return FPrinter.printer() ? PageCanvas::sheetSize(FPrinter.printer()->pageLayout()) : QSizeF();
}

PageContent NameListJob::pageOf(int row) const
{
    const Design filled = row >= 0 && row < FEntries.size() ? NameList::applied(FDesign, FEntries.at(row)) : FDesign;
    return DesignLayout::compose(filled, FPrinter.page(), FPpi);
}

void NameListJob::drawSheet(const PrintRun::Sheet &sheet, PageCanvas &canvas) const
{
    if (sheet.rows.isEmpty())
        return;
    if (FLayout.perSheet() <= 1) {
        pageOf(sheet.rows.first()).draw(canvas);
        return;
    }
    const int filled = int(qMin<qsizetype>(sheet.rows.size(), FLayout.perSheet()));
    FLayout.draw(canvas, filled, [&](int cell, PageCanvas &place) { pageOf(sheet.rows.at(cell)).draw(place); });
}

QImage NameListJob::previewImage(const PrintRun::Sheet &sheet, const QSize &box) const
{
    const QSizeF tenths = sheetSize();
    if (tenths.isEmpty() || box.isEmpty())
        return QImage();
    const qreal scale = qMin((box.width() - 2) / tenths.width(), (box.height() - 2) / tenths.height());
    QImage image(QSize(qCeil(tenths.width() * scale) + 2, qCeil(tenths.height() * scale) + 2),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::darkGray);
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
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
    const auto lineOf = [this](int row) { return row >= 0 && row < FEntries.size() ? FEntries.at(row).line : 0; };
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
    if (FHistoryFolder.isEmpty())
        return true;
    const std::optional<PrinterSettingsData> settings = FPrinter.settingsData();
    if (!settings)
        return true;  // without a printer nothing is printed
    for (const int row : sheet.rows) {
        if (FKept.contains(row))
            continue;
        const Design filled = row < FEntries.size() ? NameList::applied(FDesign, FEntries.at(row)) : FDesign;
        if (!History::keep(FHistoryFolder, FHistorySize, filled, *settings, reason))
            return false;
        FKept.insert(row);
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
    if (!keepRows(sheet, reason))
        return Result::Failed;
    if (FPrinter.isBuiltInPdfPrinter()) {
        for (int copy = 0; copy < sheet.copies; ++copy)
            FPdfSheets.append(sheet);
        return Result::Printed;
    }
    const bool several = perSheet() > 1;
    // Made once a run: making a printer asks the print server, with no deadline.
    if (!FJobPrinter)
        FJobPrinter = several ? FPrinter.sheetPrinter() : FPrinter.jobPrinter();
    QPrinter *job = FJobPrinter.get();
    const QString title = jobTitle(sheet);
    job->setDocName(title);
    job->setCopyCount(sheet.copies);
    PrintPreview engine;
    engine.plSetPrinter = &FPrinter;
    engine.Title = title;
    const QPoint offset = FDesign.offsetTenths();
    engine.PrintOffsetX = offset.x();
    engine.PrintOffsetY = offset.y();
    if (several)
        engine.Printable = FSheetPrintable;
    engine.ProcName = [&](PageCanvas &canvas) { drawSheet(sheet, canvas); };
    if (engine.printPage(*job))
        return Result::Printed;
    *reason = engine.errorString();
    if (engine.lastJob().outcome != PrintServerJob::Outcome::Unanswered)
        return Result::Failed;
    FUnansweredQueue = job->printerName().section(u'/', 0, 0).toUtf8();
    FUnansweredJob = engine.lastJob().jobId;
    return Result::Unanswered;
}

bool NameListJob::finish(QString *reason)
{
    if (!FPrinter.isBuiltInPdfPrinter() || FPdfSheets.isEmpty())
        return true;
    const QRectF printable = perSheet() > 1 ? FSheetPrintable : PageCanvas::printableArea(FPrinter.page());
    const QList<PrintRun::Sheet> sheets = std::exchange(FPdfSheets, {});
    return PdfPageWriter::writePages(
        FPdfPath, sheetSize(), printable, FDesign.offsetTenths(), int(sheets.size()),
        [&](int page, PageCanvas &canvas) { drawSheet(sheets.at(page), canvas); }, reason);
}
