#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A table Kazaru ships and a shop may extend (the occasions, the paper sizes): a text file in
// the data folder, one row a line, fields separated by tabs, "#" starting a comment line;
// written from the shipped copy at the first start and never overwritten after.
namespace DataTable {

// Larger files are not tables of ours.
inline constexpr qint64 MaxFileBytes = 1024 * 1024;
// A shop's table has a few hundred rows; rows past this are left out, and said so once.
inline constexpr qsizetype MaxRows = 5'000;

struct Row {
    int line = 0;  // in the file, from 1 (for messages)
    QStringList fields;  // trimmed; empty ones at the end left out
};

// The rows of the file (UTF-8, with or without a byte-order mark, or code page 932), blank and
// comment lines left out; nothing when it is missing, unreadable or too large.
std::optional<QList<Row>> read(const QString &path);
// The rows of a table's text.
QList<Row> parse(const QString &text);
// The rows of the copy Kazaru ships (":/data/<name>").
QList<Row> shipped(const QString &name);
// Writes the shipped copy of `name` into `folder` unless a file of that name is there. False
// when it was missing and could not be written.
bool seed(const QString &folder, const QString &name);

// The rows up to MaxRows.
QList<Row> capped(const QList<Row> &rows);
// For the message about lines left out: the rows past MaxRows, as one line.
QString pastTheCapNote(const QString &file, const QList<Row> &rows);

// "Youto.txt: 12 行目" and the like, for the one message about lines that were left out.
QString lineName(const QString &file, int line);
// That message: "<what>（<file>）の次の行は読めなかったため、…" and the lines, the first
// few only, so that a file of nothing but bad lines cannot push its button off the screen.
QString skippedLinesMessage(const QString &what, const QString &file, const QStringList &skipped);

} // namespace DataTable
