#pragma once

#include "print/PrinterSettingsFile.h"
#include "print/TplSetPrinter.h"

#include <QPageSize>
#include <QTest>

// Printer settings of the built-in PDF printer on a sheet of any size, as a hand-made or
// damaged file may hold it.
inline void writeSheetSettings(const QString &path, int widthMicrons, int heightMicrons)
{
    DeviceSettings device;
    device.printerName = TplSetPrinter::builtInPdfPrinterName();
    device.paperName = QStringLiteral("用紙");
    device.pageSizeId = QPageSize::Custom;
    device.widthMicrons = widthMicrons;
    device.heightMicrons = heightMicrons;
    PrinterSettingsData data;
    data.printerName = device.printerName;
    data.deviceSettings = device.toBytes();
    data.paperName = device.paperName;
    data.paperNumber = TplSetPrinter::UserPaperNumber;
    QVERIFY(PrinterSettingsFile::write(path, data));
}
