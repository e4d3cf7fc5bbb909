#include "core/model/NameCustoms.h"

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

const QChar FullWidthSpace = u'\u3000';

bool isSpace(QChar c) { return c == u' ' || c == FullWidthSpace; }

QStringList written(const QStringList &lines)
{
    QStringList names;
    for (const QString &line : lines) {
        if (!line.trimmed().isEmpty())
            names.append(line);
    }
    return names;
}

// What stands before the first's given name, as blank cells: a full-width space for each
// character of the family name, and the space between as typed.
QString blankBeforeGivenName(const QString &first, const QString &secondGiven)
{
    qsizetype start = 0;
    while (start < first.size() && !isSpace(first.at(start)))
        ++start;
    if (start == first.size())
        start = qMax<qsizetype>(0, first.size() - secondGiven.size());
    while (start < first.size() && isSpace(first.at(start)))
        ++start;
    QString blank = first.left(start);
    for (QChar &c : blank) {
        if (!isSpace(c))
            c = FullWidthSpace;
    }
    return blank;
}

} // namespace

namespace NameCustoms {

QStringList givers(const QStringList &lines, bool titleLine) { return lines.mid(titleLine ? 1 : 0); }

QStringList withGivers(const QStringList &lines, bool titleLine, const QStringList &givers)
{
    return (titleLine ? lines.first(std::min<qsizetype>(1, lines.size())) : QStringList()) + givers;
}

QString othersWord() { return u"外一同"_s; }

bool isGroupWord(const QString &line) { return line.trimmed().endsWith(u"一同"_s); }

bool offersOthers(const QStringList &names) { return written(names).size() >= OthersFrom; }

QStringList representativeAndOthers(const QStringList &names)
{
    if (!offersOthers(names))
        return names;
    return {written(names).first(), othersWord()};
}

bool offersCouple(const QStringList &names)
{
    const QStringList couple = written(names);
    if (couple.size() != 2)
        return false;
    // Already set under the first, or a group (外一同, 社員一同): nothing to align.
    return !isSpace(couple.at(1).front()) && !isGroupWord(couple.at(1))
           && couple.at(0).trimmed().size() > 1;
}

QStringList coupleAligned(const QStringList &names)
{
    if (!offersCouple(names))
        return names;
    const QStringList couple = written(names);
    const QString first = couple.at(0).trimmed();
    QString second = couple.at(1).trimmed();
    // Typed with the family name too: the given name is what follows it.
    const qsizetype space = std::distance(first.begin(), std::find_if(first.begin(), first.end(), isSpace));
    const QString family = first.left(space);
    if (space < first.size() && second.startsWith(family))
        second = second.mid(family.size()).trimmed();
    return {first, blankBeforeGivenName(first, second) + second};
}

} // namespace NameCustoms
