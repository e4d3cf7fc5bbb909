#pragma once

#include "core/settings/DataTable.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

struct Design;

// What a gift is for (用途) and what the custom asks of its noshi: the mizuhiki, the kind
// of inscription list, the inscription with its usual alternatives, and the ink. The table is
// "Youto.txt" in the data folder, which a shop may extend; a line that cannot be read is left
// out and named once, never fatal.
class OccasionTable
{
public:
    static inline const QString FileName = QStringLiteral("Youto.txt");

    struct Occasion {
        QString name;
        int mizuhiki = 0;          // the kind list's index
        int regionalMizuhiki = -1; // where regional custom asks for another cord; -1: the same
        int kind = 1;              // 1 慶事, 2 仏事, 3 その他
        QStringList inscriptions;  // the first one is written
        bool paleInk = false;      // 薄墨 for the inscription and the names

        friend bool operator==(const Occasion &, const Occasion &) = default;
    };

    // The data folder's table; the shipped one when that file is missing or unreadable.
    static OccasionTable load(const QString &dataFolder);
    // The table from a file's rows (see DataTable).
    static OccasionTable fromRows(const QList<DataTable::Row> &rows, const QString &fileName);

    const QList<Occasion> &occasions() const { return m_occasions; }
    const Occasion *find(const QString &name) const;
    // The lines left out, as "Youto.txt: 12 行目（水引「…」がありません）".
    const QStringList &skipped() const { return m_skipped; }

    // The design dressed for the occasion: its mizuhiki (the regional one when
    // `regionalCustom`), kind, first inscription, and the ink of its inscription and names.
    static Design applied(const Design &design, const Occasion &occasion, bool regionalCustom);
    // The ink of condolences and the ordinary one.
    static QColor inkOf(bool pale);

private:
    void addRow(int line, const QStringList &fields, const QString &fileName);

    QList<Occasion> m_occasions;
    QHash<QString, qsizetype> m_index;  // by name: a long table loads in linear time
    QStringList m_skipped;
};
