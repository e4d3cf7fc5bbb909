#include "core/settings/OccasionTable.h"

#include "core/card/Mizuhiki.h"
#include "core/model/Design.h"
#include "core/settings/DataTable.h"
#include "core/settings/NamedColors.h"

using namespace Qt::StringLiterals;

namespace {

// 用途, 水引, 表書き種類, 表書き, 文字色, and the regional cord when custom differs.
constexpr qsizetype RequiredFields = 5;
constexpr qsizetype AllFields = 6;

const QStringList &kindNames()
{
    static const QStringList kinds{u"慶事"_s, u"仏事"_s, u"その他"_s};
    return kinds;
}

QColor namedInk(const QString &name)
{
    for (const NamedColor &color : NamedColors::fontColors()) {
        if (color.name == name)
            return color.color;
    }
    return QColor();
}

} // namespace

OccasionTable OccasionTable::load(const QString &dataFolder)
{
    const QString folder = dataFolder.endsWith(u'/') ? dataFolder : dataFolder + u'/';
    const std::optional<QList<DataTable::Row>> rows =
        dataFolder.isEmpty() ? std::nullopt : DataTable::read(folder + FileName);
    return fromRows(rows ? *rows : DataTable::shipped(FileName), FileName);
}

OccasionTable OccasionTable::fromRows(const QList<DataTable::Row> &rows, const QString &fileName)
{
    OccasionTable table;
    for (const DataTable::Row &row : DataTable::capped(rows))
        table.addRow(row.line, row.fields, fileName);
    if (rows.size() > DataTable::MaxRows)
        table.m_skipped.append(DataTable::pastTheCapNote(fileName, rows));
    return table;
}

void OccasionTable::addRow(int line, const QStringList &fields, const QString &fileName)
{
    const auto skip = [&](const QString &why) {
        m_skipped.append(u"%1（%2）"_s.arg(DataTable::lineName(fileName, line), why));
    };
    if (fields.size() < RequiredFields || fields.size() > AllFields) {
        skip(u"列の数が違います"_s);
        return;
    }
    Occasion occasion;
    occasion.name = fields.at(0);
    occasion.mizuhiki = int(Mizuhiki::names().indexOf(fields.at(1)));
    occasion.kind = int(kindNames().indexOf(fields.at(2))) + 1;
    for (const QString &inscription : fields.at(3).split(u'、', Qt::SkipEmptyParts))
        occasion.inscriptions.append(inscription.trimmed());
    const QColor ink = namedInk(fields.at(4));
    occasion.paleInk = ink == inkOf(true);
    if (fields.size() == AllFields && !fields.at(5).isEmpty())
        occasion.regionalMizuhiki = int(Mizuhiki::names().indexOf(fields.at(5)));

    if (occasion.name.isEmpty())
        skip(u"用途がありません"_s);
    else if (find(occasion.name))
        skip(u"「%1」は前の行にもあります"_s.arg(occasion.name));
    else if (occasion.mizuhiki < 0)
        skip(u"水引「%1」がありません"_s.arg(fields.at(1)));
    else if (occasion.kind < 1)
        skip(u"表書き種類「%1」がありません"_s.arg(fields.at(2)));
    else if (occasion.inscriptions.isEmpty())
        skip(u"表書きがありません"_s);
    else if (ink != inkOf(true) && ink != inkOf(false))
        skip(u"文字色「%1」は黒か薄墨です"_s.arg(fields.at(4)));
    else if (fields.size() == AllFields && !fields.at(5).isEmpty() && occasion.regionalMizuhiki < 0)
        skip(u"水引「%1」がありません"_s.arg(fields.at(5)));
    else {
        m_index.insert(occasion.name, m_occasions.size());
        m_occasions.append(occasion);
    }
}

const OccasionTable::Occasion *OccasionTable::find(const QString &name) const
{
    const auto at = m_index.constFind(name);
    return at == m_index.constEnd() ? nullptr : &m_occasions.at(*at);
}

QColor OccasionTable::inkOf(bool pale) { return namedInk(pale ? u"薄墨"_s : u"黒"_s); }

Design OccasionTable::applied(const Design &design, const Occasion &occasion, bool regionalCustom)
{
    Design dressed = design;
    dressed.mizuhikiKind =
        regionalCustom && occasion.regionalMizuhiki >= 0 ? occasion.regionalMizuhiki : occasion.mizuhiki;
    dressed.kind = occasion.kind;
    dressed.inscription = occasion.inscriptions.value(0);
    for (DesignItem &item : dressed.backToFront) {
        if (item.name == Design::InscriptionName || item.name == Design::NamesName)
            item.color = inkOf(occasion.paleInk);
    }
    return dressed;
}
