#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

// Adds a queue with the margins test PPD (A4 and JIS B5, no custom sizes) to the private
// print server. It never accepts jobs: it exists to be read, not printed on.
inline void addMarginsQueue(const QString &server, const QString &queue)
{
    const QString lpadmin =
        QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    QVERIFY2(!lpadmin.isEmpty(), "lpadmin is missing (cups-client)");
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), server);
    process.setProcessEnvironment(environment);
    process.start(lpadmin, {QStringLiteral("-p"), queue, QStringLiteral("-v"), QStringLiteral("socket://127.0.0.1:9"),
                            QStringLiteral("-P"), QStringLiteral(KAZARU_TEST_DATA "/printersettings/margins.ppd")});
    QVERIFY(process.waitForFinished(20000));
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
}
