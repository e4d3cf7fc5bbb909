// The settings file KZRU.INI and the word lists, read from a data folder as at start-up.
// Written back, read and written again, a file comes out the same both times (the first
// write may settle characters into their code-page-932 forms, as Windows does).
#include "FuzzQt.h"

#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"
#include "settings/WordListFile.h"

#include <QFile>

KAZARU_FUZZ_WITH_QT

namespace {

void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads the data folder's settings and writes them back; the file's bytes afterwards.
QByteArray loadAndSaveSettings(const QString &folder)
{
    AppSettings settings;
    settings.dataFolder = folder;
    if (!SettingsStore::LoadSettings(settings) || !SettingsStore::SaveSettings(settings))
        return {};
    return contents(folder + QStringLiteral("KZRU.INI"));
}

QByteArray loadAndSaveWords(const QString &path)
{
    if (!WordListFile::write(path, WordListFile::read(path)))
        return {};
    return contents(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QString folder = FuzzQt::folder();
    const QByteArray bytes = FuzzQt::bytesOf(data + 1, size - 1);
    if (data[0] & 1) {
        const QString words = folder + QStringLiteral("Keiji.txt");
        put(words, bytes);
        const QByteArray once = loadAndSaveWords(words);
        if (loadAndSaveWords(words) != once)
            FuzzQt::broken();
        return 0;
    }
    put(folder + QStringLiteral("KZRU.INI"), bytes);
    const QByteArray once = loadAndSaveSettings(folder);
    if (loadAndSaveSettings(folder) != once)
        FuzzQt::broken();
    return 0;
}
