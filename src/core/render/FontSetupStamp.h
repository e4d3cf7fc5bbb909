#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QDataStream;

// What fontconfig's choice of a face depends on, as it stands at one moment: the
// configuration files and folders it read (and the user's own ones it would read if they
// appeared), the font folders it scans, the chosen font files, our alias rules, fontconfig's
// version and the environment that points it elsewhere. While a fresh stamp of the same paths
// equals a stored one, fontconfig would choose as it did when the stamp was taken: a font
// installed, removed or replaced, a configuration file added or edited, each changes a folder's
// or a file's time. Taking a stamp costs a stat per path and no fontconfig at all.
class FontSetupStamp
{
public:
    FontSetupStamp() = default;

    // The paths the current configuration depends on. Reads fontconfig's configuration if no
    // one has yet.
    static QStringList configuredPaths();
    // The paths' state and the environment now.
    static FontSetupStamp take(const QStringList &paths);

    QStringList paths() const;
    bool isEmpty() const { return m_paths.isEmpty(); }

    friend bool operator==(const FontSetupStamp &, const FontSetupStamp &) = default;
    friend QDataStream &operator<<(QDataStream &stream, const FontSetupStamp &stamp);
    friend QDataStream &operator>>(QDataStream &stream, FontSetupStamp &stamp);

private:
    struct PathState {
        QString path;
        bool exists = false;
        qint64 modifiedNs = 0;
        qint64 size = 0;
        quint64 inode = 0;
        friend bool operator==(const PathState &, const PathState &) = default;
    };
    static QByteArray environment();

    QList<PathState> m_paths;
    QByteArray m_environment;
};
