/*
 * Turns a design into lines of text and back, each line a tag with its value directly behind it.
 * designLines() writes the settings, the names, the item records and then the lines that add flags
 * to items by name. readDesign() feeds the lines to a Reader, which builds on a copy of a starting
 * design and stops at the first line that fails. Records are written and parsed by paired
 * functions, so the order of the fields must change in both at once. readLines() and writeLines()
 * carry the lines to and from disk, within limits and in the file's encoding.
 */
#include "core/docs/DesignFile.h"

#include "core/card/Mizuhiki.h"
#include "core/card/PictureCache.h"
#include "core/model/Design.h"
#include "core/platform/AtomicFile.h"
#include "core/platform/RegularFile.h"

#include "core/settings/Cp932.h"
#include "core/settings/TextFile.h"
#include "core/settings/WinColor.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace DesignFile {

namespace {

// Space, tab and the other control characters, but not NUL, which ends the value, nor the
// full-width space, which stays part of a field.
bool isBlank(QChar c) { return c.unicode() >= 1 && c.unicode() <= 32; }

QString withExtension(const QString &path, const QString &extension)
{
    // Only a dot in the last path component starts an extension.
    const qsizetype slash = qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    // "a.b/card" has its last dot before the slash and becomes "a.b/card.kzru", while "card.v2"
    // becomes "card.kzru". With neither dot nor slash both are -1, and the whole path is kept.
    const qsizetype dot = path.lastIndexOf(u'.');
    return (dot > slash ? path.left(dot) : path) + extension;
}

QString flag(bool value) { return value ? u"1"_s : u"0"_s; }

// Refuses too few fields but lets more through: a text with stray commas arrives as extra fields,
// which parseTextRecord() joins again. `error` may be null.
bool fieldCount(const QStringList &fields, int needed, const QString &kind, QString *error)
{
    if (fields.size() >= needed)
        return true;
    if (error)
        *error = u"%1の項目数が足りません（%2個、必要なのは%3個）。"_s.arg(kind).arg(fields.size()).arg(needed);
    return false;
}

// A field that is no number counts as 0, and one beyond the limits is pulled to the nearer of
// them.
int position(const QString &field) { return qBound(-MaxPosition, parseInt(field, 0), MaxPosition); }

// The names' first line is a company name or title (会社名・肩書), set smaller.
const QString NamesTitleTag = u"NAMTTL"_s;

// A text item kept on the card's centre line, named by the value.
const QString CentredTag = u"CTRFLD"_s;

// A text item with runs upright in one cell (縦中横), named by the value: short numbers,
// longer numbers as well, two or three capitals.
struct UprightRunTag {
    UprightRun run;
    QString tag;
};
// Read by Reader::apply() and written by designLines(), so a row added here works in both
// directions. Each row holds one flag; an item with two of them gets two lines.
const UprightRunTag UprightRunTags[] = {
    {UprightRun::Digits, u"TCYFLD"_s},
    {UprightRun::LongNumbers, u"TCYLNG"_s},
    {UprightRun::Capitals, u"TCYCAP"_s},
};

} // namespace

QString fileTag() { return u"KZRUDT"_s; }

QString designPath(const QString &path) { return withExtension(path, u".kzru"_s); }

QString printerSettingsPath(const QString &path) { return withExtension(path, u".kzrp"_s); }

// Commas and blanks both separate fields, and quotes protect them: a, "b ""c""" d gives the three
// fields a, b "c" and d. Two commas in a row give an empty field between them, and an empty value
// gives an empty list.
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
            while (i < end) {
                if (value.at(i) == u'"') {
                    // Two quotes stand for one inside the field, so the pair has to be tested
                    // before a single quote is taken as the end. Without a closing quote the field
                    // runs to the end of the value.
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
            // A quote met after the first character is kept as an ordinary one here.
            const qsizetype start = i;
            while (i < end && value.at(i) != u',' && !isBlank(value.at(i)))
                ++i;
            field = value.mid(start, i - start);
        }
        fields.append(field);
        while (i < end && isBlank(value.at(i)))
            ++i;
        if (i < end && value.at(i) == u',') {
            // A comma as the very last character still announces a field; the loop ends before it
            // could read one, so the empty field is added here.
            if (i + 1 == end)
                fields.append(QString());
            ++i;
            while (i < end && isBlank(value.at(i)))
                ++i;
        }
    }
    return fields;
}

