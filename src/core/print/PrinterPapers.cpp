/*
 * Builds one printer's paper list and answers lookups on it by name, key, Windows number and size.
 * The constructor puts the printer's own papers first and user papers after them, and the lookups
 * walk the list in that order and stop at the first match. Searches by key, by number and in
 * takes() pass over entries marked `user`.
 */
#include "core/print/PrinterPapers.h"

#include "core/print/PrinterSettingsFile.h"

#include <algorithm>

#include <QSizeF>

using namespace Qt::StringLiterals;

namespace {


QPageSize named(QPageSize::PageSizeId id, const QString &name)
{
    return QPageSize(QPageSize::definitionSize(id), QPageSize::definitionUnits(id), name,
                     QPageSize::ExactMatch);
}

} // namespace

PrinterPapers::PrinterPapers(const QList<QPageSize> &printerPapers, const QPageSize &defaultPaper,
                               bool takesCustomSizes, const QList<UserPaper> &userPapers)
    : m_takesCustomSizes(takesCustomSizes)
{
    for (const QPageSize &size : printerPapers) {
        if (size.isValid())
            m_papers.append({size.name().left(MaxNameLength), size, false});
    }
    // Done before the user papers are added, so that the fallback to the first entry cannot pick
    // one of them. An invalid default has an empty key and takes the fallback too.
    if (const Paper *paper = findPrinterPaper(defaultPaper.key()))
        m_defaultName = paper->name;
    else if (!m_papers.isEmpty())
        m_defaultName = m_papers.first().name;
    if (!takesCustomSizes)
        return;
    for (const UserPaper &user : userPapers) {
        if (!find(user.name))
            m_papers.append({user.name.left(MaxNameLength), pageSizeOf(user), true});
    }
}

QList<QPageSize> PrinterPapers::pdfPrinterPapers()
{
    // Fixed names, not Qt's translated ones: they are stored in settings files.
    return {named(QPageSize::A4, u"A4"_s),       named(QPageSize::A3, u"A3"_s),
            named(QPageSize::JisB4, u"B4"_s),    named(QPageSize::JisB5, u"B5"_s),
            named(QPageSize::A5, u"A5"_s),       named(QPageSize::Letter, u"Letter"_s)};
}

QPageSize PrinterPapers::pageSizeOf(const UserPaper &paper)
{
    // Dividing by 10.0 keeps the tenth: 1055 becomes 105.5 mm. ExactMatch stops Qt from taking a
    // size that is merely close to a standard one for that standard size.
    return QPageSize(QSizeF(paper.widthTenths / 10.0, paper.heightTenths / 10.0), QPageSize::Millimeter,
                     paper.name, QPageSize::ExactMatch);
}

QStringList PrinterPapers::names() const
{
    QStringList list;
    for (const Paper &paper : m_papers)
        list.append(paper.name);
    return list;
}

// The result points into m_papers, so it must not outlive this object or an assignment to it.
const PrinterPapers::Paper *PrinterPapers::find(const QString &name) const
{
    for (const Paper &paper : m_papers) {
        if (paper.name == name)
            return &paper;
    }
    return nullptr;
}

const PrinterPapers::Paper *PrinterPapers::findPrinterPaper(const QString &key) const
{
    for (const Paper &paper : m_papers) {
        if (!paper.user && !key.isEmpty() && paper.size.key() == key)
            return &paper;
    }
    return nullptr;
}

const PrinterPapers::Paper *PrinterPapers::findByNumber(int windowsId) const
{
    // QPageSize gives 0 for a size without a Windows number, so a search for 0 would match such a
    // paper. 9 finds A4.
    if (windowsId <= 0 || windowsId == PrinterSettingsData::UserPaperNumber)
        return nullptr;
    for (const Paper &paper : m_papers) {
        if (!paper.user && paper.size.windowsId() == windowsId)
            return &paper;
    }
    return nullptr;
}

QString PrinterPapers::nameOf(const QPageSize &current, const QString &chosenUserPaper) const
{
    if (!current.isValid())
        return {};
    // The chosen user paper wins only while its size still fits. With one of 210 × 297 mm and
    // `current` A4, its name is returned if it was chosen last; otherwise the printer's own A4
    // comes first.
    const Paper *chosen = chosenUserPaper.isEmpty() ? nullptr : find(chosenUserPaper);
    if (chosen && chosen->user && chosen->size.isEquivalentTo(current))
        return chosen->name;
    if (const Paper *paper = findPrinterPaper(current.key()))
        return paper->name;
    for (const Paper &paper : m_papers) {
        if (paper.user && paper.name == current.name() && paper.size.isEquivalentTo(current))
            return paper.name;
    }
    return {};
}

bool PrinterPapers::takes(const QPageSize &size) const
{
    if (!size.isValid())
        return false;
    // Compares dimensions, not names or keys, so a listed paper counts under whatever name the
    // printer gives it.
    return m_takesCustomSizes || std::any_of(m_papers.cbegin(), m_papers.cend(), [&](const Paper &paper) {
               return !paper.user && paper.size.isEquivalentTo(size);
           });
}
