#include "core/settings/IniFile.h"

#include "core/settings/TextFile.h"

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
    return (close < 0 ? line : line.first(close)).trimmed();
}

// Splits a "key=value" line; false for blank lines, comments and lines without a key.
bool splitKeyLine(QStringView line, QStringView *key, QStringView *value)
{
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

// One pair of enclosing quotes, which reading drops.
bool enclosedInQuotes(QStringView value)
{
    return value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front();
}

QString unquoted(QStringView value)
{
    return (enclosedInQuotes(value) ? value.sliced(1, value.size() - 2) : value).toString();
}

// Where a name is in a list indexed by the hashes of its names: the place the hash points
// to when it holds the name, else the first place that does (another name with the same
// hash came first); -1 when none does.
template <typename Holds>
qsizetype firstHolding(const QHash<size_t, qsizetype> &index, size_t hash, qsizetype count, Holds holds)
{
    const auto it = index.constFind(hash);
    if (it == index.constEnd())
        return -1;
    if (holds(*it))
        return *it;
    for (qsizetype i = 0; i < count; ++i) {
        if (holds(i))
            return i;
    }
    return -1;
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
    const qint64 limit = base == 16 ? 0xFFFFFFFFLL : (negative ? 0x80000000LL : 0x7FFFFFFFLL);
    qint64 v = 0;
    for (QChar c : s) {
        const int d = base == 16 ? hexDigit(c) : (isDigit(c) ? c.unicode() - u'0' : -1);
        if (d < 0)
            return std::nullopt;
        v = v * base + d;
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

IniFile::NameHash IniFile::hashName(QStringView name)
{
    // Over the case-folded characters, as names are compared.
    size_t seed = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), name.at(++i).unicode());
        seed = qHash(QChar::toCaseFolded(c), seed);
    }
    return seed;
}

IniFile::IniFile(const QString &path)
    : m_path(path)
{
    if (const std::optional<QString> text = TextFile::read(path, kMaxFileSize))
        parse(*text);
}

IniFile IniFile::fromText(const QString &text)
{
    IniFile ini;
    ini.parse(text);
    return ini;
}

void IniFile::parse(const QString &text)
{
    for (const QString &line : TextFile::splitLines(text)) {
        if (sectionName(line)) {
            m_blocks.emplaceBack().header = line;
            continue;
        }
        if (m_blocks.isEmpty()) {
            m_preamble.append(line);
            continue;
        }
        Block &block = m_blocks.last();
        block.body.append(line);
        indexLine(block, block.body.size() - 1);
    }
    // The first section of a name counts: walk backwards so earlier ones win.
    m_firstBlock.clear();
    for (qsizetype i = m_blocks.size() - 1; i >= 0; --i)
        m_firstBlock.insert(hashName(*sectionName(m_blocks.at(i).header)), i);
}

void IniFile::indexLine(Block &block, qsizetype line)
{
    // The first line with a hash stays: it is this key's first line, or another key's
    // whose hash is the same (findKey then searches the lines).
    QStringView k, v;
    if (splitKeyLine(block.body.at(line), &k, &v)) {
        const NameHash hash = hashName(k);
        if (!block.keys.contains(hash))
            block.keys.insert(hash, line);
    }
}

qsizetype IniFile::findKey(const Block &block, QStringView key)
{
    return firstHolding(block.keys, hashName(key), block.body.size(), [&](qsizetype line) {
        QStringView k, v;
        return splitKeyLine(block.body.at(line), &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0;
    });
}

const IniFile::Block *IniFile::findBlock(const QString &section) const
{
    const qsizetype at = firstHolding(m_firstBlock, hashName(section), m_blocks.size(), [&](qsizetype i) {
        return sectionName(m_blocks.at(i).header)->compare(section, Qt::CaseInsensitive) == 0;
    });
    return at < 0 ? nullptr : &m_blocks.at(at);
}

IniFile::Block *IniFile::findBlock(const QString &section)
{
    return const_cast<Block *>(std::as_const(*this).findBlock(section));
}

bool IniFile::lookup(const QString &section, const QString &key, QString *value) const
{
    const Block *block = findBlock(section);
    if (!block)
        return false;
    const qsizetype line = findKey(*block, key);
    if (line < 0)
        return false;
    QStringView k, v;
    splitKeyLine(block->body.at(line), &k, &v);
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
    if (flat.contains(u'\r') || flat.contains(u'\n'))
        flat.replace(u'\r', u' ').replace(u'\n', u' ');
    // Reading trims the value and drops one pair of enclosing quotes: a value those would
    // change is written quoted, so it reads back as it was (and not one pair less at each save).
    if (!flat.isEmpty() && (flat.front().isSpace() || flat.back().isSpace() || enclosedInQuotes(flat)))
        flat = u'"' + flat + u'"';

    Block *block = findBlock(section);
    if (!block) {
        Block added;
        added.header = u'[' + section + u']';
        added.body.append(key + u'=' + flat);
        indexLine(added, 0);
        if (const NameHash hash = hashName(section); !m_firstBlock.contains(hash))
            m_firstBlock.insert(hash, m_blocks.size());
        m_blocks.append(std::move(added));
        return;
    }
    if (const qsizetype at = findKey(*block, key); at >= 0) {
        QString &line = block->body[at];
        QStringView k, v;
        splitKeyLine(line, &k, &v);
        // Most writes put back the value already there: no new line for those.
        if (v != flat || k.size() + 1 + flat.size() != line.size())
            line = k.toString() + u'=' + flat;
        return;
    }
    // After the section's last non-blank line, so a blank separator stays before the next.
    // Only blank lines follow that place, so no indexed line moves.
    qsizetype at = block->body.size();
    while (at > 0 && block->body.at(at - 1).trimmed().isEmpty())
        --at;
    block->body.insert(at, key + u'=' + flat);
    indexLine(*block, at);
}

void IniFile::writeInt(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeDouble(const QString &section, const QString &key, double value)
{
    writeString(section, key, QString::number(value, 'g', QLocale::FloatingPointShortest));
}

QString IniFile::text() const
{
    QStringList lines = m_preamble;
    for (const Block &block : m_blocks) {
        lines.append(block.header);
        lines.append(block.body);
    }
    return TextFile::joinLines(lines);
}

bool IniFile::save() const
{
    return !m_path.isEmpty() && TextFile::write(m_path, text());
}
