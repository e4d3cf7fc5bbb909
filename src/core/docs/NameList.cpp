/*
 * Reads a list of names from comma- or tab-separated text and fills designs from its rows. read()
 * loads the file and parse() splits it into rows, setting a header row apart. guessColumns()
 * proposes what the columns hold, entries() turns the rows into names, title, inscription and
 * copies, and applied() puts one entry into a copy of a design. The row texts and their line
 * numbers are parallel lists that must change together, because messages name the line in the
 * file. A failure anywhere refuses the whole list.
 */
#include "core/docs/NameList.h"

#include "core/model/Design.h"
#include "core/model/NameCustoms.h"
#include "core/platform/RegularFile.h"
#include "core/settings/Cp932.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

constexpr int MaxCopies = 999;

// A control character other than tab, carriage return or line feed marks the content as something
// other than text; a zero byte is enough.
bool isText(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\r' && c != u'\n')
            return false;
    }
    return true;
}

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

bool containsAny(const QString &cell, const QStringList &words)
{
    return std::any_of(words.begin(), words.end(),
                       [&cell](const QString &word) { return cell.contains(word, Qt::CaseInsensitive); });
}

// What the header's words say a column holds.
const QStringList &giverWords()
{
    static const QStringList words{u"名前"_s, u"氏名"_s, u"連名"_s, u"贈り主"_s, u"贈主"_s, u"name"_s};
    return words;
}
const QStringList &titleWords()
{
    static const QStringList words{u"会社"_s, u"社名"_s, u"肩書"_s, u"役職"_s};
    return words;
}
// A reading is not a name to print.
const QStringList &readingWords()
{
    static const QStringList words{u"ふりがな"_s, u"フリガナ"_s, u"よみ"_s, u"ヨミ"_s, u"カナ"_s};
    return words;
}

bool isBlank(const QStringList &row)
{
    // Also true for a row with no cells.
    return std::all_of(row.begin(), row.end(), [](const QString &cell) { return cell.trimmed().isEmpty(); });
}

