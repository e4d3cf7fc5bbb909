#pragma once

#include "core/settings/AppSettings.h"

#include <QString>

class IniFile;

// Loading and saving the shared settings in the data folder: KZRU.INI and the four word
// lists. All of them work on s.dataFolder.
namespace SettingsStore {

// Empties the four word lists and fills each from its file in the data folder when the
// file is there (a missing or oversized file leaves its list empty).
void LoadWordLists(AppSettings &s);

// The settings in a KZRU.INI profile; a missing or malformed value takes its default.
void readSettings(const IniFile &ini, AppSettings &s);
// Puts the settings into the profile, keeping its other sections and keys.
void writeSettings(IniFile &ini, const AppSettings &s);

// Loads the word lists, then the settings from KZRU.INI, creating it empty when missing;
// a missing or malformed value takes its default. False, leaving the settings as they
// were, when KZRU.INI neither exists nor can be created.
bool LoadSettings(AppSettings &s);

// Writes the settings into KZRU.INI, keeping its other sections and keys. False when the
// file cannot be written.
bool SaveSettings(const AppSettings &s);

// The per-user data folder, ending with "/"; empty when the system has no data location.
QString defaultDataFolder();

// Makes a new data folder usable: creates it and its "Rireki" subfolder when missing and
// writes the default word list for every list file that is missing (an existing file is
// never touched). False when the folder, the subfolder or a missing list cannot be made.
bool prepareDataFolder(const QString &folder);

} // namespace SettingsStore
