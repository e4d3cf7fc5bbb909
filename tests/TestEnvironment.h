#pragma once

#include <QTemporaryDir>
#include <QString>

// A private home for one test run: the data folder and the runtime folder live in a
// temporary directory, so no test touches the user's own Kazaru files.
class TestEnvironment
{
public:
    TestEnvironment();
    QString dataFolder() const;   // what Kazaru uses: XDG_DATA_HOME + "/Kazaru/"
    QString root() const { return FRoot.path(); }

private:
    QTemporaryDir FRoot;
};

inline TestEnvironment::TestEnvironment()
{
    qputenv("XDG_DATA_HOME", (FRoot.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (FRoot.path() + QStringLiteral("/run")).toLocal8Bit());
    // The user's own file associations must not change what the window shows.
    qputenv("XDG_CONFIG_HOME", (FRoot.path() + QStringLiteral("/config")).toLocal8Bit());
    // Nor the fonts remembered by an earlier run.
    qputenv("XDG_CACHE_HOME", (FRoot.path() + QStringLiteral("/cache")).toLocal8Bit());
}

inline QString TestEnvironment::dataFolder() const { return FRoot.path() + QStringLiteral("/data/Kazaru/"); }
