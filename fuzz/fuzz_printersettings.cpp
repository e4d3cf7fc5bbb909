// Printer-settings files (Kazaru.plv and each design's .kzrp) and the device block inside
// them: whatever parses writes back to the same bytes' meaning.
#include "FuzzQt.h"

#include "core/print/PrinterSettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (qint64(size) > PrinterSettingsFile::MaxFileSize)
        return 0;
    const QByteArray bytes = FuzzQt::bytesOf(data, size);
    if (const auto settings = PrinterSettingsFile::parse(bytes)) {
        const auto again = PrinterSettingsFile::parse(PrinterSettingsFile::serialize(*settings));
        if (!again || !(*again == *settings))
            FuzzQt::broken();
    }
    if (const auto device = DeviceSettings::fromBytes(bytes)) {
        const auto again = DeviceSettings::fromBytes(device->toBytes());
        if (!again || !(*again == *device))
            FuzzQt::broken();
    }
    return 0;
}
