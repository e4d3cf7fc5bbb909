#include "core/print/PrinterSettingsFile.h"

#include "core/base/PaperLimits.h"

#include "core/platform/AtomicFile.h"
#include "core/platform/RegularFile.h"

#include <QPageSize>
#include <QStringList>
#include <QStringDecoder>
#include <QtEndian>

using namespace Qt::StringLiterals;

// Layout, all integers little-endian:
//   file:  "KZRPRSET", u16 format version, str printer name, bytes device settings,
//          u32 count, count × str (printer name, orientation, paper name, paper number,
//          paper source, driver version, as decimal text; then, only while several noshi
//          go on one sheet, the sheet's paper name, width µm, height µm and the gap in
//          tenths; later entries are for newer versions and are skipped)
//   block: u16 block version, str printer name, str paper name, str paper key,
//          i32 × 6 (page size id, width µm, height µm, orientation, paper source, dpi)
//   str:   u32 byte count, UTF-8;  bytes: u32 byte count, bytes
// Every count is checked against what is left before anything is allocated.
namespace {

constexpr char Magic[] = "KZRPRSET";
constexpr qsizetype MagicSize = sizeof(Magic) - 1;
constexpr quint16 FormatVersion = 1;
constexpr quint32 MaxStringBytes = 4096;
constexpr quint32 MaxBlockBytes = 64 * 1024;
constexpr quint32 ListEntries = 6;
constexpr quint32 SheetEntries = 4;
constexpr int MaxGapTenths = 1000;
constexpr quint32 MaxListEntries = 64;
constexpr int MaxMicrons = 10'000'000;  // a ten-metre sheet: beyond any printer
constexpr int MinResolution = 72;
constexpr int MaxResolution = 9600;

class Writer
{
public:
    void u16(quint16 value) { put(qToLittleEndian(value)); }
    void u32(quint32 value) { put(qToLittleEndian(value)); }
    void i32(qint32 value) { put(qToLittleEndian(value)); }
    void bytes(const QByteArray &value)
    {
        u32(quint32(value.size()));
        m_out += value;
    }
    void str(const QString &value) { bytes(value.toUtf8()); }
    void raw(const char *data, qsizetype size) { m_out.append(data, size); }
    QByteArray result() const { return m_out; }

private:
    template <typename T>
    void put(T value) { m_out.append(reinterpret_cast<const char *>(&value), sizeof value); }
    QByteArray m_out;
};

// Reads fields in turn; after the first bad one every read fails and ok() stays false.
class Reader
{
public:
    explicit Reader(const QByteArray &in) : m_in(in) {}

