/*
 * Ties the design file type to the running program in the user's desktop files, and tells whether
 * an application is tied to it already. Asking only reads: each candidate list goes through
 * readValue() until one names an application. Registering runs in a fixed order: make the folders,
 * read the user's list, write the MIME package, the desktop entry and the list, then refresh the
 * caches. The list is edited as plain lines, so entries of other types come through untouched. No
 * state is kept between calls; failures travel back as text for the user.
 */
#include "ui/platform/linux/FileAssociation.h"

#include "core/platform/RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <functional>

using namespace Qt::StringLiterals;

namespace FileAssociation {

namespace {

// The group names keep their brackets because readValue() and setValue() compare them with the
// whole trimmed header line.
const QString DefaultGroup = u"[Default Applications]"_s;
// The desktop's lists of applications are small; a FIFO or a device in their place is passed over.
constexpr qint64 MaxListBytes = 4 * 1024 * 1024;
const QString AddedGroup = u"[Added Associations]"_s;
const QString CacheGroup = u"[MIME Cache]"_s;

// The value of `key` in `group` of a desktop-style file; empty when the file, the group
// or the key is missing.
QString readValue(const QString &path, const QString &group, const QString &key)
{
    // A file that cannot be read counts the same as one without the key, so the caller simply goes
    // on to its next candidate.
    const RegularFile::Result file = RegularFile::read(path, MaxListBytes);
    if (!file.ok())
        return QString();
    bool inGroup = false;
    const QStringList lines = QString::fromUtf8(file.bytes).split(u'\n');
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[')) {
            // Every header line switches this on or off, so the same key under another group is
            // not taken.
            inGroup = line == group;
        } else if (inGroup) {
            const qsizetype eq = line.indexOf(u'=');
            // A position of 0 would be a line with an empty key, and -1 one without "=". The first
            // match in the group wins.
            if (eq > 0 && line.left(eq).trimmed() == key)
                return line.mid(eq + 1).trimmed();
        }
    }
    return QString();
}

// A value such as ";" or " ; " names nothing and gives false, so an emptied entry does not end the
// search in IsAssociated().
bool namesAnApplication(const QString &value)
{
    const QStringList ids = value.split(u';', Qt::SkipEmptyParts);
    for (const QString &id : ids) {
        if (!id.trimmed().isEmpty())
            return true;
    }
    return false;
}

// mimeapps.list names, most specific first: one per desktop in XDG_CURRENT_DESKTOP,
// then the common one.
QStringList mimeappsNames()
{
    QStringList names;
    // "KDE:GNOME" gives kde-mimeapps.list, gnome-mimeapps.list and mimeapps.list, in that order;
    // when the variable is unset only the last remains.
    const QStringList desktops =
        QString::fromLocal8Bit(qgetenv("XDG_CURRENT_DESKTOP")).split(u':', Qt::SkipEmptyParts);
    for (const QString &desktop : desktops)
        names.append(desktop.toLower() + u"-mimeapps.list"_s);
    names.append(u"mimeapps.list"_s);
    return names;
}

// The user's folder of a kind, made if missing; empty when the system has none.
QString userFolder(QStandardPaths::StandardLocation kind, const QString &sub, QString *error)
{
    // `error` must not be null here: it is written on both failure paths. RegisterAssociation()
    // passes its own string for that reason.
    const QString base = QStandardPaths::writableLocation(kind);
    if (base.isEmpty()) {
        *error = u"ホームフォルダが見つかりません。"_s;
        return QString();
    }
    const QString folder = base + u'/' + sub;
    // mkpath() reports only true or false, so the reason is taken from errno. Clearing it first
    // keeps an older, unrelated error out of the message; if it is still 0 afterwards, the reason
    // is left blank.
    errno = 0;
    if (!QDir().mkpath(folder)) {
        const int code = errno;
        *error = u"フォルダを作成できません。\r\n%1\r\n%2"_s.arg(QDir::toNativeSeparators(folder),
                                                          code ? qt_error_string(code) : QString());
        return QString();
    }
    return folder;
}

bool writeAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a failure on the
    // way leaves the existing file as it was.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    *error = u"%1\r\n%2"_s.arg(QDir::toNativeSeparators(path), file.errorString());
    return false;
}

