// The customs of several givers' names: 外一同 from four names on, a couple's given names
// set one under the other.
#include "core/model/NameCustoms.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Each check runs once per row of its _data function: it compares whether the custom is offered
// for the names, then what the rewriting makes of them. The rewriting is called even for rows not
// offered, which pins that it then hands the names back unchanged.
class TestNameCustoms : public QObject
{
    Q_OBJECT
private slots:
    void representativeAndOthers_data();
    void representativeAndOthers();
    void couple_data();
    void couple();
};

void TestNameCustoms::representativeAndOthers_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QStringList>("written");

    const QStringList four{u"山田太郎"_s, u"鈴木一郎"_s, u"佐藤花子"_s, u"田中次郎"_s};
    QTest::newRow("four") << four << true << QStringList{u"山田太郎"_s, u"外一同"_s};
    // Three givers are one below the limit, so the same list is expected back.
    QTest::newRow("three stay") << four.first(3) << false << four.first(3);
    // Blank lines the user left are not givers.
    QTest::newRow("blank lines") << QStringList{u""_s, u"山田太郎"_s, u"　"_s, u"鈴木一郎"_s, u"佐藤花子"_s, u""_s}
                                 << false << QStringList{u""_s, u"山田太郎"_s, u"　"_s, u"鈴木一郎"_s, u"佐藤花子"_s, u""_s};
    // Five entries but four givers: the blank does not count, and the representative is the first
    // entry with text, not entry 0.
    QTest::newRow("blank first") << QStringList{u""_s} + four << true << QStringList{u"山田太郎"_s, u"外一同"_s};
}

void TestNameCustoms::representativeAndOthers()
{
    QFETCH(QStringList, names);
    QFETCH(bool, offered);
    QFETCH(QStringList, written);
    QCOMPARE(NameCustoms::offersOthers(names), offered);
    QCOMPARE(NameCustoms::representativeAndOthers(names), written);
}

void TestNameCustoms::couple_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QStringList>("written");

    // With no space typed, the given name is pushed down until both names end level: 4 characters
    // less 2 puts two full-width spaces before 花子.
    QTest::newRow("given name only") << QStringList{u"山田太郎"_s, u"花子"_s} << true
                                     << QStringList{u"山田太郎"_s, u"　　花子"_s};
    QTest::newRow("longer given name") << QStringList{u"佐藤一郎"_s, u"百合子"_s} << true
                                       << QStringList{u"佐藤一郎"_s, u"　百合子"_s};
    // A space typed between family and given name says where the given name starts, and is
    // kept as typed so the columns stay even.
    QTest::newRow("full-width space") << QStringList{u"長谷川　太郎"_s, u"花子"_s} << true
                                      << QStringList{u"長谷川　太郎"_s, u"　　　　花子"_s};
    // Two full-width spaces stand for 山田 and the typed half-width one follows, so 花子 starts beside
    // 太郎.
    QTest::newRow("half-width space") << QStringList{u"山田 太郎"_s, u"花子"_s} << true
                                      << QStringList{u"山田 太郎"_s, u"　　 花子"_s};
    // The repeated 山田 gives way to blanks: two for the family name and one for the space, three in
    // all.
    QTest::newRow("family name repeated") << QStringList{u"山田　太郎"_s, u"山田　花子"_s} << true
                                          << QStringList{u"山田　太郎"_s, u"　　　花子"_s};
    // Aligning twice must change nothing: 花子 already has its two spaces.
    QTest::newRow("already aligned") << QStringList{u"山田太郎"_s, u"　　花子"_s} << false
                                     << QStringList{u"山田太郎"_s, u"　　花子"_s};
    QTest::newRow("three names") << QStringList{u"山田太郎"_s, u"花子"_s, u"一郎"_s} << false
                                 << QStringList{u"山田太郎"_s, u"花子"_s, u"一郎"_s};
    // 外一同 is no given name; taken for one, it would be pushed down a space like 百合子.
    QTest::newRow("others") << QStringList{u"山田太郎"_s, u"外一同"_s} << false
                            << QStringList{u"山田太郎"_s, u"外一同"_s};
    QTest::newRow("one name") << QStringList{u"山田太郎"_s} << false << QStringList{u"山田太郎"_s};
}

void TestNameCustoms::couple()
{
    QFETCH(QStringList, names);
    QFETCH(bool, offered);
    QFETCH(QStringList, written);
    QCOMPARE(NameCustoms::offersCouple(names), offered);
    QCOMPARE(NameCustoms::coupleAligned(names), written);
}

QTEST_GUILESS_MAIN(TestNameCustoms)
#include "tst_namecustoms.moc"
