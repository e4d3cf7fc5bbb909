#include "print/TplSetPrinter.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

TplSetPrinter::TplSetPrinter(QObject *parent)
    : QObject(parent)
{
}

TplSetPrinter::~TplSetPrinter() = default;

void TplSetPrinter::useSystemPrinter()
{
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
        if (!printers.isEmpty())
            info = printers.first();
    }
    FBuiltInPdf = info.isNull();
    if (FBuiltInPdf) {
        FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        FPrinter->setOutputFormat(QPrinter::PdfFormat);
        FPrinter->setPageSize(QPageSize(QPageSize::A4));
    } else {
        FPrinter = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    GetPrinterInfo(false);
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
