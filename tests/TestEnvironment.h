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
    QString root() const { return m_root.path(); }

private:
    QTemporaryDir m_root;
};

inline TestEnvironment::TestEnvironment()
{
    qputenv("XDG_DATA_HOME", (m_root.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (m_root.path() + QStringLiteral("/run")).toLocal8Bit());
    // The user's own file associations must not change what the window shows.
    qputenv("XDG_CONFIG_HOME", (m_root.path() + QStringLiteral("/config")).toLocal8Bit());
    // Nor the fonts remembered by an earlier run.
    qputenv("XDG_CACHE_HOME", (m_root.path() + QStringLiteral("/cache")).toLocal8Bit());
}

inline QString TestEnvironment::dataFolder() const { return m_root.path() + QStringLiteral("/data/Kazaru/"); }
