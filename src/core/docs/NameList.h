#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct Design;

// A list of givers to print one noshi each for: a CSV or tab-separated file as spreadsheets
// and address books export it (UTF-8 with or without a byte-order mark, UTF-16 with one, or
// code page 932; quoted fields with commas, doubled quotes and line breaks), with or without
// a header row.
class NameList
{
public:
    // A real list is a few thousand rows; anything near these is not a name list.
    static constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;
    static constexpr int MaxRows = 10'000;
    static constexpr int MaxColumns = 50;
    static constexpr int MaxCellChars = 200;
    static constexpr int MaxRowChars = 2'000;

    // Which columns (from 0) hold what. Empty cells leave the design's own value.
    struct Columns {
        QList<int> names;      // one 連名 line each, in this order
        int inscription = -1;  // none: the design's
        int copies = -1;       // none: one each
        int title = -1;        // the company or title line (会社名・肩書) above them; none: the design's

        friend bool operator==(const Columns &, const Columns &) = default;
    };

    // One row of the list, ready to print.
    struct Entry {
        int line = 0;  // where the row starts in the file, from 1 (for messages)
        QStringList names;
        QString title;        // empty: the design's
        QString inscription;  // empty: the design's
        int copies = 1;
    };

    // The list in `path`; nothing, with a message naming the file and the row, when it cannot
    // be read, is not a list, or goes past a limit above (the message names it).
    static std::optional<NameList> read(const QString &path, QString *error);
    // The same from a file's bytes; `path` only names it in messages.
    static std::optional<NameList> parse(const QByteArray &bytes, const QString &path, QString *error);

    QStringList header() const { return m_header; }  // empty when the file has none
    const QList<QStringList> &rows() const { return m_rows; }
    // Rows whose cells were all empty (a spreadsheet leaves ",,," lines at the end): left out.
    int blankRows() const { return m_blankRows; }

    // The columns the header names: givers (名前, 氏名, お名前, 連名…, 贈り主), the company or
    // title line (会社名, 社名, 肩書), 表書き and 部数; any other column is left alone. Without
    // a header, the first column holds the name.
    Columns guessColumns() const;
    // The rows as entries through `columns` (a row shorter than the others has empty cells
    // at its end, as spreadsheets write them); a names cell of several lines gives a name a
    // line. Nothing, with a message naming the file, the row and the column, when a column is
    // in no row at all or a count of copies is not a number from 1 to 999.
    std::optional<QList<Entry>> entries(const Columns &columns, QString *error) const;

    // The design with an entry's names, title and inscription put in (empty ones leave it as
    // it is); the names go under the company or title line, the row's or the design's.
    static Design applied(const Design &design, const Entry &entry);

private:
    QString m_path;
    QStringList m_header;
    QList<QStringList> m_rows;
    QList<int> m_rowLines;
    int m_blankRows = 0;
};
