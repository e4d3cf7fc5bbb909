#include "core/render/FontChoices.h"

#include "core/platform/FontAliases.h"
#include "core/platform/RegularFile.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 FileMagic = 0x4b5a4643;  // "KZFC"
// Raised whenever the way a face is chosen (askFontconfig) changes: files written by the old
// way are then asked afresh instead of answering for the new one.
constexpr quint32 FileVersion = 1;
// A few hundred choices take a few kilobytes; anything near this is not our cache.
constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;

// A face HarfBuzz can read (OpenType or TrueType outlines) with the Japanese characters.
bool usable(FcPattern *font)
{
    FcChar8 *format = nullptr;
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch
        || (qstrcmp(reinterpret_cast<const char *>(format), "TrueType") != 0
            && qstrcmp(reinterpret_cast<const char *>(format), "CFF") != 0))
        return false;
    FcLangSet *languages = nullptr;
    return FcPatternGetLangSet(font, FC_LANG, 0, &languages) == FcResultMatch
        && FcLangSetHasLang(languages, reinterpret_cast<const FcChar8 *>("ja")) != FcLangDifferentLang;
}

QString firstString(FcPattern *font, const char *object)
{
    FcChar8 *value = nullptr;
    if (FcPatternGetString(font, object, 0, &value) != FcResultMatch)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(value));
}

// fontconfig's choice as Qt makes it for Japanese text.
std::optional<FontChoices::Choice> askFontconfig(const QString &family, bool bold, bool italic)
{
    installFontAliases();
    FcPattern *pattern = FcPatternCreate();
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.constData()));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8 *>("ja"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet *sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    std::optional<FontChoices::Choice> found;
    for (int i = 0; sorted && i < sorted->nfont && !found; ++i) {
        FcPattern *font = sorted->fonts[i];
        FcChar8 *file = nullptr;
        if (!usable(font) || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        int index = 0;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        found = FontChoices::Choice{QByteArray(reinterpret_cast<const char *>(file)), index,
                                    firstString(font, FC_FAMILY), firstString(font, FC_STYLE)};
    }
    if (sorted)
        FcFontSetDestroy(sorted);
    return found;
}

} // namespace

FontChoices &FontChoices::shared()
{
    // One per cache folder: a process that points XDG_CACHE_HOME elsewhere (a test's private
    // home) gets the choices kept there, not those of the folder it started with.
    static QMutex mutex;
    static std::map<QString, std::unique_ptr<FontChoices>> choices;
    const QMutexLocker lock(&mutex);
    std::unique_ptr<FontChoices> &found = choices[defaultFile()];
    if (!found)
        found = std::make_unique<FontChoices>(defaultFile());
    return *found;
}

QString FontChoices::defaultFile()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return base.isEmpty() ? QString() : base + u"/Kazaru/FontChoices.bin"_s;
}

FontChoices::FontChoices(const QString &file)
    : m_file(file)
{
}

std::optional<FontChoices::Choice> FontChoices::choose(const QString &family, bool bold, bool italic)
{
    const QMutexLocker lock(&m_mutex);
    if (!m_loaded) {
        m_loaded = true;
        load();
    }
    const Key key{family, bold, italic};
    if (const auto it = m_choices.constFind(key); it != m_choices.constEnd())
        return *it;
    ++m_lookups;
    const std::optional<Choice> choice = askFontconfig(family, bold, italic);
    m_choices.insert(key, choice);
    save();
    return choice;
}

void FontChoices::load()
{
    // Read as every file of ours is: a FIFO or a device in its place is passed over at once.
    const RegularFile::Result file = RegularFile::read(m_file, MaxFileBytes);
    if (m_file.isEmpty() || !file.ok())
        return;
    QDataStream stream(file.bytes);
    stream.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0, version = 0;
    FontSetupStamp stored;
    stream >> magic >> version;
    if (magic != FileMagic || version != FileVersion)
        return;
    stream >> stored;
    qint32 count = 0;
    stream >> count;
    QHash<Key, std::optional<Choice>> choices;
    for (qint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        Key key;
        bool found = false;
        Choice choice;
        stream >> key.family >> key.bold >> key.italic >> found >> choice.file >> choice.index >> choice.family
            >> choice.style;
        // A chosen font that is no regular file would block whoever opens it: ask afresh.
        if (found && !RegularFile::isRegularNative(choice.file))
            return;
        choices.insert(key, found ? std::optional<Choice>(choice) : std::nullopt);
    }
    // Anything changed since the file was written, or the file is cut short: ask afresh.
    if (stream.status() != QDataStream::Ok || stored.isEmpty() || FontSetupStamp::take(stored.paths()) != stored)
        return;
    m_choices = choices;
}

void FontChoices::save()
{
    if (m_file.isEmpty())
        return;
    // fontconfig has been asked, so its configuration is read: the stamp names what it read
    // and the files it chose.
    QStringList paths = FontSetupStamp::configuredPaths();
    for (const std::optional<Choice> &choice : std::as_const(m_choices))
        if (choice)
            paths.append(QFile::decodeName(choice->file));
    paths.removeDuplicates();

    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_4);
    stream << FileMagic << FileVersion << FontSetupStamp::take(paths) << qint32(m_choices.size());
    for (auto it = m_choices.constBegin(); it != m_choices.constEnd(); ++it) {
        const Choice choice = it->value_or(Choice{});
        stream << it.key().family << it.key().bold << it.key().italic << it->has_value() << choice.file << choice.index
               << choice.family << choice.style;
    }
    // Only a cache, so no waiting for the disk: a file cut short by a crash is read as broken
    // and asked afresh, and a folder that cannot be written costs the next run the lookups.
    // The new file replaces the old whole, so a process reading it never sees half of one.
    if (!QDir().mkpath(QFileInfo(m_file).absolutePath()))
        return;
    QFile temporary(m_file + u".%1"_s.arg(QCoreApplication::applicationPid()));
    if (!temporary.open(QIODevice::WriteOnly) || temporary.write(bytes) != bytes.size() || !temporary.flush()) {
        temporary.remove();
        return;
    }
    temporary.close();
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(m_file).constData()) != 0)
        temporary.remove();
}