// The names of a cell: one a line, as 連名 typed into one cell.
QStringList namesIn(const QString &cell)
{
    QStringList names;
    // Trimming also removes a carriage return left before the line feed, and empty lines yield no
    // name.
    for (const QString &line : cell.split(u'\n')) {
        const QString name = line.trimmed();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

} // namespace

std::optional<NameList> NameList::read(const QString &path, QString *error)
{
    const RegularFile::Result file = RegularFile::read(path, MaxFileBytes);
    if (!file.ok()) {
        *error = u"名簿を読み込めません。\r\n%1\r\n%2"_s.arg(shown(path), RegularFile::reasonText(file));
        return std::nullopt;
    }
    return parse(file.bytes, path, error);
}

std::optional<NameList> NameList::parse(const QByteArray &bytes, const QString &path, QString *error)
{
    const QString text = Cp932::decodeGuessingUtf8(bytes);
    if (!isText(text)) {
        *error = u"名簿ではありません（文字のファイルではありません）。\r\n%1"_s.arg(shown(path));
        return std::nullopt;
    }
    // Tabs when the first line has more of them than commas: a tab-separated export.
    const qsizetype firstEnd = text.indexOf(u'\n');
    // Without a line feed the whole text counts as the first line. A tie, including a line with
    // neither character, means commas.
    const QStringView first = QStringView(text).left(firstEnd < 0 ? text.size() : firstEnd);
    const QChar separator = first.count(u'\t') > first.count(u',') ? u'\t' : u',';

    NameList list;
    list.m_path = path;
    QStringList row;
    QString field;
    int line = 1;
    // `line` is where reading stands and `rowLine` where the current row began. They differ when a
    // quoted cell runs over several lines, and messages name the row's beginning.
    int rowLine = 1;
    qsizetype rowChars = 0;
    bool quoted = false;
    // Tells a row holding just an empty quoted cell from a line with nothing on it; the first
    // counts as a blank row, the second not at all.
    bool wasQuoted = false;
    QString problem;
    // Limits a shop's list never reaches and a hostile file reaches at once: checked while
    // reading, so memory stays flat whatever the file holds.
    const auto endField = [&] {
        // These helpers only record the problem; the reading loop ends when it sees one.
        if (row.size() >= MaxColumns)
            problem = u"名簿の %1 行目の列が多すぎます（%2 列まで）。"_s.arg(rowLine).arg(MaxColumns);
        row.append(field);
        field.clear();
    };
    const auto grow = [&](QChar c) {
        field += c;
        // The cell being read is not in `row` yet, hence the size plus one for its column.
        // `rowChars` counts the characters of cells, without separators or enclosing quotes.
        if (field.size() > MaxCellChars)
            problem = u"名簿の %1 行目、%2 列目が長すぎます（%3 文字まで）。"_s.arg(rowLine).arg(row.size() + 1).arg(MaxCellChars);
        else if (++rowChars > MaxRowChars)
            problem = u"名簿の %1 行目が長すぎます（%2 文字まで）。"_s.arg(rowLine).arg(MaxRowChars);
    };
    const auto endRow = [&] {
        // The last cell of a row has no separator after it, so it is closed here.
        endField();
        // A line with nothing on it is no row; one of empty cells (",,,") is left out.
        if (row.size() == 1 && row.first().isEmpty() && !wasQuoted) {
            // nothing on the line at all
        } else if (isBlank(row)) {
            ++list.m_blankRows;
        } else {
            // One more than the limit: the first row may be the header.
            if (list.m_rows.size() > MaxRows)
                problem = u"名簿の行が多すぎます（%1 行まで）。%2 行目で読むのをやめました。"_s.arg(MaxRows).arg(rowLine);
            list.m_rows.append(row);
            list.m_rowLines.append(rowLine);
        }
        row.clear();
        rowChars = 0;
        wasQuoted = false;
        // Relies on `line` having been advanced before the row is ended.
        rowLine = line;
    };
    for (qsizetype i = 0; i < text.size() && problem.isEmpty(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                // A doubled quote inside a quoted cell stands for one: "a""b" reads as a"b.
                // Separators and line breaks in there are part of the cell.
                if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                    grow(u'"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == u'\n')
                    ++line;
                grow(c);
            }
            continue;
        }
        // A quote opens a quoted cell only at the cell's start; after other characters, as in 5",
        // it is kept as text.
        if (c == u'"' && field.isEmpty()) {
            quoted = true;
            wasQuoted = true;
        } else if (c == separator) {
            endField();
        } else if (c == u'\r' || c == u'\n') {
            // A carriage return and line feed pair is one line end, otherwise each line would
            // count twice.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            ++line;
            endRow();
        } else {
            grow(c);
        }
    }
    if (problem.isEmpty() && quoted)
        problem = u"名簿の %1 行目の引用符 \" が閉じられていません。"_s.arg(rowLine);
    // Ends a last row that has no line break after it. When the text does end in one, nothing is
    // pending and no extra row appears.
    if (problem.isEmpty() && (!field.isEmpty() || !row.isEmpty() || wasQuoted))
        endRow();
    if (!problem.isEmpty()) {
        *error = problem + u"\r\n"_s + shown(path);
        return std::nullopt;
    }

    // A header row names its columns with the words a list uses for them.
    static const QStringList headerWords = giverWords() + titleWords() + QStringList{u"表書"_s, u"部数"_s, u"枚数"_s};
    if (!list.m_rows.isEmpty()) {
        const QStringList &top = list.m_rows.first();
        // One cell with a known word is enough, and only the first row that is not blank is looked
        // at.
        const bool header =
            std::any_of(top.begin(), top.end(), [](const QString &cell) { return containsAny(cell, headerWords); });
        if (header) {
            list.m_header = top;
            list.m_rows.removeFirst();
            list.m_rowLines.removeFirst();
        }
    }
    // Checked again now that the header is known: while reading, one row over the limit was let
    // through in case the first was a header.
    if (list.m_rows.size() > MaxRows) {
        *error = u"名簿の行が多すぎます（%1 行まで）。%2 行目で読むのをやめました。\r\n%3"_s.arg(MaxRows)
                     .arg(list.m_rowLines.last())
                     .arg(shown(path));
        return std::nullopt;
    }
    if (list.m_rows.isEmpty()) {
        *error = u"名簿に名前の行がありません。\r\n%1"_s.arg(shown(path));
        return std::nullopt;
    }
    return list;
}

NameList::Columns NameList::guessColumns() const
{
    Columns columns;
    for (int i = 0; i < m_header.size(); ++i) {
        const QString &cell = m_header.at(i);
        // The order of these tests matters. A heading such as 氏名フリガナ contains a word for names
        // too, so readings are ruled out before names are looked for. The first title column wins,
        // several name columns are all taken, and for the inscription and copies the last match
        // stands.
        if (cell.contains(u"表書"_s))
            columns.inscription = i;
        else if (cell.contains(u"部数"_s) || cell.contains(u"枚数"_s))
            columns.copies = i;
        else if (containsAny(cell, readingWords()))
            continue;
        else if (containsAny(cell, titleWords()))
            columns.title = columns.title < 0 ? i : columns.title;
        else if (containsAny(cell, giverWords()))
            columns.names.append(i);
    }
    // Without a recognised name column, as in a list with no header, the first column is taken for
    // the names unless it already serves another purpose.
    if (columns.names.isEmpty() && columns.inscription != 0 && columns.copies != 0 && columns.title != 0)
        columns.names.append(0);
    return columns;
}

std::optional<QList<NameList::Entry>> NameList::entries(const Columns &columns, QString *error) const
{
    // Rows may differ in length. A column is refused only when it lies beyond the header and every
    // row; in a shorter row value() gives an empty cell. A negative column means that it is not
    // used.
    qsizetype widest = m_header.size();
    for (const QStringList &row : m_rows)
        widest = qMax(widest, row.size());
    QList<int> used = columns.names;
    used << columns.title << columns.inscription << columns.copies;
    for (int column : std::as_const(used)) {
        if (column >= widest) {
            *error = u"名簿に %1 列目がありません（%2 列まで）。\r\n%3"_s.arg(column + 1).arg(widest).arg(shown(m_path));
            return std::nullopt;
        }
    }

    QList<Entry> entries;
    entries.reserve(m_rows.size());
    for (qsizetype r = 0; r < m_rows.size(); ++r) {
        const QStringList &row = m_rows.at(r);
        Entry entry;
        entry.line = m_rowLines.at(r);
        for (int column : columns.names)
            entry.names += namesIn(row.value(column));
        // A title takes a single line, so the lines of its cell are joined with a full-width
        // space.
        if (columns.title >= 0)
            entry.title = namesIn(row.value(columns.title)).join(QChar(0x3000));
        if (columns.inscription >= 0)
            entry.inscription = row.value(columns.inscription).trimmed();
        if (columns.copies >= 0) {
            const QString cell = row.value(columns.copies).trimmed();
            bool number = true;
            // An empty cell means one copy, and `number` stays true because nothing is converted.
            // 0, 1000 and text that is not a number end the reading with a message.
            const int copies = cell.isEmpty() ? 1 : cell.toInt(&number);
            if (!number || copies < 1 || copies > MaxCopies) {
                *error = u"名簿の %1 行目、%2 列目の部数「%3」は 1 から %4 の数ではありません。\r\n%5"_s.arg(entry.line)
                             .arg(columns.copies + 1)
                             .arg(cell)
                             .arg(MaxCopies)
                             .arg(shown(m_path));
                return std::nullopt;
            }
            entry.copies = copies;
        }
        // A row without names still makes an entry; applied() then leaves the design's own names
        // in place.
        entries.append(entry);
    }
    return entries;
}

Design NameList::applied(const Design &design, const Entry &entry)
{
    Design filled = design;
    // A company or title line stays above each row's names; a row's own replaces it.
    if (!entry.names.isEmpty())
        filled.names = NameCustoms::withGivers(design.names, design.namesTitle, entry.names);
    if (!entry.title.isEmpty()) {
        // Taken from `filled`, so the row's names, or the design's when the row has none, end up
        // below the new title. The design's own `namesTitle` still tells whether the first line is
        // an old title to drop, so the flag is set only afterwards. A design with 旧社 above 山田,
        // given the name 佐藤 and the title 新社, becomes 新社 above 佐藤.
        const QStringList givers = NameCustoms::givers(filled.names, design.namesTitle);
        filled.names = NameCustoms::withGivers({entry.title}, true, givers);
        filled.namesTitle = true;
    }
    if (!entry.inscription.isEmpty())
        filled.inscription = entry.inscription;
    return filled;
}
