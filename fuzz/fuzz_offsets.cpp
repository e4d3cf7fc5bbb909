// The printers' offsets file, PrinterOffsets.json, as a hand may have spoiled it: what loads
// is within the limits, and saved it reads again as the same store (a second save writes
// the bytes of the first).
#include "FuzzQt.h"

#include "core/settings/PrinterOffsets.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdlib>

KAZARU_FUZZ_WITH_QT

namespace {

QByteArray bytesAt(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (qint64(size) > PrinterOffsets::MaxFileSize)
        return 0;
    const QString path = FuzzQt::folder() + PrinterOffsets::fileName();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(FuzzQt::bytesOf(data, size));
    }
    // Saved in place of the file it was read from, as a calibration does.
    const PrinterOffsets read = PrinterOffsets::load(path);
    if (!read.save())
        return 0;
    const QByteArray once = bytesAt(path);
    const PrinterOffsets again = PrinterOffsets::load(path);
    if (again.size() != read.size() || !again.save() || bytesAt(path) != once)
        FuzzQt::broken();

    const QJsonArray entries = QJsonDocument::fromJson(once).object().value(QStringLiteral("offsets")).toArray();
    if (entries.size() != again.size())
        FuzzQt::broken();
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        const std::optional<PrinterOffsets::Offsets> offsets =
            again.of(entry.value(QStringLiteral("printer")).toString(), entry.value(QStringLiteral("paper")).toString());
        if (!offsets || std::abs(offsets->horizontalTenths) > PrinterOffsets::LimitTenths
            || std::abs(offsets->verticalTenths) > PrinterOffsets::LimitTenths
            || entry.value(QStringLiteral("h")).toInt(1000) != offsets->horizontalTenths
            || entry.value(QStringLiteral("v")).toInt(1000) != offsets->verticalTenths)
            FuzzQt::broken();
    }
    return 0;
}
