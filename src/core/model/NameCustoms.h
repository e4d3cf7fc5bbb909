#pragma once

#include <QStringList>

// The customs of writing several givers' names (連名), as one-click rewrites of the lines.
namespace NameCustoms {

// The givers' lines: all the lines, or those under the company or title line when
// `titleLine`.
QStringList givers(const QStringList &lines, bool titleLine);
// The lines with the givers' replaced by `givers`, a title line kept above them.
QStringList withGivers(const QStringList &lines, bool titleLine, const QStringList &givers);

// From this many names on, custom writes the first (the representative) and "外一同".
inline constexpr int OthersFrom = 4;

QString othersWord();  // "外一同"
// A line that stands for a group beside its representative: 外一同, 他一同, 社員一同 ….
bool isGroupWord(const QString &line);

bool offersOthers(const QStringList &names);
// The first name and "外一同"; the lines as they were when there are too few names.
QStringList representativeAndOthers(const QStringList &names);

// Two names, the second a given name only (or with the first's family name): a couple.
bool offersCouple(const QStringList &names);
// The couple with the second's given name set under the first's, the family name's cells
// left blank (山田太郎 / 　　花子). The family name ends at the first's space when it has one,
// else where the given names, counted from the end, start.
QStringList coupleAligned(const QStringList &names);

} // namespace NameCustoms
