#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// A Windows profile (INI) file read and written the way GetPrivateProfileString and
// WritePrivateProfileString do: [section] and key=value lines, names compared without
// regard to case, values trimmed (and one pair of enclosing quotes dropped). The whole
// file is read once and indexed by section and key, so a lookup does not scan the file;
// writes change the text in memory and save() writes it back with every other line kept
// as it was.
class IniFile
{
public:
    // Larger files are not read (treated as empty): a profile is a few hundred bytes, a
    // larger one is not ours.
    static constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;

    // Reads the file; a missing, unreadable or oversized file reads as empty.
    explicit IniFile(const QString &path);
    // A profile held in memory (no file; save() fails).
    static IniFile fromText(const QString &text);

    QString path() const { return m_path; }
    // The whole profile, every line followed by CR LF, as save() writes it.
    QString text() const;

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // Decimal, or hexadecimal after "$", "0x" or "0X" (up to 32 bits, taken as a signed
    // bit pattern). Anything else, or a decimal outside 32 bits, gives defaultValue.
    int readInt(const QString &section, const QString &key, int defaultValue) const;
    // "." as the decimal separator only; anything that is not wholly a finite number
    // gives defaultValue.
    double readDouble(const QString &section, const QString &key, double defaultValue) const;

    // Replaces the key's value in place, or adds the key at the end of its section, or
    // appends the section. Line breaks in the value become spaces.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInt(const QString &section, const QString &key, int value);
    void writeDouble(const QString &section, const QString &key, double value);

    // Writes the whole file atomically, CR LF line ends, code page 932 when it holds the
    // text, else UTF-8 with a BOM. False when the file cannot be written.
    bool save() const;

private:
    // Names are indexed by a hash of their case-folded characters, not by a copy of the
    // name: a profile is indexed line by line and each copy would be an allocation. Two
    // different names with the same hash are told apart by comparing the lines themselves.
    using NameHash = size_t;
    static NameHash hashName(QStringView name);
    // A "[name]" line and the lines up to the next one.
    struct Block
    {
        QString header;
        QStringList body;
        QHash<NameHash, qsizetype> keys; // key's hash -> the first line in body with that hash
    };
    // The first block of that name (as on Windows), or nullptr.
    const Block *findBlock(const QString &section) const;
    Block *findBlock(const QString &section);
    IniFile() = default;
    void parse(const QString &text);
    static void indexLine(Block &block, qsizetype line);
    // The first line of the block holding that key, or -1.
    static qsizetype findKey(const Block &block, QStringView key);
    bool lookup(const QString &section, const QString &key, QString *value) const;

    QString m_path;
    QStringList m_preamble; // lines before the first section
    QList<Block> m_blocks;
    QHash<NameHash, qsizetype> m_firstBlock; // section name's hash -> first block with that hash
};
