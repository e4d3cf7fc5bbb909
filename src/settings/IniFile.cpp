/*
 * Reads and edits an INI file as a plain list of text lines held in memory. Each read or write
 * searches those lines again for the section and then the key, so there is no second index to keep
 * in step, and comments, blank lines and order survive an edit. Reads fall back to the caller's
 * default when the key is absent or its number cannot be parsed. Writes change only the list until
 * save() puts it on disk.
 */
#include "settings/IniFile.h"

#include "settings/TextFile.h"

#include <QLocale>

#include <cmath>
#include <limits>
#include <optional>

namespace {

// The name of a "[name]" line, or nothing for other lines.
std::optional<QStringView> sectionName(QStringView line)
{
    line = line.trimmed();
    if (!line.startsWith(u'['))
        return std::nullopt;
    line = line.sliced(1);
    const qsizetype close = line.indexOf(u']');
    // A missing closing bracket is tolerated: "[Main" and "[Main] text" both give Main. The result
    // is a view into the line, valid only while that line is unchanged.
    return (close < 0 ? line : line.first(close)).trimmed();
}

// Splits a "key=value" line; false for blank lines, comments and lines without a key.
bool splitKeyLine(QStringView line, QStringView *key, QStringView *value)
{
    // Only the first equals sign splits, so "a=b=c" gives key a and value b=c.
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return false;
    const QStringView k = line.first(eq).trimmed();
    if (k.isEmpty() || k.startsWith(u';'))
        return false;
    *key = k;
    *value = line.sliced(eq + 1).trimmed();
    return true;
}

QString unquoted(QStringView value)
{
    // Needs two characters, so that a lone quote is not taken as both the opening and the closing
    // one. Only one matching pair is removed.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value.toString();
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

int hexDigit(QChar c)
{
    if (isDigit(c))
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// Accepts decimal, $ and 0x forms, and the whole text must be digits: "12abc" gives nothing, not
// 12.
std::optional<int> parseInt(QStringView s)
{
    bool negative = false;
    if (!s.isEmpty() && (s.front() == u'+' || s.front() == u'-')) {
        negative = s.front() == u'-';
        s = s.sliced(1);
    }
    int base = 10;
    if (s.startsWith(u'$')) {
        base = 16;
        s = s.sliced(1);
    } else if (s.startsWith(QStringView(u"0x"), Qt::CaseInsensitive)) {
        base = 16;
        s = s.sliced(2);
    }
    if (s.isEmpty())
        return std::nullopt;
    // The negative decimal limit is one higher so that -2147483648, the lowest int, can be read
    // back.
    const qint64 limit = base == 16 ? 0xFFFFFFFFLL : (negative ? 0x80000000LL : 0x7FFFFFFFLL);
    qint64 v = 0;
    for (QChar c : s) {
        const int d = base == 16 ? hexDigit(c) : (isDigit(c) ? c.unicode() - u'0' : -1);
        if (d < 0)
            return std::nullopt;
        v = v * base + d;
        // Checking after each digit keeps v small enough that the next multiplication cannot
        // overflow 64 bits, however long the text is.
        if (v > limit)
            return std::nullopt;
    }
    if (negative)
        v = -v;
    // Hexadecimal is a 32-bit pattern: $FFFFFFFF is -1, as colour values are stored.
    return int(quint32(v));
}

// [+-] digits [. digits] [(e|E) [+-] digits], at least one mantissa digit.
bool isPlainNumber(QStringView s)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    auto digits = [&] {
        const qsizetype from = i;
        while (i < n && isDigit(s[i]))
            ++i;
        return i - from;
    };
    if (i < n && (s[i] == u'+' || s[i] == u'-'))
        ++i;
    qsizetype mantissa = digits();
    if (i < n && s[i] == u'.') {
        ++i;
        mantissa += digits();
    }
    // "5." and ".5" pass, while a lone "." or a sign without digits does not.
    if (mantissa == 0)
        return false;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        if (i < n && (s[i] == u'+' || s[i] == u'-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == n;
}

// The strict check comes first, so words such as "inf" and "nan" never reach QLocale. A
// well-formed number too large for a double, such as 1e999, also gives nothing.
std::optional<double> parseDouble(QStringView s)
{
    if (!isPlainNumber(s))
        return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(s, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace

IniFile::IniFile(const QString &path)
    : m_path(path)
{
    // If the file cannot be read the list stays empty, and reads return their defaults.
    if (const std::optional<QString> text = TextFile::read(path, kMaxFileSize))
        m_lines = TextFile::splitLines(*text);
}

// Finds the header line and the end of its section, which is one past its last line: the next
// header or the end of the file.
IniFile::Section IniFile::findSection(const QString &section) const
{
    Section found;
    const qsizetype n = m_lines.size();
    for (qsizetype i = 0; i < n; ++i) {
        const std::optional<QStringView> name = sectionName(m_lines.at(i));
        if (!name)
            continue;
        // Tested before the name is compared, so a second header of the same name also ends the
        // section.
        if (found.header >= 0) {
            found.end = i;
            return found;
        }
        // The first section of that name counts, as on Windows.
        if (name->compare(section, Qt::CaseInsensitive) == 0)
            found.header = i;
    }
    found.end = n;
    return found;
}

qsizetype IniFile::findKey(const QString &section, const QString &key) const
{
    const Section s = findSection(section);
    if (s.header < 0)
        return -1;
    for (qsizetype i = s.header + 1; i < s.end; ++i) {
        QStringView k, v;
        // When a key is repeated in the section, the first one counts.
        if (splitKeyLine(m_lines.at(i), &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool IniFile::lookup(const QString &section, const QString &key, QString *value) const
{
    const qsizetype line = findKey(section, key);
    if (line < 0)
        return false;
    QStringView k, v;
    // findKey() returns only lines that split, so the result needs no check here.
    splitKeyLine(m_lines.at(line), &k, &v);
    *value = unquoted(v);
    return true;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    QString value;
    return lookup(section, key, &value) ? value : defaultValue;
}

int IniFile::readInt(const QString &section, const QString &key, int defaultValue) const
{
    QString value;
    if (!lookup(section, key, &value))
        return defaultValue;
    return parseInt(value).value_or(defaultValue);
}

double IniFile::readDouble(const QString &section, const QString &key, double defaultValue) const
{
    QString value;
    if (!lookup(section, key, &value))
        return defaultValue;
    return parseDouble(value).value_or(defaultValue);
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    // A line break in the value would split the line and corrupt the file.
    QString flat = value;
    flat.replace(u'\r', u' ').replace(u'\n', u' ');

    const qsizetype line = findKey(section, key);
    if (line >= 0) {
        QStringView k, v;
        splitKeyLine(m_lines.at(line), &k, &v);
        // Keeps the key as the file spells it: writing WIDTH over "Width = 5" gives "Width=6". The
        // key is copied out of the old line before that line is replaced.
        m_lines[line] = k.toString() + u'=' + flat;
        return;
    }
    const Section s = findSection(section);
    if (s.header < 0) {
        m_lines.append(u'[' + section + u']');
        m_lines.append(key + u'=' + flat);
        return;
    }
    // After the section's last non-blank line, so a blank separator stays before the next.
    qsizetype at = s.end;
    // With the header at 0, a key at 1, a blank at 2 and the next header at 3, the new key goes in
    // at 2. The lower bound keeps it below the header when the section is empty.
    while (at > s.header + 1 && m_lines.at(at - 1).trimmed().isEmpty())
        --at;
    m_lines.insert(at, key + u'=' + flat);
}

void IniFile::writeInt(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeDouble(const QString &section, const QString &key, double value)
{
    // Uses the fewest digits that still read back as the same double, so 0.1 is stored as 0.1.
    writeString(section, key, QString::number(value, 'g', QLocale::FloatingPointShortest));
}

// Writes the whole list back, untouched lines included, and passes on whether that worked.
bool IniFile::save() const
{
    return TextFile::write(m_path, TextFile::joinLines(m_lines));
}