    bool ok() const { return m_ok; }
    bool atEnd() const { return m_pos == m_in.size(); }
    quint16 u16() { return get<quint16>(); }
    quint32 u32() { return get<quint32>(); }
    qint32 i32() { return get<qint32>(); }
    QByteArray raw(qsizetype size)
    {
        if (!m_ok || size > m_in.size() - m_pos)
            return fail<QByteArray>();
        const QByteArray out = m_in.mid(m_pos, size);
        m_pos += size;
        return out;
    }
    QByteArray bytes(quint32 limit)
    {
        const quint32 size = u32();
        return size > limit ? fail<QByteArray>() : raw(size);
    }
    QString str()
    {
        const QByteArray utf8 = bytes(MaxStringBytes);
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decoder(utf8);
        return decoder.hasError() ? fail<QString>() : text;
    }
    template <typename T>
    T fail()
    {
        m_ok = false;
        return T();
    }

private:
    template <typename T>
    T get()
    {
        const QByteArray data = raw(sizeof(T));
        return m_ok ? qFromLittleEndian<T>(data.constData()) : T();
    }
    const QByteArray &m_in;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

std::optional<int> number(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

QByteArray DeviceSettings::toBytes() const
{
    Writer out;
    out.u16(Version);
    out.str(printerName);
    out.str(paperName);
    out.str(paperKey);
    for (const int value : {pageSizeId, widthMicrons, heightMicrons, orientation, paperSource, resolution})
        out.i32(value);
    return out.result();
}

std::optional<DeviceSettings> DeviceSettings::fromBytes(const QByteArray &bytes)
{
    const std::optional<DeviceSettings> read = readBytes(bytes);
    if (!read)
        return std::nullopt;
    const DeviceSettings &d = *read;
    const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    if (!within(d.pageSizeId, 0, QPageSize::LastPageSize) || !within(d.widthMicrons, 1, MaxMicrons)
        || !within(d.heightMicrons, 1, MaxMicrons) || !within(d.orientation, 0, 1)
        || !within(d.paperSource, 0, 0xFFFF) || !(d.resolution == 0 || within(d.resolution, MinResolution, MaxResolution)))
        return std::nullopt;
    return d;
}

std::optional<DeviceSettings> DeviceSettings::readBytes(const QByteArray &bytes)
{
    Reader in(bytes);
    if (in.u16() != Version)
        return std::nullopt;
    DeviceSettings d;
    d.printerName = in.str();
    d.paperName = in.str();
    d.paperKey = in.str();
    d.pageSizeId = in.i32();
    d.widthMicrons = in.i32();
    d.heightMicrons = in.i32();
    d.orientation = in.i32();
    d.paperSource = in.i32();
    d.resolution = in.i32();
    if (!in.ok() || !in.atEnd())
        return std::nullopt;
    return d;
}

namespace PrinterSettingsFile {

QByteArray serialize(const PrinterSettingsData &data)
{
    Writer out;
    out.raw(Magic, MagicSize);
    out.u16(FormatVersion);
    out.str(data.printerName);
    out.bytes(data.deviceSettings);
    QStringList list = {data.printerName,
                        QString::number(data.orientation),
                        data.paperName,
                        QString::number(data.paperNumber),
                        QString::number(data.paperSource),
                        QString::number(data.driverVersion)};
    if (data.sheet.isOn())
        list << data.sheet.paperName << QString::number(data.sheet.widthMicrons)
             << QString::number(data.sheet.heightMicrons) << QString::number(data.sheet.gapTenths);
    out.u32(quint32(list.size()));
    for (const QString &entry : list)
        out.str(entry);
    return out.result();
}

std::optional<PrinterSettingsData> parse(const QByteArray &bytes)
{
    Reader in(bytes);
    if (in.raw(MagicSize) != QByteArray(Magic, MagicSize) || in.u16() != FormatVersion)
        return std::nullopt;
    PrinterSettingsData data;
    data.printerName = in.str();
    data.deviceSettings = in.bytes(MaxBlockBytes);
    const quint32 count = in.u32();
    if (!in.ok() || count < ListEntries || count > MaxListEntries)
        return std::nullopt;
    QStringList list;
    for (quint32 i = 0; i < count && in.ok(); ++i)
        list.append(in.str());
    if (!in.ok() || !in.atEnd())
        return std::nullopt;
    // The list's printer name repeats the one in front; the one in front counts.
    const std::optional<int> orientation = number(list[1]);
    const std::optional<int> paperNumber = number(list[3]);
    const std::optional<int> paperSource = number(list[4]);
    const std::optional<int> driverVersion = number(list[5]);
    if (!orientation || (*orientation != 0 && *orientation != 1) || !paperNumber || !paperSource
        || !driverVersion)
        return std::nullopt;
    data.orientation = *orientation;
    data.paperName = list[2];
    data.paperNumber = *paperNumber;
    data.paperSource = *paperSource;
    data.driverVersion = *driverVersion;
    if (count >= ListEntries + SheetEntries) {
        // A sheet that makes no sense is dropped: the design still prints one per sheet.
        const std::optional<int> width = number(list[7]);
        const std::optional<int> height = number(list[8]);
        const std::optional<int> gap = number(list[9]);
        if (width && height && gap && PaperLimits::acceptableMicrons(*width, *height) && *gap >= 0
            && *gap <= MaxGapTenths)
            data.sheet = SheetChoice{list[6], *width, *height, *gap};
    }
    return data;
}

std::optional<PrinterSettingsData> read(const QString &path)
{
    const RegularFile::Result file = RegularFile::read(path, MaxFileSize);
    if (!file.ok())
        return std::nullopt;
    return parse(file.bytes);
}

bool write(const QString &path, const PrinterSettingsData &data, QString *error)
{
    return AtomicFile::write(path, serialize(data), error);
}

bool holdsAcceptableSheet(const PrinterSettingsData &data)
{
    // A block of ours names the sheet, whatever else it holds: one of 0 × 0 or a negative
    // size is refused as one of 10 m is. Another program's block names no sheet of ours.
    const std::optional<DeviceSettings> device = DeviceSettings::readBytes(data.deviceSettings);
    return !device || PaperLimits::acceptableMicrons(device->widthMicrons, device->heightMicrons);
}

} // namespace PrinterSettingsFile
