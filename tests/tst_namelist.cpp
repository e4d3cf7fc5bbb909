// Name lists as spreadsheets and address books write them: each encoding, quoting, header
// rows or none, short rows, and the lists that are not lists, with the row named.
#include "core/docs/NameList.h"
#include "core/model/Design.h"

#include <QStringEncoder>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QByteArray utf16WithMark(const QString &text)
{
    QStringEncoder encoder(QStringEncoder::Utf16LE);
    return QByteArray("\xFF\xFE") + QByteArray(encoder.encode(text));
}

// 山田太郎 and 佐藤花子 in code page 932.
const QByteArray cp932Rows("\x8e\x52\x93\x63\x91\xbe\x98\x59\r\n\x8d\xb2\x93\xa1\x89\xd4\x8e\x71\r\n");

QList<NameList::Entry> entriesOf(const QByteArray &bytes, const NameList::Columns *columns = nullptr)
{
    QString error;
    const std::optional<NameList> list = NameList::parse(bytes, u"list.csv"_s, &error);
    if (!list) {
        qWarning("%s", qPrintable(error));
        return {};
    }
    return list->entries(columns ? *columns : list->guessColumns(), &error).value_or(QList<NameList::Entry>());
}

QStringList namesOf(const QList<NameList::Entry> &entries)
{
    QStringList names;
    for (const NameList::Entry &entry : entries)
        names.append(entry.names.join(u'/'));
    return names;
}

} // namespace