QString packaged(const QString &name)
{
    // Read from the resources built into the program; the result is empty when there is no such
    // resource.
    QFile file(u":/packaging/"_s + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Cache refreshes help file managers notice the change at once; they are optional.
void runTool(const QString &name, const QString &folder)
{
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty())
        return;
    // The tool's normal output is dropped, while its errors go to this program's own error stream.
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, {folder});
    // The calling thread blocks here for up to 5 seconds for the start and 10 for the run. A tool
    // that is still running is then killed and given a second to end before the QProcess is
    // destroyed. Exit codes are not looked at.
    if (process.waitForStarted(5000) && !process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(1000);
    }
}

// Sets `key` in `group` through `change` (given the old value, empty when none); the
// group is added at the end when missing, the key at the end of its group.
void setValue(QStringList &lines, const QString &group, const QString &key,
              const std::function<QString(const QString &)> &change)
{
    // `groupAt` stays -1 until the group is found; `insertAt` follows the place just after its
    // last non-empty line. For "[A]", "x=1", "", "[B]" a new key of [A] goes in at index 2, which
    // keeps the blank line in front of [B].
    qsizetype groupAt = -1;
    qsizetype insertAt = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.startsWith(u'[')) {
            if (groupAt >= 0)
                break;
            // Both start right below the header, so a group with no entries gets its key there.
            if (line == group)
                groupAt = insertAt = i + 1;
            continue;
        }
        if (groupAt < 0)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && line.left(eq).trimmed() == key) {
            // The whole line is rewritten, which also drops spaces around "=". Later lines with
            // the same key in the group are not touched.
            lines[i] = key + u'=' + change(line.mid(eq + 1).trimmed());
            return;
        }
        if (!line.isEmpty())
            insertAt = i + 1;
    }
    if (groupAt < 0) {
        // Keeps a blank line between the existing text and the new group, unless the list is empty
        // or already ends with one.
        if (!lines.isEmpty() && !lines.constLast().trimmed().isEmpty())
            lines.append(QString());
        lines.append(group);
        insertAt = lines.size();
    }
    lines.insert(insertAt, key + u'=' + change(QString()));
}

} // namespace

bool IsAssociated()
{
    const QString type = QString::fromUtf16(MimeType);
    const QStringList names = mimeappsNames();
    // The configuration folders come before the data folders, and the first list that names an
    // application ends the search.
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)) {
        for (const QString &name : names) {
            if (namesAnApplication(readValue(folder + u'/' + name, DefaultGroup, type)))
                return true;
        }
    }
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString folder = data + u"/applications/"_s;
        for (const QString &name : names + QStringList{u"defaults.list"_s}) {
            if (namesAnApplication(readValue(folder + name, DefaultGroup, type)))
                return true;
        }
        // With no explicit default, the first application listed for the type opens it.
        if (namesAnApplication(readValue(folder + u"mimeinfo.cache"_s, CacheGroup, type)))
            return true;
    }
    return false;
}

bool RegisterAssociation(QString *error)
{
    QString reason;
    // The helpers write into `reason`, so the caller's `error` may be null; it is filled only when
    // registration fails.
    auto fail = [&] {
        if (error)
            *error = reason;
        return false;
    };
    const QString desktopId = QString::fromUtf16(DesktopId);

    // Every folder made and the user's list read before anything is written, so a refusal
    // leaves no half registration behind.
    const QString packages = userFolder(QStandardPaths::GenericDataLocation, u"mime/packages"_s, &reason);
    // Each folder is tried only if the one before it succeeded. An empty `config` therefore stands
    // for a failure of any of the three, and `reason` still holds the message of the first.
    const QString applications = packages.isEmpty()
        ? QString() : userFolder(QStandardPaths::GenericDataLocation, u"applications"_s, &reason);
    const QString config = applications.isEmpty()
        ? QString() : userFolder(QStandardPaths::GenericConfigLocation, QString(), &reason);
    if (config.isEmpty())
        return fail();
    const QString listPath = QDir(config).filePath(u"mimeapps.list"_s);
    QString list;
    const RegularFile::Result current = RegularFile::read(listPath, MaxListBytes);
    // A missing list is normal and starts out empty. Any other failure to read must stop here:
    // going on with an empty text would replace the user's other associations with ours alone.
    if (current.status != RegularFile::Status::Missing) {
        if (!current.ok()) {
            reason = u"%1\r\n%2"_s.arg(QDir::toNativeSeparators(listPath), RegularFile::reasonText(current));
            return fail();
        }
        list = QString::fromUtf8(current.bytes);
    }

    const QString entry = desktopEntryFor(packaged(u"kazaru.desktop"_s), QCoreApplication::applicationFilePath());
    // The list goes last, so the default names the desktop entry only once that entry has been
    // written. The chain stops at the first failure; files written before it stay.
    if (!writeAtomically(packages + u"/kazaru.xml"_s, packaged(u"kazaru-mime.xml"_s).toUtf8(), &reason)
        || !writeAtomically(applications + u'/' + desktopId, entry.toUtf8(), &reason)
        || !writeAtomically(listPath, withDefaultApplication(list, QString::fromUtf16(MimeType), desktopId).toUtf8(),
                            &reason))
        return fail();

    // This tool expects the folder above "packages", so ".../mime/packages" is passed as
    // ".../mime". Neither refresh affects the result.
    runTool(u"update-mime-database"_s, QFileInfo(packages).absolutePath());
    runTool(u"update-desktop-database"_s, applications);
    return true;
}

