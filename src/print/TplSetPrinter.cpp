#include "print/TplSetPrinter.h"

#include "print/CupsServerProbe.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// A server name libcups cannot reach: its requests fail at once.
constexpr char NoServer[] = "/dev/null/kazaru-print-server-not-answering";

// Qt asks CUPS for the default printer whenever a QPrinter is made, even a PDF one.
// libcups reads CUPS_SERVER at its first request in a thread and keeps it, so making the
// printer while the variable names nothing keeps this thread off the silent server from
// then on; the variable is put back for the programs Kazaru starts later.
std::unique_ptr<QPrinter> makePrinterAwayFromServer()
{
    const bool wasSet = qEnvironmentVariableIsSet("CUPS_SERVER");
    const QByteArray previous = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", NoServer);
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (wasSet)
        qputenv("CUPS_SERVER", previous);
    else
        qunsetenv("CUPS_SERVER");
    return printer;
}

} // namespace

TplSetPrinter::TplSetPrinter(QObject *parent)
    : QObject(parent)
{
}

TplSetPrinter::~TplSetPrinter() = default;

void TplSetPrinter::useSystemPrinter()
{
    FServerSilent = CupsServerProbe::probe(CupsServerProbe::currentServer(), FServerAnswerTimeoutMs)
                    == CupsServerProbe::State::Silent;
    QPrinterInfo info;
    if (!FServerSilent) {
        info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
            if (!printers.isEmpty())
                info = printers.first();
        }
    }
    FBuiltInPdf = info.isNull();
    if (FBuiltInPdf) {
        useBuiltInPdfPrinter();
    } else {
        FPrinter = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        // A new QPrinter starts on A4 whatever paper the printer is set to.
        const QPageSize paper = info.defaultPageSize();
        if (paper.isValid())
            FPrinter->setPageSize(paper);
    }
    GetPrinterInfo(false);
}

void TplSetPrinter::useBuiltInPdfPrinter()
{
    // Switching an existing printer to PDF asks no server; making one does.
    if (FPrinter)
        FPrinter->setOutputFormat(QPrinter::PdfFormat);
    else if (FServerSilent)
        FPrinter = makePrinterAwayFromServer();
    else
        FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    FPrinter->setOutputFormat(QPrinter::PdfFormat);
    FPrinter->setPageSize(QPageSize(QPageSize::A4));
    FPrinter->setPageOrientation(QPageLayout::Portrait);
}

void TplSetPrinter::setOrientation(QPageLayout::Orientation orientation)
{
    if (!FPrinter)
        useSystemPrinter();
    FPrinter->setPageOrientation(orientation);
    GetPrinterInfo(false);
}

QString TplSetPrinter::PrinterName() const
{
    return FPrinter ? FPrinter->printerName() : QString();
}

void TplSetPrinter::GetPrinterInfo(bool)
{
    FPage = {};
    if (!FPrinter)
        return;
    const int dpi = FPrinter->resolution();
    // The printable area is what the printer can reach, not Qt's default margins.
    QPageLayout layout = FPrinter->pageLayout();
    layout.setMinimumMargins(layout.minimumMargins());
    layout.setMargins(layout.minimumMargins());
    const QRect sheet = layout.fullRectPixels(dpi);
    const QRect printable = layout.paintRectPixels(dpi);
    FPage.dpiX = dpi;
    FPage.dpiY = dpi;
    FPage.paperWidth = sheet.width();
    FPage.paperHeight = sheet.height();
    FPage.pageWidth = printable.width();
    FPage.pageHeight = printable.height();
    FPage.leftOffset = printable.left();
    FPage.topOffset = printable.top();
}
