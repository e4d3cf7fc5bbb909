#include "core/settings/PrinterOffsets.h"

#include "core/platform/AtomicFile.h"
#include "core/platform/RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The names are kept as values, never as keys or paths, so any text goes through as it is.
const QString kEntries = u"offsets"_s;
const QString kPrinter = u"printer"_s;
const QString kPaper = u"paper"_s;
const QString kHorizontal = u"h"_s;
const QString kVertical = u"v"_s;

// A whole number of tenths within the limit; anything else was not written by us.
std::optional<int> tenths(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (number != std::trunc(number) || std::abs(number) > PrinterOffsets::LimitTenths)
        return std::nullopt;
    return int(number);
}

} // namespace

PrinterOffsets::PrinterOffsets(QString path)
    : m_path(std::move(path))
{
}

QString PrinterOffsets::pathIn(const QString &dataFolder) { return QDir(dataFolder).filePath(fileName()); }

PrinterOffsets::Offsets PrinterOffsets::clamped(Offsets offsets)
{
    return {std::clamp(offsets.horizontalTenths, -LimitTenths, LimitTenths),
            std::clamp(offsets.verticalTenths, -LimitTenths, LimitTenths)};
}

PrinterOffsets PrinterOffsets::load(const QString &path)
{
    PrinterOffsets store(path);
    if (path.isEmpty())
        return store;
    const RegularFile::Result file = RegularFile::read(path, MaxFileSize);
    if (!file.ok())
        return store;
    const QJsonDocument document = QJsonDocument::fromJson(file.bytes);
    for (const QJsonValue &value : document.object().value(kEntries).toArray()) {
        const QJsonObject entry = value.toObject();
        const QJsonValue printer = entry.value(kPrinter);
        const QJsonValue paper = entry.value(kPaper);
        const std::optional<int> horizontal = tenths(entry.value(kHorizontal));
        const std::optional<int> vertical = tenths(entry.value(kVertical));
        // An entry spoiled by hand is skipped, not the whole file; the first of a pair wins.
        if (!printer.isString() || !paper.isString() || !horizontal || !vertical)
            continue;
        const Key key{printer.toString(), paper.toString()};
        if (!store.m_entries.contains(key))
            store.m_entries.insert(key, Offsets{*horizontal, *vertical});
    }
    return store;
}

std::optional<PrinterOffsets::Offsets> PrinterOffsets::of(const QString &printerName, const QString &paperName) const
{
    const auto found = m_entries.constFind(Key{printerName, paperName});
    if (found == m_entries.cend())
        return std::nullopt;
    return *found;
}

void PrinterOffsets::set(const QString &printerName, const QString &paperName, Offsets offsets)
{
    m_entries.insert(Key{printerName, paperName}, clamped(offsets));
}

bool PrinterOffsets::remove(const QString &printerName, const QString &paperName)
{
    return m_entries.remove(Key{printerName, paperName}) > 0;
}

bool PrinterOffsets::save(QString *error) const
{
    if (m_path.isEmpty()) {
        if (error)
            *error = u"保存先がありません。"_s;
        return false;
    }
    QJsonArray entries;
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        entries.append(QJsonObject{{kPrinter, it.key().first}, {kPaper, it.key().second},
                                   {kHorizontal, it->horizontalTenths}, {kVertical, it->verticalTenths}});
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    return AtomicFile::write(m_path, QJsonDocument(QJsonObject{{kEntries, entries}}).toJson(), error);
}
