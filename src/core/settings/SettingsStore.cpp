/*
 * Moves the settings between AppSettings and the data folder: KZRU.INI goes through IniFile, the
 * four word lists through WordListFile. One table of file names, AppSettings members and starting
 * entries drives both the loading of the lists and the seeding of a new folder. readSettings() and
 * writeSettings() work on a profile object and must use the same sections and keys; LoadSettings()
 * and SaveSettings() add the path and the file. A new folder needs prepareDataFolder() to get its
 * list files, as loading creates only the INI file.
 */
#include "core/settings/SettingsStore.h"

#include "core/settings/DataTable.h"
#include "core/settings/IniFile.h"
#include "core/settings/WordListFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

const QString kIniName = u"KZRU.INI"_s;
const QString kPosi = u"POSI"_s;
const QString kSeting = u"SETING"_s;

constexpr int kMinFontSize = 1;
// Larger sizes would exhaust memory when the glyphs are drawn.
constexpr int kMaxFontSize = 1638;

struct WordList
{
    QString fileName;
    // A pointer to member, so the table can name a list without having an AppSettings at hand.
    QStringList AppSettings::*list;
    QStringList seed;
};

const std::array<WordList, 4> &wordLists()
{
    static const std::array<WordList, 4> lists{{
        {u"Keiji.txt"_s, &AppSettings::keiji,
         {u"御祝"_s, u"内祝"_s, u"寿"_s, u"御結婚御祝"_s, u"御出産御祝"_s, u"御入学御祝"_s,
          u"快気祝"_s, u"御中元"_s, u"御歳暮"_s, u"御年賀"_s}},
        {u"Butuji.txt"_s, &AppSettings::butuji,
         {u"御霊前"_s, u"御仏前"_s, u"御香典"_s, u"御供"_s, u"志"_s, u"満中陰志"_s,
          u"粗供養"_s, u"御布施"_s}},
        {u"Sonota.txt"_s, &AppSettings::sonota,
         {u"粗品"_s, u"御礼"_s, u"御挨拶"_s, u"寸志"_s, u"御見舞"_s}},
        {u"Moji.txt"_s, &AppSettings::moji, {u"吉日"_s, u"外一同"_s, u"一同"_s}},
    }};
    return lists;
}

QString withSeparator(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString fontKey(const QString &prefix, int n)
{
    return prefix + QString::number(n);
}

} // namespace

