// Two starts of Kazaru: the second hands over to the first, with the design it was given.
#include "core/platform/HandOverRequest.h"
#include "ui/platform/SingleInstance.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <optional>
#include <thread>

using namespace Qt::StringLiterals;

class TstSingleInstance : public QObject
{
    Q_OBJECT

    // The second start blocks while it talks to the first, which answers from its event loop.
    static SingleInstance::Start secondStart(const QString &folder, const QString &design)
    {
        std::atomic<int> result = -1;
        std::thread second([&] {
            SingleInstance later(folder, u"kazaru"_s);
            result = int(later.acquire(design));
        });
        while (result < 0)
            QTest::qWait(10);
        second.join();
        return SingleInstance::Start(result.load());
    }

private Q_SLOTS:
    void handsOverWithTheDesign()
    {
        QTemporaryDir folder;
        SingleInstance first(folder.path(), u"kazaru"_s);
        QCOMPARE(first.acquire(), SingleInstance::Start::First);
        int activated = 0;
        QStringList opened;
        first.OnActivate = [&activated] { ++activated; };
        first.OnOpen = [&opened](const QString &path) { opened.append(path); };

        QCOMPARE(secondStart(folder.path(), QString()), SingleInstance::Start::HandedOver);
        QCOMPARE(activated, 1);
        QVERIFY(opened.isEmpty());

        const QString design = folder.path() + u"/お祝い 2.kzru"_s;
        QCOMPARE(secondStart(folder.path(), design), SingleInstance::Start::HandedOver);
        QCOMPARE(activated, 2);
        QCOMPARE(opened, QStringList{design});

        // A design the request cannot carry opens in the later start, not as another file here.
        QCOMPARE(secondStart(folder.path(), folder.path() + u"/a\nb.kzru"_s), SingleInstance::Start::WithoutMarker);
        QCOMPARE(activated, 2);
        QCOMPARE(opened, QStringList{design});
    }

    // The request may come in pieces; a request too long or not ours is dropped, and the
    // running Kazaru goes on answering later starts.
    void answersWholeRequestsOnly()
    {
        QTemporaryDir folder;
        auto first = std::make_unique<SingleInstance>(folder.path(), u"kazaru"_s);
        QCOMPARE(first->acquire(), SingleInstance::Start::First);
        int activated = 0;
        first->OnActivate = [&activated] { ++activated; };
        const QString server = folder.path() + u'/' + SingleInstance::windowName();

        QLocalSocket pieces;
        pieces.connectToServer(server);
        QVERIFY(pieces.waitForConnected(1000));
        pieces.write("activ");
        pieces.flush();
        QTest::qWait(50);
        QCOMPARE(activated, 0);
        pieces.write("ate\n\n");
        pieces.flush();
        QTRY_COMPARE(activated, 1);
        QByteArray answer;
        QTRY_VERIFY((answer += pieces.readAll()).endsWith("ok\n") || pieces.state() == QLocalSocket::UnconnectedState);
        QCOMPARE(answer, QByteArray("ok\n"));

        for (const QByteArray &request : {QByteArray(70 * 1024, 'x'), QByteArray("hello\n\n")}) {
            QLocalSocket stranger;
            stranger.connectToServer(server);
            QVERIFY(stranger.waitForConnected(1000));
            stranger.write(request);
            stranger.flush();
            QTRY_COMPARE(stranger.state(), QLocalSocket::UnconnectedState);
        }
        QCOMPARE(activated, 1);
        QCOMPARE(secondStart(folder.path(), QString()), SingleInstance::Start::HandedOver);
        QCOMPARE(activated, 2);
        // Only its owner may connect; the socket goes with the running Kazaru.
        QCOMPARE(QFileInfo(server).permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                 QFile::Permissions());
        first.reset();
        QVERIFY(!QFileInfo::exists(server));
    }

