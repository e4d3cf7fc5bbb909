// The settings file KZRU.INI and the word lists, decoded and encoded as the data folder's
// files are. Written back, read and written again, a file comes out the same both times
// (the first write may settle characters into their code-page-932 forms, as Windows does).
// Held in memory: the file reading and atomic writing are the same for every input.
#include "FuzzQt.h"

#include "core/settings/AppSettings.h"
#include "core/settings/Cp932.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TextFile.h"

KAZARU_FUZZ_WITH_QT

namespace {

// Reads the settings out of a KZRU.INI and writes them back into it; the bytes afterwards.
QByteArray loadAndSaveSettings(const QByteArray &bytes)
{
    IniFile ini = IniFile::fromText(Cp932::decodeText(bytes));
    AppSettings settings;
    SettingsStore::readSettings(ini, settings);
    SettingsStore::writeSettings(ini, settings);
    return Cp932::encodeForFile(ini.text());
}

QByteArray loadAndSaveWords(const QByteArray &bytes)
{
    return Cp932::encodeForFile(TextFile::joinLines(TextFile::splitLines(Cp932::decodeText(bytes))));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes = FuzzQt::bytesOf(data + 1, size - 1);
    const auto roundTrip = (data[0] & 1) ? loadAndSaveWords : loadAndSaveSettings;
    const QByteArray once = roundTrip(bytes);
    if (roundTrip(once) != once)
        FuzzQt::broken();
    return 0;
}
