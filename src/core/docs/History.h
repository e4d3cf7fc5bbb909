#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

struct Design;
struct PrinterSettingsData;

// The history folder: every printed design, kept as a pair named by the moment it was
// saved ("yyyymmddhhnnss.kzru" with its ".kzrp"); only the newest few remain.
namespace History {

// "20241203150742" for 3 December 2024, 15:07:42.
QString entryName(const QDateTime &when);

// Full paths of the "*.kzru" files in the folder (not folders), newest name first.
QStringList list(const QString &folder);

// The entries to delete, oldest first, so that with one more entry `count` remain.
// `before` is newest first; a count below 1 is taken as 1.
QStringList surplus(const QStringList &before, int count);
// Deletes each entry's design file and then its printer-settings file; failures are ignored.
void remove(const QStringList &entries);
// Printer settings left without their design (a job stopped between its two writes) are
// removed once they have lain a minute; keep() does it after pruning.
inline constexpr int OrphanAgeSeconds = 60;
void removeOrphanedSettings(const QString &folder);

// Keeps a printed design as the folder's newest entry (its printer settings first), then
// deletes the oldest entries beyond `count`. An entry of the same second is replaced and
// stays. On failure, `error` names the reason and the file, and nothing is deleted.
// Returns the new entry's path, or nothing.
std::optional<QString> keep(const QString &folder, int count, const Design &design,
                            const PrinterSettingsData &printerSettings, QString *error);

struct Summary {
    QString inscription;
    QString names;  // the name lines joined by single blanks
};
// The inscription and names of a design file; nothing (with the reason) when unreadable.
std::optional<Summary> readSummary(const QString &path, QString *error);

// "yyyy/mm/dd hh:nn" cut from the entry's file name, whatever form that name has.
QString dateColumn(const QString &path);

} // namespace History
