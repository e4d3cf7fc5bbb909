// The font-choices cache FontChoices.bin, spoiled or planted. An odd first byte stands for a
// file whose stamp holds (the target puts a fresh header before the rest), so the choices
// themselves are read; an even one for the whole file as it is. No choice answered from the file names anything
// but a regular file, which the text engine may open without blocking.
#include "FuzzQt.h"

#include "core/render/FontChoices.h"
#include "core/render/FontSetupStamp.h"

#include <QDataStream>
#include <QFile>

#include <sys/stat.h>

KAZARU_FUZZ_WITH_QT

namespace {

// How many of the file's keys are asked: each costs a fontconfig lookup once the file is refused.
constexpr int AskedKeys = 8;

struct Key {
    QString family;
    bool bold = false;
    bool italic = false;
};

// The start of a file the cache writes itself, up to the end of its stamp: magic, version
// and a stamp that holds while the fonts stay as they are.
QByteArray freshHeader()
{
    const QString path = FuzzQt::folder() + QStringLiteral("written.bin");
    FontChoices(path).choose(QStringLiteral("serif"), false, false);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        FuzzQt::broken();
    const QByteArray written = file.readAll();
    QDataStream stream(written);
    stream.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0, version = 0;
    FontSetupStamp stamp;
    stream >> magic >> version >> stamp;
    if (stream.status() != QDataStream::Ok || stamp.isEmpty())
        FuzzQt::broken();
    return written.left(stream.device()->pos());
}

// The keys of the records, read as the cache lays them out.
QList<Key> keysIn(const QByteArray &records)
{
    QDataStream stream(records);
    stream.setVersion(QDataStream::Qt_6_4);
    qint32 count = 0;
    stream >> count;
    QList<Key> keys;
    for (qint32 i = 0; i < count && keys.size() < AskedKeys && stream.status() == QDataStream::Ok; ++i) {
        Key key;
        bool found = false;
        QByteArray file;
        int index = 0;
        QString family, style;
        stream >> key.family >> key.bold >> key.italic >> found >> file >> index >> family >> style;
        if (stream.status() == QDataStream::Ok)
            keys.append(key);
    }
    return keys;
}

bool isRegular(const QByteArray &file)
{
    struct stat info;
    return ::stat(file.constData(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static const QByteArray header = freshHeader();
    const QByteArray rest = FuzzQt::bytesOf(data + 1, size - 1);
    const bool stamped = data[0] & 1;
    const QString path = FuzzQt::folder() + QStringLiteral("FontChoices.bin");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(stamped ? header + rest : rest);
    }
    FontChoices choices(path);
    const QList<Key> keys = stamped ? keysIn(rest) : QList<Key>{{QStringLiteral("serif")}};
    for (const Key &key : keys) {
        const std::optional<FontChoices::Choice> choice = choices.choose(key.family, key.bold, key.italic);
        // Asked afresh: the file was refused, and fontconfig answers every key from here on.
        if (choices.fontconfigLookups() > 0)
            break;
        if (choice && !isRegular(choice->file))
            FuzzQt::broken();
    }
    return 0;
}
