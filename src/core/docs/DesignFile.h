#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

struct Design;

// The design file (".kzru"): a tag line, then lines of a six-character tag followed at once
// by its value. Item records are comma-separated fields; texts and font names are quoted.
namespace DesignFile {

inline constexpr qsizetype TagLength = 6;
// A real design is a few kilobytes; anything near these is broken or hostile.
inline constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;
inline constexpr qsizetype MaxLineChars = 64 * 1024;
inline constexpr int MaxItemRecords = 200;
// Names side by side on one sheet: far beyond any 連名, short of what would take the window
// seconds to lay out.
inline constexpr int MaxNameLines = 100;
// Records come out within these, so a broken file cannot ask for absurd fonts or pictures;
// a real design is far inside them.
inline constexpr int MaxFontSize = 1638;       // points, either sign
inline constexpr int MaxPosition = 100'000;    // pixels, either sign
inline constexpr int MaxPictureSide = 16'384;  // pixels

QString fileTag();  // "KZRUDT"

struct TextRecord {
    QString name;
    QString fontName;
    int fontSize = 11;
    quint32 color = 0;  // Windows order, red in the low byte
    int top = 0;
    int left = 0;
    bool tate = false;
    bool ita = false;
    bool bold = false;
    QString text;
};

struct PictureRecord {
    QString name;
    int top = 0;
    int left = 0;
    int height = 0;
    int width = 0;
    QString path;
};

// The given path with its last extension (if any) replaced by ".kzru" / ".kzrp".
QString designPath(const QString &path);
QString printerSettingsPath(const QString &path);

// The reader's splitting rule for item records.
QStringList splitFields(const QString &value);
QString quoted(const QString &field);

QString textRecordValue(const TextRecord &record);
QString pictureRecordValue(const PictureRecord &record);
// Nothing (with the reason in *error) when the record has too few fields. Unparsable
// numbers take their defaults; sizes and places are kept within the bounds above.
std::optional<TextRecord> parseTextRecord(const QString &value, QString *error);
std::optional<PictureRecord> parsePictureRecord(const QString &value, QString *error);

// Shortest general form, up to 15 significant digits, the locale's decimal separator.
QString formatDecimal(double value, const QLocale &locale = QLocale());
std::optional<double> parseDecimal(const QString &text, const QLocale &locale = QLocale());
int parseInt(const QString &text, int fallback);
// True for 1 and for anything that is not an integer; false for every other integer.
bool parseFlag(const QString &text);
// Letters, digits and underscores, not starting with a digit: what an item may be named.
bool isValidItemName(const QString &name);

// The lines of a design file (any encoding our readers take, any line ends). Nothing, with
// the reason in *error, when it cannot be read, is too large, has a huge line, or is empty
// (unless allowEmpty: then no lines).
std::optional<QStringList> readLines(const QString &path, QString *error, bool allowEmpty = false);
// Every line ended by CR LF, code page 932 (UTF-8 with a BOM when that would lose text),
// written atomically: a failed write leaves the old file as it was.
bool writeLines(const QString &path, const QStringList &lines, QString *error);

// Names the card's own parts already go by: an item of that name cannot be added.
QStringList cardPartNames();

// The design of a file's lines (the tag line first), read over `start`: its names and items
// are replaced, its other values only where the file has a good line for them. A text
// record of the inscription or names item replaces that item and brings it to the front;
// a picture whose file has gone is left out. When the lines are not a good design, *error
// gets the message opening it shows and the design is what was read before the bad line
// (`start` itself when the first line is not the file tag).
Design readDesign(const QStringList &lines, const Design &start, QString *error);
// The lines of a design file (the tag line first).
QStringList designLines(const Design &design);

// What the user is told when a design cannot be opened.
// The .kzrp beside it is missing, not ours, or names a sheet no printer takes (`reason`).
QString printerSettingsUnreadableMessage(const QString &reason = {});
QString notADesignMessage();
QString notANumberMessage(const QString &value);
QString tooManyItemsMessage();
QString tooManyNamesMessage();
QString unusableItemNameMessage(const QString &name);
QString takenItemNameMessage(const QString &name);
QString unreadablePictureMessage(const QString &path);

} // namespace DesignFile
