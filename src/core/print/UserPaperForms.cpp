/*
 * Keeps named paper sizes in a JSON file, as an object whose "papers" array holds a name, width
 * and height per entry. Both put and remove load the list through papers(), change that copy and
 * pass it to save(), which writes the whole list back. Entries skipped while reading are therefore
 * not written again.
 */
#include "core/print/UserPaperForms.h"

#include "core/platform/AtomicFile.h"
#include "core/platform/RegularFile.h"
#include "core/base/PaperLimits.h"
#include "core/settings/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Sizes beyond any printer (ten metres) are not ours either.


bool acceptable(const UserPaper &paper)
{
    // Checked both on reading and in put(), so put() never stores an entry that papers() would
    // skip. Length counts UTF-16 units: 31 pass, 32 do not.
    return !paper.name.isEmpty() && paper.name.size() <= UserPaperForms::MaxNameLength
           && PaperLimits::acceptableTenths(paper.widthTenths, paper.heightTenths);
}

} // namespace

QString UserPaperForms::defaultFile()
{
    const QString folder = SettingsStore::defaultDataFolder();
    // Joined without a separator, so the folder has to end with one.
    return folder.isEmpty() ? QString() : folder + u"UserPapers.json"_s;
}

UserPaperForms::UserPaperForms(QString path)
    : m_path(std::move(path))
{
}

QList<UserPaper> UserPaperForms::papers() const
{
    if (m_path.isEmpty())
        return {};
    const RegularFile::Result file = RegularFile::read(m_path, MaxFileSize);
    if (!file.ok())
        return {};
    // Broken JSON gives a null document, whose object is empty, so the loop below does not run and
    // the list comes back empty.
    const QJsonDocument document = QJsonDocument::fromJson(file.bytes);
    QList<UserPaper> papers;
    for (const QJsonValue &value : document.object().value(u"papers"_s).toArray()) {
        const QJsonObject entry = value.toObject();
        const UserPaper paper{entry.value(u"name"_s).toString(), entry.value(u"width"_s).toInt(),
                              entry.value(u"height"_s).toInt()};
        // Only entries already kept are compared: the first good one of a name wins, and a spoiled
        // one does not block a later good one.
        const bool seen = std::any_of(papers.cbegin(), papers.cend(),
                                      [&](const UserPaper &p) { return p.name == paper.name; });
        // An entry a person spoiled by hand is skipped, not the whole list.
        if (acceptable(paper) && !seen)
            papers.append(paper);
    }
    return papers;
}

bool UserPaperForms::put(const UserPaper &paper)
{
    if (!acceptable(paper))
        return false;
    QList<UserPaper> list = papers();
    const auto existing = std::find_if(list.begin(), list.end(),
                                       [&](const UserPaper &p) { return p.name == paper.name; });
    // Overwriting in place keeps the paper's position in the list.
    if (existing != list.end())
        *existing = paper;
    else
        list.append(paper);
    return save(list);
}

bool UserPaperForms::remove(const QString &name)
{
    QList<UserPaper> list = papers();
    const qsizetype removed = list.removeIf([&](const UserPaper &p) { return p.name == name; });
    // When nothing matched, the file is not rewritten.
    return removed > 0 && save(list);
}

bool UserPaperForms::save(const QList<UserPaper> &papers) const
{
    if (m_path.isEmpty())
        return false;
    QJsonArray array;
    for (const UserPaper &paper : papers)
        array.append(QJsonObject{{u"name"_s, paper.name}, {u"width"_s, paper.widthTenths},
                                 {u"height"_s, paper.heightTenths}});
    const QByteArray bytes = QJsonDocument(QJsonObject{{u"papers"_s, array}}).toJson();
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    return AtomicFile::write(m_path, bytes);
}
