#include "print/NameListJob.h"

#include "docs/DesignPage.h"
#include "docs/History.h"
#include "print/PageCanvas.h"
#include "print/PdfPageWriter.h"
#include "print/TplPrev.h"
#include "print/TplSetPrinter.h"

#include <QPainter>
#include <QPrinter>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

QPoint offsetOf(const Design &design)
{
    return QPoint(int(std::lround(design.offsetX * 10)), int(std::lround(design.offsetY * 10)));
}

} // namespace

NameListJob::NameListJob(const Design &design, TplSetPrinter &printer, int ppi)
    : FDesign(design)
    , FPrinter(printer)
    , FPpi(ppi)
{
    refreshSheet();
}

void NameListJob::setHistory(const QString &folder, int size)
{
    FHistoryFolder = folder;
    FHistorySize = size;
}

void NameListJob::refreshSheet()
{
    FLayout = FPrinter.sheetLayout(&FSheetPrintable);
}

int NameListJob::perSheet() const { return qMax(1, FLayout.perSheet()); }

QSizeF NameListJob::sheetSize() const
{
    if (perSheet() > 1)
        return FLayout.sheet();
    return FPrinter.printer() ? PageCanvas::sheetSize(FPrinter.printer()->pageLayout()) : QSizeF();
}

PrintedPage NameListJob::pageOf(int row) const
{
    const Design filled = row >= 0 && row < FEntries.size() ? NameList::applied(FDesign, FEntries.at(row)) : FDesign;
    return DesignPage::compose(filled, FPrinter.page(), FPpi);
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

bool NameListJob::printSheet(const PrintRun::Sheet &sheet, QString *reason)
{
    // A row whose text cannot be made to fit is not printed with ink off the paper.
    for (const int row : sheet.rows) {
        const QString unfit = DesignPage::unfitText(pageOf(row));
        if (!unfit.isEmpty()) {
            *reason = DesignPage::unfitMessage(unfit);
            return false;
        }
    }
    if (!keepRows(sheet, reason))
        return false;
    if (FPrinter.isBuiltInPdfPrinter()) {
        for (int copy = 0; copy < sheet.copies; ++copy)
            FPdfSheets.append(sheet);
        return true;
    }
    const bool several = perSheet() > 1;
    const std::unique_ptr<QPrinter> job = several ? FPrinter.sheetPrinter() : FPrinter.jobPrinter();
    job->setDocName(u"Kazaru"_s);
    job->setCopyCount(sheet.copies);
    TplPrev engine;
    engine.plSetPrinter = &FPrinter;
    engine.Title = u"Kazaru"_s;
    const QPoint offset = offsetOf(FDesign);
    engine.PrintOffsetX = offset.x();
    engine.PrintOffsetY = offset.y();
    if (several)
        engine.Printable = FSheetPrintable;
    engine.ProcName = [&](PageCanvas &canvas) { drawSheet(sheet, canvas); };
    if (!engine.printPage(*job)) {
        *reason = engine.errorString();
        return false;
    }
    return true;
}

bool NameListJob::finish(QString *reason)
{
    if (!FPrinter.isBuiltInPdfPrinter() || FPdfSheets.isEmpty())
        return true;
    const QRectF printable = perSheet() > 1 ? FSheetPrintable : PageCanvas::printableArea(FPrinter.page());
    const QList<PrintRun::Sheet> sheets = std::exchange(FPdfSheets, {});
    return PdfPageWriter::writePages(
        FPdfPath, sheetSize(), printable, offsetOf(FDesign), int(sheets.size()),
        [&](int page, PageCanvas &canvas) { drawSheet(sheets.at(page), canvas); }, reason);
}