// The reverse of the quoted branch of splitFields(): 5" is written as "5""".
QString quoted(const QString &field)
{
    QString doubled = field;
    doubled.replace(u"\""_s, u"\"\""_s);
    return u'"' + doubled + u'"';
}

// The name goes unquoted, which works because isValidItemName() admits no comma, blank or quote.
// The colour 0x80000005 is written as -2147483643; unsigned, it would not fit the int that
// parseInt() reads and would come back as 0.
QString textRecordValue(const TextRecord &r)
{
    // Signed, as Windows writes a colour: a value with the top bit set reads back the same.
    return QStringList{r.name, quoted(r.fontName), QString::number(r.fontSize), QString::number(qint32(r.color)),
                       QString::number(r.top), QString::number(r.left), flag(r.tate), flag(r.ita), flag(r.bold),
                       quoted(r.text)}
        .join(u',');
}

// Top comes before left and height before width, the reverse of QRect's order. The path is quoted
// because it may hold blanks and commas.
QString pictureRecordValue(const PictureRecord &r)
{
    return QStringList{r.name, QString::number(r.top), QString::number(r.left), QString::number(r.height),
                       QString::number(r.width), quoted(r.path)}
        .join(u',');
}

// Nine fields are needed and the text is the tenth, so a record without one is accepted with an
// empty text. An unquoted text a,b arrives as fields 9 and 10 and is put together as "a,b" again.
std::optional<TextRecord> parseTextRecord(const QString &value, QString *error)
{
    const QStringList f = splitFields(value);
    if (!fieldCount(f, 9, u"文字項目"_s, error))
        return std::nullopt;
    TextRecord r;
    r.name = f[0];
    r.fontName = f[1];
    // A size that cannot be read becomes 11; negative sizes are kept, down to the limit.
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
    // Clamped from 0 up, so a negative side in the file cannot give a rectangle turned inside out.
    r.height = qBound(0, parseInt(f[3], 0), MaxPictureSide);
    r.width = qBound(0, parseInt(f[4], 0), MaxPictureSide);
    r.path = f[5];
    return r;
}

// Fifteen significant digits write 0.1 as 0.1, without the tail of its binary value. Where the
// locale's separator is a comma, 2.5 is written as 2,5, which parseDecimal() reads back by trying
// its locale first.
QString formatDecimal(double value, const QLocale &locale)
{
    QLocale plain = locale;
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
    // Infinity and not-a-number count as failures too, so callers round and clamp finite values
    // only.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The whole text has to be a number that fits an int: "12mm", an empty text and 3000000000 all
// give the fallback, not a part or a limit.
int parseInt(const QString &text, int fallback)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : fallback;
}

// Text that is no number, an empty one included, counts as set. Among numbers 1 alone does: "0",
// "2" and "-1" are all false.
bool parseFlag(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return !ok || value == 1;
}

// ASCII letters, digits and underscores, with no digit in front: "memo1" passes, "1memo" does not.
// Records carry the name unquoted and the flag lines carry it as their whole value, so a wider set
// of characters would need changes to both.
bool isValidItemName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        const bool digit = c >= u'0' && c <= u'9';
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

// Gives nothing on failure, with the reason and the path in `error` when that is not null. An
// empty file fails too unless `allowEmpty` is set.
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
    if (lines.isEmpty() && !allowEmpty)
        return fail(u"ファイルが空です。"_s);
    for (const QString &line : lines) {
        // Measured after decoding, so the limit counts UTF-16 units and not the file's bytes.
        if (line.size() > MaxLineChars)
            return fail(u"長すぎる行があります。"_s);
    }
    return lines;
}

// The path is added to the reason here, as readLines() does, so both failures read alike to the
// user.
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

QString tooManyItemsMessage() { return u"項目が多すぎます（%1 個まで）。"_s.arg(MaxItemRecords); }
QString tooManyNamesMessage() { return u"名前が多すぎます（%1 行まで）。"_s.arg(MaxNameLines); }

QString unusableItemNameMessage(const QString &name) { return u"'%1' は項目の名前として使えません。"_s.arg(name); }

QString takenItemNameMessage(const QString &name) { return u"'%1' という名前の項目はすでにあります。"_s.arg(name); }

QString unreadablePictureMessage(const QString &path)
{
    return u"画像を読み込めません。\r\n%1"_s.arg(QDir::toNativeSeparators(path));
}

