#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The printer's own settings, kept as one block of bytes in a printer-settings file: the
// paper (by the name and key the printer lists it under, and its size for a paper the
// printer no longer lists), the orientation, the paper source and the resolution. The block
// names its printer: it only means something to that printer.
struct DeviceSettings {
    static constexpr int Version = 1;

    QString printerName;
    QString paperName;      // as the printer lists it, or a user paper's name
    QString paperKey;       // the printer's key for the paper (QPageSize::key)
    int pageSizeId = 0;     // QPageSize::PageSizeId
    int widthMicrons = 0;   // the sheet, portrait, in µm
    int heightMicrons = 0;
    int orientation = 0;    // 0 portrait, 1 landscape
    int paperSource = 0;    // QPrinter::PaperSource
    int resolution = 0;     // dots per inch; 0 when not known

    // The block's bytes are part of the printer-settings file's format (PrinterSettingsFile).
    QByteArray toBytes() const;
    // Nothing when the block is not one of ours or holds values no printer could have.
    static std::optional<DeviceSettings> fromBytes(const QByteArray &bytes);
    // The block as written, whatever its values; nothing when it is not one of ours.
    static std::optional<DeviceSettings> readBytes(const QByteArray &bytes);

    friend bool operator==(const DeviceSettings &, const DeviceSettings &) = default;
};

// Several noshi printed on one larger sheet and cut apart: the sheet and the gap between
// them. Off (one noshi per sheet, the design's own paper) while no sheet is set.
struct SheetChoice {
    static constexpr int DefaultGapTenths = 50;

    QString paperName;      // the sheet as printers list it ("A4")
    int widthMicrons = 0;   // portrait
    int heightMicrons = 0;
    int gapTenths = DefaultGapTenths;

    bool isOn() const { return widthMicrons > 0 && heightMicrons > 0; }
    friend bool operator==(const SheetChoice &, const SheetChoice &) = default;
};

// What a printer-settings file (the current one, "Kazaru.plv", and the one beside each
// design) holds: the printer's name, its device settings, and the values that still apply
// when the file is read on a machine without that printer.
struct PrinterSettingsData {
    static constexpr int UserPaperNumber = 256;  // Windows' paper number of a user-defined size

    QString printerName;
    QByteArray deviceSettings;  // DeviceSettings::toBytes()
    int orientation = 0;        // 0 portrait, 1 landscape
    QString paperName;
    int paperNumber = 0;        // Windows' paper number; 256 for a user-defined size
    int paperSource = 0;
    int driverVersion = DeviceSettings::Version;
    SheetChoice sheet;          // kept only while on: files without it read as before

    friend bool operator==(const PrinterSettingsData &, const PrinterSettingsData &) = default;
};
