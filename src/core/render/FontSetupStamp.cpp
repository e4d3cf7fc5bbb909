/*
 * Lists the paths fontconfig's configuration depends on, then records what stat says of each next
 * to a string of environment values, giving something that can be compared and streamed.
 * configuredPaths() is the step that needs fontconfig's configuration; take() works from the list
 * it is handed, so the paths() of a stored stamp can go back into it for comparison. Order counts,
 * as the states are compared as a list.
 */
#include "core/render/FontSetupStamp.h"

#include "core/platform/FontAliases.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

void appendAll(QStringList &paths, FcStrList *list)
{
    // The strings belong to the list, so each is copied into a QString before FcStrListDone frees
    // them.
    if (!list)
        return;
    while (FcChar8 *path = FcStrListNext(list))
        paths.append(QFile::decodeName(reinterpret_cast<const char *>(path)));
    FcStrListDone(list);
}

QString homeFolder() { return QDir::homePath(); }

QString configHome()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    // Set but empty counts as unset.
    return xdg.isEmpty() ? homeFolder() + u"/.config"_s : xdg;
}

} // namespace

QStringList FontSetupStamp::configuredPaths()
{
    QStringList paths;
    FcConfig *config = FcConfigGetCurrent();
    appendAll(paths, FcConfigGetConfigFiles(config));
    appendAll(paths, FcConfigGetConfigDirs(config));
    // Every folder fontconfig scans, the missing ones too: a font copied into any of them
    // changes the folder's time, and a folder made where none was is a change as well.
    appendAll(paths, FcConfigGetFontDirs(config));
    // The user's and the machine's optional files, which fontconfig reads only if they exist:
    // making one is a change.
    FcChar8 *mainFile = FcConfigGetFilename(config, nullptr);
    // Decoded before mainFile is freed; /etc/fonts/fonts.conf, for example, gives
    // /etc/fonts/local.conf below.
    const QString systemFolder = QFileInfo(QFile::decodeName(reinterpret_cast<const char *>(mainFile))).absolutePath();
    FcStrFree(mainFile);
    paths << configHome() + u"/fontconfig/fonts.conf"_s << configHome() + u"/fontconfig/conf.d"_s
          << homeFolder() + u"/.fonts.conf"_s << homeFolder() + u"/.fonts.conf.d"_s
          << systemFolder + u"/local.conf"_s;
    // Fontconfig may already have listed some of these; the first occurrence stays, so the order
    // is kept.
    paths.removeDuplicates();
    return paths;
}

FontSetupStamp FontSetupStamp::take(const QStringList &paths)
{
    FontSetupStamp stamp;
    stamp.m_paths.reserve(paths.size());
    for (const QString &path : paths) {
        PathState state{path};
        struct stat info;
        // stat follows links, so a link's target is what gets recorded. A path that fails keeps
        // exists = false and zeros, which equals itself while missing and differs once it appears.
        if (::stat(QFile::encodeName(path).constData(), &info) == 0) {
            state.exists = true;
            // Widened before multiplying; 5 s and 20 ns become 5000000020.
            state.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
            state.size = info.st_size;
            state.inode = info.st_ino;
        }
        stamp.m_paths.append(state);
    }
    stamp.m_environment = environment();
    return stamp;
}

QByteArray FontSetupStamp::environment()
{
    // The variables that make fontconfig read other files or prefer other languages, its
    // version, and our rules.
    QByteArray state = "fontconfig " + QByteArray::number(FcGetVersion());
    for (const char *name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "HOME", "XDG_CONFIG_HOME",
                             "XDG_DATA_HOME", "FC_LANG", "LC_ALL", "LC_CTYPE", "LANG"})
        state += '\n' + QByteArray(name) + '=' + qgetenv(name);
    state += "\nrules=" + QCryptographicHash::hash(fontAliasRules(), QCryptographicHash::Sha256).toHex();
    return state;
}

QStringList FontSetupStamp::paths() const
{
    QStringList paths;
    paths.reserve(m_paths.size());
    for (const PathState &state : m_paths)
        paths.append(state.path);
    return paths;
}

QDataStream &operator<<(QDataStream &stream, const FontSetupStamp &stamp)
{
    stream << stamp.m_environment << qint32(stamp.m_paths.size());
    for (const FontSetupStamp::PathState &state : stamp.m_paths)
        stream << state.path << state.exists << state.modifiedNs << state.size << state.inode;
    return stream;
}

QDataStream &operator>>(QDataStream &stream, FontSetupStamp &stamp)
{
    stamp = {};
    qint32 count = 0;
    stream >> stamp.m_environment >> count;
    // Stopping at the first failed read keeps a wrong count from appending empty states.
    for (qint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        FontSetupStamp::PathState state;
        stream >> state.path >> state.exists >> state.modifiedNs >> state.size >> state.inode;
        stamp.m_paths.append(state);
    }
    // A partly read stamp is dropped whole, so the caller gets one whose isEmpty() is true.
    if (stream.status() != QDataStream::Ok)
        stamp = {};
    return stream;
}
