/*
 * Keeps printed designs as pairs of files in a folder and prunes the oldest. The file name carries
 * the time, so sorting by name is sorting by age, and no index is needed. keep() lists the folder,
 * writes the new pair, and only then deletes the surplus and any settings without a design.
 */
#include "core/docs/History.h"

#include "core/docs/DesignFile.h"
#include "core/print/PrinterSettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace History {

// Fixed width with the largest unit first, which lets list() order entries by name alone.
QString entryName(const QDateTime &when) { return when.toString(u"yyyyMMddHHmmss"_s); }

QStringList list(const QString &folder)
{
    QString dir = folder;
    if (!dir.endsWith(u'/') && !dir.endsWith(u'\\'))
        dir += u'/';
    const QStringList names = QDir(dir).entryList({u"*.kzru"_s}, QDir::Files | QDir::Hidden | QDir::System,
                                                  QDir::NoSort);
    QStringList paths;
    for (const QString &name : names)
        paths.append(dir + name);
    // Letter case is ignored, and the ascending order is then reversed to put the newest first.
    std::sort(paths.begin(), paths.end(), [](const QString &a, const QString &b) {
        return QString::localeAwareCompare(a.toLower(), b.toLower()) < 0;
    });
    std::reverse(paths.begin(), paths.end());
    return paths;
}

QStringList surplus(const QStringList &before, int count)
{
    // With a count of 3 and five entries, 2 are kept and those at 4, 3 and 2 are deleted, oldest
    // first. A count of 1 or less deletes them all.
    const qsizetype keep = qMax(count, 1) - 1;  // the new entry takes the last place
    QStringList doomed;
    for (qsizetype i = before.size() - 1; i >= keep; --i)
        doomed.append(before.at(i));
    return doomed;
}

std::optional<QString> keep(const QString &folder, int count, const Design &design,
                            const PrinterSettingsData &printerSettings, QString *error)
{
    const QStringList before = list(folder);
    // Several prints within one second (a name list) each keep their own entry: the later
    // ones get three more digits, which sort them after the first and before the next second.
    const QString stem = folder + u'/' + entryName(QDateTime::currentDateTime());
    QString path = stem + u".kzru"_s;
    // The second print of a second ends in 001, the third in 002. If even 999 is taken, that entry
    // is overwritten.
    for (int n = 1; QFileInfo::exists(path) && n < 1000; ++n)
        path = stem + QString::number(n).rightJustified(3, u'0') + u".kzru"_s;
    const QString settingsPath = DesignFile::printerSettingsPath(path);
    QString reason;
    // Settings go first: a job stopped here leaves only a file that list() does not show and a
    // later clean-up removes.
    if (!PrinterSettingsFile::write(settingsPath, printerSettings, &reason)) {
        *error = u"%1\r\n%2"_s.arg(reason, QDir::toNativeSeparators(settingsPath));
        return std::nullopt;
    }
    if (!DesignFile::writeLines(path, DesignFile::designLines(design), error))
        return std::nullopt;
    QStringList doomed = surplus(before, count);
    // An overwritten entry is in `before` too, and must not be deleted as surplus.
    doomed.removeAll(path);
    remove(doomed);
    removeOrphanedSettings(folder);
    return path;
}

void removeOrphanedSettings(const QString &folder)
{
    // Another job may be between its two writes just now: only what has lain a while goes.
    const QDateTime settled = QDateTime::currentDateTime().addSecs(-OrphanAgeSeconds);
    const QDir dir(folder);
    for (const QFileInfo &settings : dir.entryInfoList({u"*.kzrp"_s}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (!QFileInfo::exists(dir.filePath(settings.completeBaseName() + u".kzru"_s))
            && settings.lastModified() < settled)
            QFile::remove(settings.filePath());
    }
}

void remove(const QStringList &entries)
{
    for (const QString &path : entries) {
        // The design goes first, so an interruption leaves settings that removeOrphanedSettings
        // can still find.
        QFile::remove(path);
        QFile::remove(DesignFile::printerSettingsPath(path));
    }
}

std::optional<Summary> readSummary(const QString &path, QString *error)
{
    const std::optional<QStringList> lines = DesignFile::readLines(path, error, true);
    if (!lines)
        return std::nullopt;
    Summary summary;
    for (const QString &line : *lines) {
        const QStringView tag = QStringView(line).left(DesignFile::TagLength);
        if (tag == u"TXTOMT") {
            summary.inscription = line.mid(DesignFile::TagLength);
        } else if (tag == u"NAMEMJ") {
            const QString name = line.mid(DesignFile::TagLength);
            // Name lines are joined in file order, whereas a repeated inscription line replaces
            // the one before.
            summary.names = summary.names.isEmpty() ? name : summary.names + u' ' + name;
        }
    }
    return summary;
}

QString dateColumn(const QString &path)
{
    // Cut by position: 20241203150742001 gives 2024/12/03 15:07. A shorter name leaves parts
    // empty, since mid() past the end returns nothing.
    const QString name = QFileInfo(path).completeBaseName();
    return name.mid(0, 4) + u'/' + name.mid(4, 2) + u'/' + name.mid(6, 2) + u' ' + name.mid(8, 2) + u':'
           + name.mid(10, 2);
}

} // namespace History