// A Reader starts with these names taken, so a design file that gives one of them to an item is
// refused.
QStringList cardPartNames()
{
    return {u"pnlCard"_s, u"imgCard"_s, u"imgMizuhiki"_s, u"qt_scrollarea_viewport"_s, u"qt_scrollarea_hcontainer"_s,
            u"qt_scrollarea_vcontainer"_s};
}

namespace {

constexpr double MaxNameSpacing = 99.9;  // millimetres, what the spacing field takes
constexpr double MaxOffset = 10.0;       // millimetres, either way

// One decimal, rounded the way the window's number fields round what they are given.
double oneDecimal(double value, double low, double high)
{
    // Clamped after rounding: 99.96 rounds to 100.0 and must still come down to 99.9. Going
    // through text gives the double nearest to the decimal shown, 12.3 for 12.34.
    return qBound(low, QString::number(value, 'f', 1).toDouble(), high);
}

// The numbers of OPTSOL, in the order of the window's radio buttons.
constexpr ItemAlignment AlignmentByNumber[] = {ItemAlignment::Center, ItemAlignment::Left, ItemAlignment::Right};

// The reverse of the table, whose index 0 is number 1: Left is at index 1 and gives 2. An
// alignment not in the table is written as 1.
int alignmentNumber(ItemAlignment alignment)
{
    for (int i = 0; i < 3; ++i) {
        if (AlignmentByNumber[i] == alignment)
            return i + 1;
    }
    return 1;
}

// Collects a design one line at a time. Flags that name an item may come before or after its
// record, so they wait in their own containers until design() puts everything together. After
// apply() has returned false, error() holds the reason and design() still gives what was read up
// to there.
class Reader
{
public:
    explicit Reader(const Design &start)
        : m_design(start)
    {
        // Names and items are appended as their lines come, so those of the starting design have
        // to go first. The other settings stay, and a setting no line mentions keeps its starting
        // value.
        m_design.names.clear();
        m_design.backToFront.clear();
        const QStringList parts = cardPartNames();
        m_taken = QSet<QString>(parts.begin(), parts.end());
        // These two are reserved so that a picture cannot take them; applyText() lets them through
        // before it asks nameProblem().
        m_taken << Design::InscriptionName << Design::NamesName;
    }

    bool apply(const QString &line);
    Design design() const
    {
        Design design = m_design;
        // Applied last, so the text in the inscription's record wins over TXTOMT whichever line
        // came first.
        if (m_inscription)
            design.inscription = *m_inscription;
        for (DesignItem &item : design.backToFront) {
            const bool text = item.kind == DesignItem::Kind::Text;
            // Looked up by name once all lines are in. A flag line whose name matches no text item
            // has no effect, and a picture gets no flags.
            item.uprightRuns = text ? m_uprightRuns.value(item.name) : UprightRuns();
            item.centred = text && m_centred.contains(item.name);
        }
        return design;
    }
    QString error() const { return m_error; }

private:
    bool fail(const QString &error)
    {
        m_error = error;
        return false;
    }
    bool applyText(const QString &value);
    bool applyPicture(const QString &value);
    QString nameProblem(const QString &name) const;
    void bringToFront(const DesignItem &item);

