#pragma once

#include <QString>

// Opening designs from the file manager, the freedesktop way: a MIME type for "*.kzru",
// a .desktop entry naming this executable, and that entry as the type's default
// application. Everything is per user (XDG_DATA_HOME, XDG_CONFIG_HOME).
namespace FileAssociation {

inline constexpr char16_t MimeType[] = u"application/x-kazaru-design";
inline constexpr char16_t DesktopId[] = u"kazaru.desktop";

// True when some default application is set for the design type: an entry in any
// mimeapps.list or defaults.list of the user or the system, or an application listed for
// the type in a desktop-database cache. Any non-empty association counts, whether or not
// it names Kazaru. Reads only; never creates a file or a folder.
bool IsAssociated();

// Installs the MIME type and the .desktop entry for this executable, refreshes the
// caches when their tools exist (under a time limit; a missing tool is ignored), and makes
// Kazaru the default application for the type in $XDG_CONFIG_HOME/mimeapps.list. False
// with the system's reason in `error` when a file could not be written.
bool RegisterAssociation(QString *error);

// The steps, open for tests.
// `text` (a mimeapps.list) with `desktopId` as the default for `mimeType` and first among
// its added associations; every other line kept.
QString withDefaultApplication(const QString &text, const QString &mimeType, const QString &desktopId);
// The .desktop entry that starts `executable` with the file, from the packaged entry.
QString desktopEntryFor(const QString &packagedEntry, const QString &executable);
// `path` quoted for an Exec key where needed (the desktop entry rules).
QString execQuoted(const QString &path);

} // namespace FileAssociation
