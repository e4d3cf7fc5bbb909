#pragma once

#include "core/base/PrinterSettings.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace PrinterSettingsFile {

// Larger files are refused unread: a real one is well under a kilobyte.
constexpr qint64 MaxFileSize = 1 << 20;

QByteArray serialize(const PrinterSettingsData &data);
// Nothing when the bytes are not a complete, well-formed file of ours.
std::optional<PrinterSettingsData> parse(const QByteArray &bytes);

// Nothing when the file is missing, unreadable, too large or malformed.
std::optional<PrinterSettingsData> read(const QString &path);
// False when the settings hold a sheet no printer takes (PaperLimits): a card for it could
// not be held.
bool holdsAcceptableSheet(const PrinterSettingsData &data);

// Replaces the file as a whole or leaves it as it was; `error` says why it failed.
bool write(const QString &path, const PrinterSettingsData &data, QString *error = nullptr);

} // namespace PrinterSettingsFile