    Design m_design;
    QSet<QString> m_taken;
    QHash<QString, UprightRuns> m_uprightRuns;  // the text items named by TCY… lines
    QSet<QString> m_centred;                    // and by CTRFLD lines
    QString m_error;
    // Counts text and picture records together.
    int m_records = 0;
    // Without a value when no record for the inscription was read, which differs from a record
    // with an empty text.
    std::optional<QString> m_inscription;
};

// False stops the reading. A tag no branch knows is passed over as success, so files with further
// kinds of line still open.
bool Reader::apply(const QString &line)
{
    const QString tag = line.left(TagLength);
    const QString value = line.mid(TagLength);
    if (tag == u"OPTOMT"_s) {
        // Text that is no number counts as 1, while a number outside 1 to 3 leaves the kind as it
        // was.
        const int kind = parseInt(value, 1);
        if (kind >= 1 && kind <= 3)
            m_design.kind = kind;
    } else if (tag == u"OPTSOL"_s) {
        const int align = parseInt(value, 1);
        // The file counts from 1 and the table from 0: OPTSOL2 takes index 1, Left.
        if (align >= 1 && align <= 3)
            m_design.namesAlignment = AlignmentByNumber[align - 1];
    } else if (tag == u"GYOKAN"_s || tag == u"OFFSUD"_s || tag == u"OFFSLR"_s) {
        const std::optional<double> number = parseDecimal(value);
        // Unlike the whole numbers, which fall back to a default, an unreadable decimal ends the
        // reading with a message.
        if (!number)
            return fail(notANumberMessage(value));
        if (tag == u"GYOKAN"_s)
            m_design.nameSpacing = oneDecimal(*number, 0, MaxNameSpacing);
        else if (tag == u"OFFSUD"_s)
            m_design.offsetY = oneDecimal(*number, -MaxOffset, MaxOffset);
        else
            m_design.offsetX = oneDecimal(*number, -MaxOffset, MaxOffset);
    } else if (tag == u"MIZCMB"_s) {
        // A kind not in the list means none.
        const int kind = parseInt(value, 0);
        m_design.mizuhikiKind = kind >= 0 && kind < Mizuhiki::KindCount ? kind : 0;
    } else if (const auto *upright = std::find_if(std::begin(UprightRunTags), std::end(UprightRunTags),
                                                  [&tag](const UprightRunTag &t) { return t.tag == tag; });
               upright != std::end(UprightRunTags)) {
        // Added to what earlier lines gave: TCYFLDmemo and TCYLNGmemo together leave memo with
        // both flags. The first line for a name starts from an empty set.
        m_uprightRuns[value] |= upright->run;
    } else if (tag == CentredTag) {
        m_centred.insert(value);
    } else if (tag == NamesTitleTag) {
        m_design.namesTitle = value == u"1"_s;
    } else if (tag == u"TXTOMT"_s) {
        // The rest of the line as it stands: quotes and commas have no special meaning here or in
        // NAMEMJ lines.
        m_design.inscription = value;
    } else if (tag == u"NAMEMJ"_s) {
        if (m_design.names.size() >= MaxNameLines)
            return fail(tooManyNamesMessage());
        m_design.names.append(value);
    } else if (tag == u"FLDDAT"_s || tag == u"IMGDAT"_s) {
        // Counted before the record is parsed, so a picture that is then left out because its file
        // has gone uses up one of the places too.
        if (++m_records > MaxItemRecords)
            return fail(tooManyItemsMessage());
        return tag == u"FLDDAT"_s ? applyText(value) : applyPicture(value);
    }
    return true;
}

QString Reader::nameProblem(const QString &name) const
{
    if (!isValidItemName(name))
        return unusableItemNameMessage(name);
    if (m_taken.contains(name))
        return takenItemNameMessage(name);
    return {};
}

// Takes out an item of the same name before appending, so names stay unique in the list. This
// matters for the inscription and the names, whose records may repeat: the last one wins and lies
// in front.
void Reader::bringToFront(const DesignItem &item)
{
    m_design.backToFront.removeIf([&](const DesignItem &i) { return i.name == item.name; });
    m_design.backToFront.append(item);
}

bool Reader::applyText(const QString &value)
{
    QString error;
    const std::optional<TextRecord> r = parseTextRecord(value, &error);
    if (!r)
        return fail(error);
    // Any other name must be valid and new, and is taken from here on, so a second record with it
    // fails.
    if (r->name != Design::InscriptionName && r->name != Design::NamesName) {
        error = nameProblem(r->name);
        if (!error.isEmpty())
            return fail(error);
        m_taken.insert(r->name);
    }
    DesignItem item;
    item.name = r->name;
    item.position = QPoint(r->left, r->top);
    item.fontName = r->fontName;
    item.fontSize = r->fontSize;
    item.color = colorFromWin(r->color);
    item.vertical = r->tate;
    item.italic = r->ita;
    item.bold = r->bold;
    // The inscription and the names are the design's own: the inscription item shows
    // what its record says (whatever TXTOMT said), the names come as NAMEMJ lines.
    if (r->name == Design::InscriptionName)
        m_inscription = r->text;
    else if (r->name != Design::NamesName)
        item.text = r->text;
    bringToFront(item);
    return true;
}

bool Reader::applyPicture(const QString &value)
{
    QString error;
    const std::optional<PictureRecord> r = parsePictureRecord(value, &error);
    if (!r)
        return fail(error);
    const QFileInfo file(r->path);
    // Tested before the name, so a record skipped here neither fails on a bad name nor reserves a
    // good one.
    if (!file.exists())
        return true;  // a picture moved away: the design opens without it
    error = nameProblem(r->name);
    // Has to come before the cache is asked, and the error it sets also keeps the cache from being
    // asked at all.
    if (error.isEmpty() && !file.isFile())  // a FIFO or a device would block the reader
        error = unreadablePictureMessage(r->path);
    // Decodes the picture small and keeps it in the shared cache, where later drawing finds its
    // entry.
    if (error.isEmpty())
        error = PictureCache::instance().check(r->path).error;
    if (!error.isEmpty())
        return fail(error);
    m_taken.insert(r->name);
    DesignItem item;
    item.kind = DesignItem::Kind::Picture;
    item.name = r->name;
    item.geometry = QRect(r->left, r->top, r->width, r->height);
    item.picturePath = r->path;
    bringToFront(item);
    return true;
}

} // namespace

