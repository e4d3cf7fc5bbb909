#pragma once

#include "core/settings/DataTable.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The paper sizes the "用紙設定" dialog offers to fill in: the standard sheets, the postcard
// and the trade sizes of noshi paper. The table is "Papers.txt" in the data folder, which a
// shop may extend; a line that cannot be read is left out and named once, never fatal.
class PaperSizeTable
{
public:
    static inline const QString FileName = QStringLiteral("Papers.txt");

    struct Size {
        QString name;
        int widthTenths = 0;  // tenths of a millimetre, portrait
        int heightTenths = 0;
        QString source;  // where the size comes from; may be empty

        friend bool operator==(const Size &, const Size &) = default;
    };

    // The table at `path` (the data folder's Papers.txt); the shipped one when that file is
    // missing or unreadable.
    static PaperSizeTable load(const QString &path);
    static PaperSizeTable shipped();
    // The table from a file's rows (see DataTable); `fileName` names the lines left out.
    static PaperSizeTable fromRows(const QList<DataTable::Row> &rows, const QString &fileName);

    const QList<Size> &sizes() const { return m_sizes; }
    const Size *find(const QString &name) const;
    // The lines left out, as "Papers.txt: 3 行目（幅「abc」は数ではありません）".
    const QStringList &skipped() const { return m_skipped; }

    // "210" or "148.5": millimetres as the table and the dialog write them.
    static QString millimetres(int tenths);

private:
    void addRow(int line, const QStringList &fields, const QString &fileName);

    QList<Size> m_sizes;
    QHash<QString, qsizetype> m_index;  // by name: a long table loads in linear time
    QStringList m_skipped;
};
