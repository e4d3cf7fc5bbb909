/*
 * Turns design files into lines and typed records and back, and words the messages shown when that
 * fails. Reading goes from readLines() to lines, then for each record value through splitFields()
 * to parseTextRecord() or parsePictureRecord(), which hold sizes and positions within limits. The
 * record value functions and writeLines() are the way back, so a change to the field order or the
 * quoting has to be made on both sides. An unreadable file or a record with too few fields gives
 * nothing and a message, while a malformed number inside a record takes a fallback. The error
 * pointer may be null.
 */
#include "docs/DesignFile.h"

#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"

#include "settings/Cp932.h"
#include "settings/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

using namespace Qt::StringLiterals;

namespace DesignFile {

namespace {

// NUL is not a blank, because it ends the value in splitFields(). Neither is the full-width space
// U+3000, which stays part of a field.
bool isBlank(QChar c) { return c.unicode() >= 1 && c.unicode() <= 32; }

QString withExtension(const QString &path, const QString &extension)
{
    // Only a dot in the last path component starts an extension.
    const qsizetype slash = qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const qsizetype dot = path.lastIndexOf(u'.');
    // "a.b/card" has its last dot before the slash and becomes "a.b/card.kzru"; "a.b/card.old"
    // loses ".old" first. With neither dot nor slash both are -1 and the extension is simply
    // added.
    return (dot > slash ? path.left(dot) : path) + extension;
}

QString flag(bool value) { return value ? u"1"_s : u"0"_s; }

bool fieldCount(const QStringList &fields, int needed, const QString &kind, QString *error)
{
    if (fields.size() >= needed)
        return true;
    if (error)
        *error = u"%1の項目数が足りません（%2個、必要なのは%3個）。"_s.arg(kind).arg(fields.size()).arg(needed);
    return false;
}

// Unreadable text counts as 0, and a number beyond ±MaxPosition is moved to that limit instead of
// failing the record.
int position(const QString &field) { return qBound(-MaxPosition, parseInt(field, 0), MaxPosition); }

} // namespace

QString fileTag() { return u"KZRUDT"_s; }

QString designPath(const QString &path) { return withExtension(path, u".kzru"_s); }

QString printerSettingsPath(const QString &path) { return withExtension(path, u".kzrp"_s); }

// Fields are separated by a comma, by blanks or by both, so only a quoted field can hold either.
// The value a b,"c ""d""" gives three fields: a, then b, then c "d".
QStringList splitFields(const QString &value)
{
    QStringList fields;
    // A NUL ends the value, as it always has for these records.
    const qsizetype end = value.contains(QChar(0)) ? value.indexOf(QChar(0)) : value.size();
    qsizetype i = 0;
    while (i < end && isBlank(value.at(i)))
        ++i;
    while (i < end) {
        QString field;
        if (value.at(i) == u'"') {
            ++i;
            // A missing closing quote is accepted: the field then runs to the end of the value.
            while (i < end) {
                if (value.at(i) == u'"') {
                    if (i + 1 < end && value.at(i + 1) == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;  // the closing quote
                    break;
                }
                field += value.at(i++);
            }
        } else {
            // The stretch may be empty: in a,,b the scan stops at once on the second comma and an
            // empty field is added. The comma is stepped over further down, so the loop still
            // moves on.
            const qsizetype start = i;
            while (i < end && value.at(i) != u',' && !isBlank(value.at(i)))
                ++i;
            field = value.mid(start, i - start);
        }
        fields.append(field);
        while (i < end && isBlank(value.at(i)))
            ++i;
        if (i < end && value.at(i) == u',') {
            // A comma as the very last character leaves nothing for the loop to visit, so the
            // empty field behind it is added here: "a," gives two fields.
            if (i + 1 == end)
                fields.append(QString());
            ++i;
            while (i < end && isBlank(value.at(i)))
                ++i;
        }
    }
    return fields;
}

// The inverse of the quoted branch in splitFields(): a"b is written as "a""b" and reads back as
// a"b.
QString quoted(const QString &field)
{
    QString doubled = field;
    doubled.replace(u"\""_s, u"\"\""_s);
    return u'"' + doubled + u'"';
}

// parseTextRecord() finds the fields by index, so this order is the file format. The name goes
// unquoted and must hold no comma, blank or quote, which isValidItemName() rules out.
QString textRecordValue(const TextRecord &r)
{
    return QStringList{r.name, quoted(r.fontName), QString::number(r.fontSize), QString::number(r.color),
                       QString::number(r.top), QString::number(r.left), flag(r.tate), flag(r.ita), flag(r.bold),
                       quoted(r.text)}
        .join(u',');
}

QString pictureRecordValue(const PictureRecord &r)
{
    return QStringList{r.name, QString::number(r.top), QString::number(r.left), QString::number(r.height),
                       QString::number(r.width), quoted(r.path)}
        .join(u',');
}

std::optional<TextRecord> parseTextRecord(const QString &value, QString *error)
{
    const QStringList f = splitFields(value);
    // Nine fields are enough although ten are written: the tenth is the text, which stays empty
    // when it is missing.
    if (!fieldCount(f, 9, u"文字項目"_s, error))
        return std::nullopt;
    TextRecord r;
    r.name = f[0];
    r.fontName = f[1];
    // Negative sizes pass, down to -MaxFontSize; text that is no number gives 11.
    r.fontSize = qBound(-MaxFontSize, parseInt(f[2], 11), MaxFontSize);
    r.color = quint32(parseInt(f[3], 0));
    r.top = position(f[4]);
    r.left = position(f[5]);
    r.tate = parseFlag(f[6]);
    r.ita = parseFlag(f[7]);
    r.bold = parseFlag(f[8]);
    // A text split by a stray comma comes back joined; an empty start takes the next piece as it is.
    for (qsizetype i = 9; i < f.size(); ++i)
        r.text = r.text.isEmpty() ? f[i] : r.text + u',' + f[i];
    return r;
}

std::optional<PictureRecord> parsePictureRecord(const QString &value, QString *error)
{
    const QStringList f = splitFields(value);
    if (!fieldCount(f, 6, u"画像項目"_s, error))
        return std::nullopt;
    PictureRecord r;
    r.name = f[0];
    r.top = position(f[1]);
    r.left = position(f[2]);
    // Unlike a position, a side cannot be negative: -5 or unreadable text becomes 0, and a side
    // above MaxPictureSide is cut to it.
    r.height = qBound(0, parseInt(f[3], 0), MaxPictureSide);
    r.width = qBound(0, parseInt(f[4], 0), MaxPictureSide);
    r.path = f[5];
    return r;
}

QString formatDecimal(double value, const QLocale &locale)
{
    QLocale plain = locale;
    // Under an English locale 1234.5 would otherwise come out as 1,234.5. The 15 significant
    // digits below hide binary rounding: 0.1 + 0.2 is written as 0.3.
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value, 'g', 15);
}

std::optional<double> parseDecimal(const QString &text, const QLocale &locale)
{
    const QString t = text.trimmed();
    bool ok = false;
    double value = locale.toDouble(t, &ok);
    if (!ok)
        value = QLocale::c().toDouble(t, &ok);  // a design written where "." is the separator
    // Text such as "inf" or "nan" converts without an error, yet is no usable measure, so it
    // counts as unreadable.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

int parseInt(const QString &text, int fallback)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : fallback;
}

// Text that is no number counts as set, empty text included; among numbers only 1 does, so 0 and 2
// both give false.
bool parseFlag(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return !ok || value == 1;
}

bool isValidItemName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        const bool digit = c >= u'0' && c <= u'9';
        // ASCII only, with no digit in front: item1 and _1 pass, 1item does not.
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

std::optional<QStringList> readLines(const QString &path, QString *error, bool allowEmpty)
{
    auto fail = [&](const QString &why) -> std::optional<QStringList> {
        if (error)
            *error = u"%1\r\n%2"_s.arg(why, QDir::toNativeSeparators(path));
        return std::nullopt;
    };
    const RegularFile::Result file = RegularFile::read(path, MaxFileBytes);
    if (!file.ok())
        return fail(RegularFile::reasonText(file));
    const QStringList lines = TextFile::splitLines(Cp932::decodeText(file.bytes));
    // Unless allowEmpty is set, a result holds at least one line, so a caller may take first()
    // without checking.
    if (lines.isEmpty() && !allowEmpty)
        return fail(u"ファイルが空です。"_s);
    for (const QString &line : lines) {
        if (line.size() > MaxLineChars)
            return fail(u"長すぎる行があります。"_s);
    }
    return lines;
}

// The whole text is encoded before AtomicFile gets it; a failure pairs the reason it gives with
// the path in the system's own separators.
bool writeLines(const QString &path, const QStringList &lines, QString *error)
{
    QString reason;
    if (AtomicFile::write(path, Cp932::encodeForFile(TextFile::joinLines(lines)), &reason))
        return true;
    if (error)
        *error = u"%1\r\n%2"_s.arg(reason, QDir::toNativeSeparators(path));
    return false;
}

QString printerSettingsUnreadableMessage(const QString &reason)
{
    return reason.isEmpty() ? u"読込みに失敗しました。"_s : u"読込みに失敗しました。\r\n"_s + reason;
}

QString notADesignMessage() { return u"熨斗紙データではありません。"_s; }

QString notANumberMessage(const QString &value) { return u"'%1' は正しい数値ではありません。"_s.arg(value); }

// The limits in these two messages come from the constants that are enforced, so changing a limit
// changes the wording too.
QString tooManyItemsMessage() { return u"項目が多すぎます（%1 個まで）。"_s.arg(MaxItemRecords); }
QString tooManyNamesMessage() { return u"名前が多すぎます（%1 行まで）。"_s.arg(MaxNameLines); }

QString unusableItemNameMessage(const QString &name) { return u"'%1' は項目の名前として使えません。"_s.arg(name); }

QString takenItemNameMessage(const QString &name) { return u"'%1' という名前の項目はすでにあります。"_s.arg(name); }

QString unreadablePictureMessage(const QString &path)
{
    return u"画像を読み込めません。\r\n%1"_s.arg(QDir::toNativeSeparators(path));
}

} // namespace DesignFile