QString withDefaultApplication(const QString &text, const QString &mimeType, const QString &desktopId)
{
    QStringList lines;
    if (!text.isEmpty()) {
        lines = text.split(u'\n');
        // Splitting text that ends with a newline leaves an empty last piece. It is removed
        // because the join at the end adds the final newline again; otherwise each registration
        // would add a blank line.
        if (text.endsWith(u'\n'))
            lines.removeLast();
    }
    // The previous default is replaced, not kept as a second choice.
    setValue(lines, DefaultGroup, mimeType, [&](const QString &) { return desktopId + u';'; });
    // Removing the id before putting it first avoids duplicates on repeated registration:
    // "a.desktop;kazaru.desktop;" becomes "kazaru.desktop;a.desktop;".
    setValue(lines, AddedGroup, mimeType, [&](const QString &old) {
        QStringList ids = old.split(u';', Qt::SkipEmptyParts);
        ids.removeAll(desktopId);
        ids.prepend(desktopId);
        return ids.join(u';') + u';';
    });
    return lines.join(u'\n') + u'\n';
}

QString desktopEntryFor(const QString &packagedEntry, const QString &executable)
{
    QStringList lines = packagedEntry.split(u'\n');
    for (QString &line : lines) {
        // "%f" stands for the one file being opened. It is added after quoting, since execQuoted()
        // would double its percent sign.
        if (line.startsWith(u"Exec="_s))
            line = u"Exec="_s + execQuoted(executable) + u" %f"_s;
        else if (line.startsWith(u"TryExec="_s))
            line = u"TryExec="_s + execQuoted(executable);
    }
    return lines.join(u'\n');
}

QString execQuoted(const QString &path)
{
    // Exec rules first: "%" doubled; an argument with a reserved character is put in
    // double quotes, with " ` $ \ escaped inside.
    QString arg = path;
    // A single "%" would start a field code in Exec. It is not a reserved character, so "/opt/50%"
    // becomes "/opt/50%%" without quotes.
    arg.replace(u"%"_s, u"%%"_s);
    static const QString reserved = u" \t\n\"'\\><~|&;$*?#()`"_s;
    const bool quote = std::any_of(arg.cbegin(), arg.cend(), [](QChar c) { return reserved.contains(c); });
    if (quote) {
        QString inner;
        for (QChar c : std::as_const(arg)) {
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                inner += u'\\';
            inner += c;
        }
        arg = u'"' + inner + u'"';
    }
    // Then the rules of every string value in the file.
    QString value;
    // This pass must run over the finished argument, because the backslashes added above need
    // escaping too. One backslash in the path thus ends up as four, and "/opt/a$b" as "/opt/a\\$b"
    // inside double quotes.
    for (QChar c : std::as_const(arg)) {
        switch (c.unicode()) {
        case u'\\': value += u"\\\\"_s; break;
        case u'\n': value += u"\\n"_s; break;
        case u'\t': value += u"\\t"_s; break;
        case u'\r': value += u"\\r"_s; break;
        default: value += c;
        }
    }
    return value;
}

} // namespace FileAssociation