    // Whatever a path holds, the running Kazaru opens that path or none: never a part of it.
    void requestCarriesTheDesign_data()
    {
        QTest::addColumn<QString>("design");
        QTest::addColumn<bool>("carried");
        QTest::newRow("none") << QString() << true;
        QTest::newRow("japanese, spaces") << u"/home/山田/お祝い 2.kzru"_s << true;
        QTest::newRow("tab, return, blank-looking") << u"/tmp/a\tb\r/ /open\tx.kzru"_s << true;
        QTest::newRow("byte-order mark first") << u"\uFEFF\uFEFF.kzru"_s << true;
        QTest::newRow("line break") << u"/tmp/a\n\nactivate.kzru"_s << false;
        QTest::newRow("nul") << u"/tmp/a"_s + QChar(0) + u"b"_s << false;
        // "activate", "open", a tab and three line breaks take 16 bytes.
        QTest::newRow("longest") << u"/"_s + QString(HandOverRequest::MaxBytes - 17, u'x') << true;
        QTest::newRow("a byte too long") << u"/"_s + QString(HandOverRequest::MaxBytes - 16, u'x') << false;
    }

    void requestCarriesTheDesign()
    {
        QFETCH(QString, design);
        QFETCH(bool, carried);
        const std::optional<QByteArray> request = HandOverRequest::build(design);
        QCOMPARE(request.has_value(), carried);
        if (!request)
            return;
        QVERIFY(HandOverRequest::isWhole(*request));
        const std::optional<HandOverRequest> read = HandOverRequest::parse(*request);
        QVERIFY(read);
        QCOMPARE(read->design(), design);
    }

    void readsOnlyOurRequests_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ours");
        QTest::addColumn<QString>("design");
        QTest::newRow("activate") << QByteArray("activate\n\n") << true << QString();
        QTest::newRow("open") << QByteArray("activate\nopen\t/a b.kzru\n\n") << true << u"/a b.kzru"_s;
        QTest::newRow("later lines ignored") << QByteArray("activate\nopen\t/a\nopen\t/b\n\n") << true << u"/a"_s;
        QTest::newRow("not yet whole") << QByteArray("activate\nopen\t/a\n") << false << QString();
        QTest::newRow("stranger") << QByteArray("hello\n\n") << false << QString();
        QTest::newRow("activate with more") << QByteArray("activated\n\n") << false << QString();
        QTest::newRow("nul in path") << QByteArray("activate\nopen\t/a\0b\n\n", 20) << false << QString();
        QTest::newRow("too long") << QByteArray("activate\nopen\t/") + QByteArray(HandOverRequest::MaxBytes, 'x') + "\n\n"
                                  << false << QString();
    }

    void readsOnlyOurRequests()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ours);
        QFETCH(QString, design);
        const std::optional<HandOverRequest> read = HandOverRequest::parse(bytes);
        QCOMPARE(read.has_value(), ours);
        if (read)
            QCOMPARE(read->design(), design);
    }

    // A running Kazaru that takes the request and never answers (stopped, or hanging): the
    // start says so rather than opening a second window beside it.
    void runningButSilent()
    {
        QTemporaryDir folder;
        QLockFile held(folder.path() + u"/kazaru.lock"_s);
        QVERIFY(held.tryLock(0));
        QLocalServer silent;
        QVERIFY(silent.listen(folder.path() + u'/' + SingleInstance::windowName()));
        QCOMPARE(secondStart(folder.path(), QString()), SingleInstance::Start::Unanswered);
    }

    // Nobody answers behind a held marker: the start runs on without one.
    void markerWithoutAnswer()
    {
        QTemporaryDir folder;
        QLockFile held(folder.path() + u"/kazaru.lock"_s);
        QVERIFY(held.tryLock(0));
        SingleInstance later(folder.path(), u"kazaru"_s);
        QCOMPARE(later.acquire(), SingleInstance::Start::WithoutMarker);
    }
};

QTEST_GUILESS_MAIN(TstSingleInstance)
#include "tst_singleinstance.moc"