class TstNameList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QString rows = u"山田太郎\r\n佐藤花子\r\n"_s;
        QTest::newRow("UTF-8") << rows.toUtf8();
        QTest::newRow("UTF-8 with a byte-order mark") << QByteArray("\xEF\xBB\xBF") + rows.toUtf8();
        QTest::newRow("UTF-16 with a byte-order mark") << utf16WithMark(rows);
        QTest::newRow("code page 932") << cp932Rows;
        QTest::newRow("LF only, no final line end") << u"山田太郎\n佐藤花子"_s.toUtf8();
    }
    void encodings()
    {
        QFETCH(QByteArray, bytes);
        QCOMPARE(namesOf(entriesOf(bytes)), (QStringList{u"山田太郎"_s, u"佐藤花子"_s}));
    }

    // Quotes keep commas, doubled quotes and line breaks inside one field (a name a line); a
    // blank line is no row; the row's line in the file is where it starts.
    void quotedFields()
    {
        const QByteArray bytes = u"\"山田, 太郎\",x\r\n\r\n\"佐藤\"\"花子\"\"\"\r\n\"鈴木\n一郎\"\r\n高橋\r\n"_s.toUtf8();
        const QList<NameList::Entry> entries = entriesOf(bytes);
        QCOMPARE(namesOf(entries), (QStringList{u"山田, 太郎"_s, u"佐藤\"花子\""_s, u"鈴木/一郎"_s, u"高橋"_s}));
        QCOMPARE(entries.at(1).line, 3);
        QCOMPARE(entries.at(3).line, 6);
    }

    // A header names the columns: several names columns become the 連名 in order, empty
    // cells are left out, and a short row has empty cells at its end.
    void headerRow()
    {
        const QByteArray bytes = u"部数\t氏名\t表書き\t連名2\t連名3\t連名4\t連名5\r\n"
                                 "2\t山田太郎\t御礼\t花子\t一郎\t次郎\t三郎\r\n"
                                 "\t佐藤\t\t\t恵\r\n"
                                 "1\t鈴木\r\n"_s.toUtf8();
        QString error;
        const std::optional<NameList> list = NameList::parse(bytes, u"list.tsv"_s, &error);
        QVERIFY(list);
        QCOMPARE(list->header().size(), 7);
        const NameList::Columns columns = list->guessColumns();
        QCOMPARE(columns, (NameList::Columns{{1, 3, 4, 5, 6}, 2, 0}));
        const QList<NameList::Entry> entries = *list->entries(columns, &error);
        QCOMPARE(namesOf(entries), (QStringList{u"山田太郎/花子/一郎/次郎/三郎"_s, u"佐藤/恵"_s, u"鈴木"_s}));
        QCOMPARE(entries.at(0).copies, 2);
        QCOMPARE(entries.at(1).copies, 1);  // empty: one
        QCOMPARE(entries.at(0).inscription, u"御礼"_s);

        // Into a design: names and inscription replaced where the row has them.
        Design design;
        design.inscription = u"御祝"_s;
        design.names = {u"見本"_s};
        const Design first = NameList::applied(design, entries.at(0));
        QCOMPARE(first.inscription, u"御礼"_s);
        QCOMPARE(first.names.size(), 5);
        QCOMPARE(NameList::applied(design, entries.at(1)).inscription, u"御祝"_s);
        NameList::Entry empty;
        QCOMPARE(NameList::applied(design, empty).names, QStringList{u"見本"_s});
        design.names = {u"山田商店"_s, u"見本"_s};
        design.namesTitle = true;
        QCOMPARE(NameList::applied(design, entries.at(1)).names, (QStringList{u"山田商店"_s, u"佐藤"_s, u"恵"_s}));
    }

    // Without a header the first column holds the name, and columns given by number win.
    void noHeader()
    {
        const QByteArray bytes = u"山田,御礼,3\r\n佐藤,,\r\n"_s.toUtf8();
        QCOMPARE(namesOf(entriesOf(bytes)), (QStringList{u"山田"_s, u"佐藤"_s}));
        const NameList::Columns columns{{0}, 1, 2};
        const QList<NameList::Entry> entries = entriesOf(bytes, &columns);
        QCOMPARE(entries.at(0).copies, 3);
        QCOMPARE(entries.at(0).inscription, u"御礼"_s);
        QCOMPARE(entries.at(1).inscription, QString());
    }

    // What a counter's list holds besides the givers: only columns whose header names a giver
    // are names; a company column is the title line above them, a reading is no name.
    void headerColumns_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<NameList::Columns>("columns");
        QTest::newRow("company and giver") << u"会社名,氏名"_s << NameList::Columns{{1}, -1, -1, 0};
        QTest::newRow("title, names, reading") << u"肩書,お名前,ふりがな,連名2"_s << NameList::Columns{{1, 3}, -1, -1, 0};
        QTest::newRow("giver, order number, date") << u"贈り主,注文番号,お届け日"_s << NameList::Columns{{0}, -1, -1, -1};
        QTest::newRow("社名 only: the first column is no name")
            << u"社名,表書き"_s << NameList::Columns{{}, 1, -1, 0};
    }
    void headerColumns()
    {
        QFETCH(QString, header);
        QFETCH(NameList::Columns, columns);
        QString error;
        const std::optional<NameList> list = NameList::parse((header + u"\r\nA,B,C,D\r\n"_s).toUtf8(), u"l.csv"_s, &error);
        QVERIFY2(list, qPrintable(error));
        QCOMPARE(list->guessColumns(), columns);
    }

    // Blank rows are left out and counted; a cell of several lines is 連名; a row's company
    // goes on the title line above its names.
    void rowsAsWritten()
    {
        const QByteArray bytes = u"会社名,氏名,表書き\r\n"
                                 "山田商事,\"山田太郎\r\n山田花子\",\r\n"
                                 ",佐藤一郎,御礼\r\n"
                                 ",,\r\n"
                                 " , ,\r\n"_s.toUtf8();
        QString error;
        const std::optional<NameList> list = NameList::parse(bytes, u"l.csv"_s, &error);
        QVERIFY2(list, qPrintable(error));
        QCOMPARE(list->blankRows(), 2);
        const QList<NameList::Entry> entries = *list->entries(list->guessColumns(), &error);
        QCOMPARE(namesOf(entries), (QStringList{u"山田太郎/山田花子"_s, u"佐藤一郎"_s}));
        QCOMPARE(entries.at(0).title, u"山田商事"_s);

        Design design;
        design.names = {u"見本"_s};
        const Design withCompany = NameList::applied(design, entries.at(0));
        QCOMPARE(withCompany.names, (QStringList{u"山田商事"_s, u"山田太郎"_s, u"山田花子"_s}));
        QVERIFY(withCompany.namesTitle);
        design.names = {u"鈴木商店"_s, u"見本"_s};
        design.namesTitle = true;
        QCOMPARE(NameList::applied(design, entries.at(0)).names,
                 (QStringList{u"山田商事"_s, u"山田太郎"_s, u"山田花子"_s}));
        QCOMPARE(NameList::applied(design, entries.at(1)).names, (QStringList{u"鈴木商店"_s, u"佐藤一郎"_s}));
    }

    // Limits no shop reaches and a hostile file does at once: refused while reading, with the
    // row and the limit named; a list just inside them reads.
    void limits_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");  // empty: the list reads
        QByteArray rows = "氏名\n";
        for (int i = 0; i < NameList::MaxRows; ++i)
            rows += "A\n";
        QTest::newRow("as many rows as allowed, and a header") << rows << QString();
        QTest::newRow("a row too many") << rows + "B\n" << u"行が多すぎます（10000 行まで）。10002 行目"_s;
        QTest::newRow("a million one-letter lines") << QByteArray("A\n").repeated(1'000'000)
                                                    << u"行が多すぎます（10000 行まで）"_s;
        QTest::newRow("as many columns as allowed") << QByteArray(49, ',') + "A\n" << QString();
        QTest::newRow("a column too many") << "A\n" + QByteArray(50, ',') + "B\n" << u"2 行目の列が多すぎます（50 列まで）"_s;
        QTest::newRow("megabytes of commas") << QByteArray(15'000'000, ',') << u"1 行目の列が多すぎます"_s;
        QTest::newRow("a cell as long as allowed") << QByteArray(200, 'A') + "\n" << QString();
        QTest::newRow("a cell too long") << "A,\"" + QByteArray(201, 'B') + "\"\n" << u"1 行目、2 列目が長すぎます（200 文字まで）"_s;
        QTest::newRow("a 9 MB cell") << QByteArray(9'000'000, 'A') << u"1 行目、1 列目が長すぎます"_s;
        QTest::newRow("a row too long") << "A\n" + (QByteArray(150, 'B') + ",").repeated(14) << u"2 行目が長すぎます（2000 文字まで）"_s;
    }
    void limits()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QString error;
        const std::optional<NameList> list = NameList::parse(bytes, u"/tmp/名簿.csv"_s, &error);
        if (message.isEmpty()) {
            QVERIFY2(list, qPrintable(error));
            return;
        }
        QVERIFY(!list);
        QVERIFY2(error.contains(message) && error.contains(u"名簿.csv"_s), qPrintable(error));
    }

    // Lists that cannot be used: the message names the file and, where there is one, the row
    // and the column.
    void broken_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<NameList::Columns>("columns");
        QTest::addColumn<QString>("message");
        const NameList::Columns names{{0}, -1, -1};
        QTest::newRow("a quote never closed") << u"山田\r\n\"佐藤,1\r\n鈴木\r\n"_s.toUtf8() << names << u"2 行目"_s;
        QTest::newRow("copies not a number") << u"山田,2\r\n佐藤,二\r\n"_s.toUtf8() << NameList::Columns{{0}, -1, 1}
                                             << u"2 行目、2 列目"_s;
        QTest::newRow("a column no row has") << u"山田,2\r\n"_s.toUtf8() << NameList::Columns{{0, 4}, -1, -1}
                                             << u"5 列目"_s;
        QTest::newRow("not text at all") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << names << u"文字"_s;
        QTest::newRow("only a header") << u"氏名,部数\r\n"_s.toUtf8() << names << u"名前の行がありません"_s;
        QTest::newRow("only blank rows") << u"氏名,部数\r\n,\r\n,,\r\n"_s.toUtf8() << names << u"名前の行がありません"_s;
        QTest::newRow("empty") << QByteArray() << names << u"名前の行がありません"_s;
    }
    void broken()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(NameList::Columns, columns);
        QFETCH(QString, message);
        QString error;
        const std::optional<NameList> list = NameList::parse(bytes, u"/tmp/名簿.csv"_s, &error);
        if (list)
            QVERIFY(!list->entries(columns, &error));
        QVERIFY2(error.contains(message) && error.contains(u"名簿.csv"_s), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TstNameList)
#include "tst_namelist.moc"