namespace SettingsStore {

void readSettings(const IniFile &ini, AppSettings &s)
{
    const DefaultFont defaults;
    s.horizontalOffset = ini.readDouble(kPosi, u"HPOS"_s, 0);
    s.verticalOffset = ini.readDouble(kPosi, u"VPOS"_s, 0);
    s.historySize = ini.readInt(kSeting, u"RIREKI"_s, 20);
    for (int n = 0; n < int(s.fonts.size()); ++n) {
        DefaultFont &f = s.fonts[n];
        f.name = ini.readString(kSeting, fontKey(u"FONTNM"_s, n), defaults.name);
        // A key that is present but empty would leave the font without a name, so it counts as
        // missing.
        if (f.name.isEmpty())
            f.name = defaults.name;
        f.size = ini.readInt(kSeting, fontKey(u"FONTSZ"_s, n), defaults.size);
        // A size out of range takes the default, not the nearest limit: 0 and 2000 both become
        // defaults.size rather than 1 and 1638.
        if (f.size < kMinFontSize || f.size > kMaxFontSize)
            f.size = defaults.size;
        // Colours are stored as signed numbers: 0xFF000000 is written as -16777216, and the cast
        // back restores the same 32 bits.
        f.color = quint32(ini.readInt(kSeting, fontKey(u"FONTCL"_s, n), int(defaults.color)));
    }
    // In the 0x00BBGGRR layout of WinColor.h, 16711680 is 0xFF0000, pure blue, and 8421504 is
    // 0x808080, a mid grey.
    s.selectedFrameColor = quint32(ini.readInt(kSeting, u"ACTCOLOR"_s, 16711680));
    s.unselectedFrameColor = quint32(ini.readInt(kSeting, u"NOTCOLOR"_s, 8421504));
    s.regionalCondolence = ini.readInt(u"YOUTO"_s, u"KANSAI"_s, 0) != 0;
    // Read only: a site can name its own support address; the file keeps what it has.
    const QString support = ini.readString(kSeting, u"SUPPORT"_s, QString()).trimmed();
    // The default comes from a fresh AppSettings, so an address left in s by an earlier load does
    // not linger.
    s.supportAddress = support.isEmpty() ? AppSettings().supportAddress : support;
}

void writeSettings(IniFile &ini, const AppSettings &s)
{
    ini.writeDouble(kPosi, u"VPOS"_s, s.verticalOffset);
    ini.writeDouble(kPosi, u"HPOS"_s, s.horizontalOffset);
    ini.writeInt(kSeting, u"RIREKI"_s, s.historySize);
    for (int n = 0; n < int(s.fonts.size()); ++n) {
        const DefaultFont &f = s.fonts[n];
        ini.writeString(kSeting, fontKey(u"FONTNM"_s, n), f.name);
        ini.writeInt(kSeting, fontKey(u"FONTSZ"_s, n), f.size);
        ini.writeInt(kSeting, fontKey(u"FONTCL"_s, n), int(f.color));
    }
    ini.writeInt(kSeting, u"ACTCOLOR"_s, int(s.selectedFrameColor));
    ini.writeInt(kSeting, u"NOTCOLOR"_s, int(s.unselectedFrameColor));
    // Only once someone chose it: the file of a user who never did stays as it was.
    const QString absent = u"\u0001"_s;
    // The marker as default tells a missing key from a stored one: a stored 0 differs from it, so
    // switching the choice off later is still written.
    if (s.regionalCondolence || ini.readString(u"YOUTO"_s, u"KANSAI"_s, absent) != absent)
        ini.writeInt(u"YOUTO"_s, u"KANSAI"_s, s.regionalCondolence ? 1 : 0);
}

void LoadWordLists(AppSettings &s)
{
    for (const WordList &w : wordLists()) {
        QStringList &list = s.*(w.list);
        list.clear();
        if (!s.dataFolder.isEmpty())
            list = WordListFile::read(withSeparator(s.dataFolder) + w.fileName);
    }
}

bool LoadSettings(AppSettings &s)
{
    // Runs before the checks below, so the lists are replaced even when this returns false.
    LoadWordLists(s);
    if (s.dataFolder.isEmpty())
        return false;
    const QString path = withSeparator(s.dataFolder) + kIniName;
    if (!QFile::exists(path)) {
        QFile create(path);
        // NewOnly makes the open fail if the file has appeared since the check, so an existing
        // profile is never emptied.
        if (!create.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return false;
    }

    readSettings(IniFile(path), s);
    return true;
}

bool SaveSettings(const AppSettings &s)
{
    if (s.dataFolder.isEmpty())
        return false;
    IniFile ini(withSeparator(s.dataFolder) + kIniName);
    writeSettings(ini, s);
    return ini.save();
}

QString defaultDataFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return base.isEmpty() ? QString() : base + u"/Kazaru/"_s;
}

bool prepareDataFolder(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QString dir = withSeparator(folder);
    if (!QDir().mkpath(dir) || !QDir().mkpath(dir + u"Rireki"_s))
        return false;
    // Failures are gathered, not returned at once: each write stands before "&& ok", so one
    // failure does not skip the files after it.
    bool ok = true;
    for (const WordList &w : wordLists()) {
        const QString path = dir + w.fileName;
        const QFileInfo info(path);
        // exists() follows links and is false for a link whose target is gone; isSymLink() keeps
        // such a link from being written over.
        if (!info.exists() && !info.isSymLink())
            ok = WordListFile::write(path, w.seed) && ok;
    }
    for (const QString &table : {u"Youto.txt"_s, u"Papers.txt"_s})
        ok = DataTable::seed(dir, table) && ok;
    return ok;
}

} // namespace SettingsStore
