// The font choices kept between runs: answered from the file while nothing fontconfig's
// answer depends on has changed, asked afresh as soon as something has.
#include "TestFiles.h"

#include "core/render/FontChoices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

enum class Change {
    Nothing,
    UserConfigurationAppears,
    UserFontFolderAppears,
    FontAddedToAFolder,
    EnvironmentDiffers,
    FileCutShort,
    NotAChoicesFile,
    FifoInItsPlace,
};

} // namespace

Q_DECLARE_METATYPE(Change)

class TstFontChoices : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;

    QString userPath(const QString &relative) const { return m_home.filePath(relative); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // fontconfig takes the user's folders from these once, when it first reads its
        // configuration: before anything here asks it.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(userPath(u"config"_s)));
        qputenv("XDG_DATA_HOME", QFile::encodeName(userPath(u"data"_s)));
    }

    // A second run (another object on the same file) answers every family as fontconfig
    // does without asking it: installed families, a Windows name our rules map, a style the
    // family lacks, a family no one has.
    void remembersBetweenRuns_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::newRow("installed") << u"IPAexMincho"_s << false << false;
        QTest::newRow("Windows name") << u"ＭＳ ゴシック"_s << false << false;
        QTest::newRow("bold italic the family lacks") << u"IPAexGothic"_s << true << true;
        QTest::newRow("not installed") << u"Kazaru No Such Family"_s << false << false;
    }
    void remembersBetweenRuns()
    {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        const QString file = userPath(u"cache/remembers-%1"_s.arg(QString::fromUtf8(QTest::currentDataTag())));
        FontChoices fresh{QString()};
        const std::optional<FontChoices::Choice> expected = fresh.choose(family, bold, italic);
        QVERIFY(expected);
        QVERIFY(QFile::exists(QFile::decodeName(expected->file)));

        FontChoices first(file);
        QCOMPARE(first.choose(family, bold, italic), expected);
        QCOMPARE(first.fontconfigLookups(), 1);
        QCOMPARE(first.choose(family, bold, italic), expected);
        QCOMPARE(first.fontconfigLookups(), 1);

        FontChoices second(file);
        QCOMPARE(second.choose(family, bold, italic), expected);
        QCOMPARE(second.fontconfigLookups(), 0);
        // Another family in the same file: asked once and kept beside the first.
        QVERIFY(second.choose(u"IPAexGothic"_s, false, false));
        QCOMPARE(second.fontconfigLookups(), 1);
        FontChoices third(file);
        QCOMPARE(third.choose(family, bold, italic), expected);
        QVERIFY(third.choose(u"IPAexGothic"_s, false, false));
        QCOMPARE(third.fontconfigLookups(), 0);
    }

    // Whatever may change fontconfig's answer makes the next run ask it again (and still
    // answer right); an unchanged setup does not.
    void asksAfreshWhenTheSetupChanges_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<int>("lookups");
        QTest::newRow("nothing") << Change::Nothing << 0;
        QTest::newRow("user configuration appears") << Change::UserConfigurationAppears << 1;
        QTest::newRow("user font folder appears") << Change::UserFontFolderAppears << 1;
        QTest::newRow("font added to a folder") << Change::FontAddedToAFolder << 1;
        QTest::newRow("environment differs") << Change::EnvironmentDiffers << 1;
        QTest::newRow("file cut short") << Change::FileCutShort << 1;
        QTest::newRow("not a choices file") << Change::NotAChoicesFile << 1;
        QTest::newRow("a FIFO in its place, never waited on") << Change::FifoInItsPlace << 1;
    }
    void asksAfreshWhenTheSetupChanges()
    {
        QFETCH(Change, change);
        QFETCH(int, lookups);
        const QString file = userPath(u"cache/changes-%1"_s.arg(QString::fromUtf8(QTest::currentDataTag())));
        const QString fonts = userPath(u"data/fonts"_s);
        if (change == Change::FontAddedToAFolder)
            QVERIFY(QDir().mkpath(fonts));

        std::optional<FontChoices::Choice> expected = FontChoices(file).choose(u"IPAexMincho"_s, false, false);
        QVERIFY(expected);
        QVERIFY(QFile::exists(file));

        switch (change) {
        case Change::Nothing:
            break;
        case Change::UserConfigurationAppears:
            writeBytes(userPath(u"config/fontconfig/fonts.conf"_s), "<fontconfig/>\n");
            break;
        case Change::UserFontFolderAppears:
            QVERIFY(QDir().mkpath(fonts));
            break;
        case Change::FontAddedToAFolder:
            writeBytes(fonts + u"/added.ttf"_s, "not much of a font");
            break;
        case Change::EnvironmentDiffers:
            qputenv("FC_LANG", "en");
            break;
        case Change::FileCutShort: {
            QFile cache(file);
            QVERIFY(cache.resize(cache.size() / 2));
            break;
        }
        case Change::NotAChoicesFile:
            writeBytes(file, QByteArray(200, 'x'));
            break;
        case Change::FifoInItsPlace:
            QVERIFY(QFile::remove(file));
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
            break;
        }

        FontChoices next(file);
        const std::optional<FontChoices::Choice> answer = next.choose(u"IPAexMincho"_s, false, false);
        qunsetenv("FC_LANG");
        QFile::remove(userPath(u"config/fontconfig/fonts.conf"_s));
        QDir(fonts).removeRecursively();
        QCOMPARE(answer, expected);
        QCOMPARE(next.fontconfigLookups(), lookups);
    }
};

QTEST_GUILESS_MAIN(TstFontChoices)
#include "tst_fontchoices.moc"