// `error` must not be null and is left untouched on success, so the caller has to pass it empty to
// tell the outcomes apart. When the first line is not the tag, `start` comes back unchanged; when
// a later line fails, the design read up to that line comes back along with the error.
Design readDesign(const QStringList &lines, const Design &start, QString *error)
{
    if (lines.isEmpty() || lines.first() != fileTag()) {
        *error = notADesignMessage();
        return start;
    }
    Reader reader(start);
    // Runs over the tag line as well, which apply() passes over as an unknown tag.
    for (const QString &line : lines) {
        if (!reader.apply(line)) {
            *error = reader.error();
            break;
        }
    }
    return reader.design();
}

// Produces what readDesign() takes in, starting with the tag line it insists on. Names,
// inscription and paths go in as they are, so none of them may hold a line break: the rest would
// be read as a line of its own.
QStringList designLines(const Design &design)
{
    QStringList lines{fileTag()};
    lines.append(u"OPTOMT"_s + QString::number(design.kind));
    lines.append(u"OPTSOL"_s + QString::number(alignmentNumber(design.namesAlignment)));
    lines.append(u"GYOKAN"_s + formatDecimal(design.nameSpacing));
    lines.append(u"MIZCMB"_s + QString::number(design.mizuhikiKind));
    lines.append(u"OFFSLR"_s + formatDecimal(design.offsetX));
    lines.append(u"OFFSUD"_s + formatDecimal(design.offsetY));
    // Written here and again in the inscription's record below; this line carries it when the
    // design has no such item.
    lines.append(u"TXTOMT"_s + design.inscription);
    for (const QString &name : design.names)
        lines.append(u"NAMEMJ"_s + name);
    // Back to front: reading brings each record to the front in turn.
    for (const DesignItem &item : design.backToFront) {
        if (item.kind == DesignItem::Kind::Picture) {
            const QRect &g = item.geometry;
            lines.append(u"IMGDAT"_s + pictureRecordValue({item.name, g.top(), g.left(), g.height(), g.width(),
                                                           item.picturePath}));
            continue;
        }
        TextRecord r;
        r.name = item.name;
        r.fontName = item.fontName;
        r.fontSize = item.fontSize;
        r.color = winFromColor(item.color);
        r.top = item.position.y();
        r.left = item.position.x();
        r.tate = item.vertical;
        r.ita = item.italic;
        r.bold = item.bold;
        // The item's own text is not used for the inscription: the design's is, so the record and
        // the TXTOMT line agree. For the names the field stays empty.
        if (item.name == Design::InscriptionName)
            r.text = design.inscription;
        else if (item.name != Design::NamesName)  // the names travel as NAMEMJ lines
            r.text = item.text;
        lines.append(u"FLDDAT"_s + textRecordValue(r));
    }
    // After the records, in lines of their own that readers not knowing them pass over.
    if (design.namesTitle)
        lines.append(NamesTitleTag + u"1"_s);
    // One line for each flag that is set: a text item memo with Digits and the centre line gives
    // TCYFLDmemo and CTRFLDmemo. An item without flags adds nothing.
    for (const DesignItem &item : design.backToFront) {
        for (const UprightRunTag &upright : UprightRunTags) {
            if (item.kind == DesignItem::Kind::Text && item.uprightRuns.testFlag(upright.run))
                lines.append(upright.tag + item.name);
        }
        if (item.kind == DesignItem::Kind::Text && item.centred)
            lines.append(CentredTag + item.name);
    }
    return lines;
}

} // namespace DesignFile
