#include "core/settings/DataTable.h"

#include "core/platform/AtomicFile.h"
#include "core/platform/RegularFile.h"
#include "core/settings/Cp932.h"
#include "core/settings/TextFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

// The shipped tables live in the static core library.
static void initDataResources() { Q_INIT_RESOURCE(kazaru_data); }

namespace {

QString shippedPath(const QString &name)
{
    static const bool initialised = (initDataResources(), true);
    Q_UNUSED(initialised);
    return u":/data/"_s + name;
}

QList<DataTable::Row> rowsOf(const QString &text)
{
    QList<DataTable::Row> rows;
    const QStringList lines = TextFile::splitLines(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        DataTable::Row row{int(i) + 1, {}};
        for (const QString &field : lines.at(i).split(u'\t'))
            row.fields.append(field.trimmed());
        // A tab left at the end of a line cannot be seen in an editor.
        while (!row.fields.isEmpty() && row.fields.last().isEmpty())
            row.fields.removeLast();
        rows.append(row);
    }
    return rows;
}

} // namespace

namespace DataTable {

std::optional<QList<Row>> read(const QString &path)
{
    const RegularFile::Result file = RegularFile::read(path, MaxFileBytes);
    if (!file.ok())
        return std::nullopt;
    return rowsOf(Cp932::decodeGuessingUtf8(file.bytes));
}

QList<Row> parse(const QString &text) { return rowsOf(text); }

QList<Row> shipped(const QString &name)
{
    QFile file(shippedPath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return rowsOf(QString::fromUtf8(file.readAll()));
}

bool seed(const QString &folder, const QString &name)
{
    const QString path = (folder.endsWith(u'/') ? folder : folder + u'/') + name;
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink())
        return true;
    QFile file(shippedPath(name));
    return file.open(QIODevice::ReadOnly) && AtomicFile::write(path, file.readAll());
}

QList<Row> capped(const QList<Row> &rows) { return rows.first(std::min(rows.size(), MaxRows)); }

QString pastTheCapNote(const QString &file, const QList<Row> &rows)
{
    return u"%1 から先の %2 行（%3 行まで）"_s.arg(lineName(file, rows.value(MaxRows).line))
        .arg(rows.size() - MaxRows)
        .arg(MaxRows);
}

QString lineName(const QString &file, int line) { return u"%1: %2 行目"_s.arg(file).arg(line); }

QString skippedLinesMessage(const QString &what, const QString &file, const QStringList &skipped)
{
    constexpr qsizetype MaxListedLines = 10;
    QStringList lines = skipped.first(std::min(skipped.size(), MaxListedLines));
    if (skipped.size() > MaxListedLines)
        lines.append(u"ほか %1 行"_s.arg(skipped.size() - MaxListedLines));
    return u"%1（%2）の次の行は読めなかったため、使わずにおきます。\n\n%3"_s.arg(what, file, lines.join(u'\n'));
}

} // namespace DataTable
