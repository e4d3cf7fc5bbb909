#pragma once

#include "core/print/PrinterSettingsFile.h"
#include "ui/print/CurrentPrinter.h"

#include <QPageSize>
#include <QTest>

// Printer settings on a sheet of any size, as a hand-made or damaged file may hold it: of
// the built-in PDF printer, or of a printer of the print server.
inline PrinterSettingsData sheetSettings(int widthMicrons, int heightMicrons,
                                         const QString &printer = CurrentPrinter::builtInPdfPrinterName())
{
    DeviceSettings device;
    device.printerName = printer;
    device.paperName = QStringLiteral("用紙");
    device.pageSizeId = QPageSize::Custom;
    device.widthMicrons = widthMicrons;
    device.heightMicrons = heightMicrons;
    PrinterSettingsData data;
    data.printerName = device.printerName;
    data.deviceSettings = device.toBytes();
    data.paperName = device.paperName;
    data.paperNumber = CurrentPrinter::UserPaperNumber;
    return data;
}

inline void writeSheetSettings(const QString &path, int widthMicrons, int heightMicrons)
{
    QVERIFY(PrinterSettingsFile::write(path, sheetSettings(widthMicrons, heightMicrons)));
}
