/*
 * Turns rows of text fields into paper sizes that can be looked up by name, with a note for each
 * row refused. load() and shipped() both end in fromRows(), which hands the rows within the cap to
 * addRow(). There a row is either stored and indexed or noted with one reason. Sizes stay whole
 * tenths of a millimetre throughout, so no floating-point rounding comes in.
 */
#include "core/print/PaperSizeTable.h"

#include "core/base/PaperLimits.h"
#include "core/print/UserPaperForms.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// 名前, 幅, 高さ, and the source, which a shop's own line may leave out.
constexpr qsizetype RequiredFields = 3;
constexpr qsizetype AllFields = 4;

// Millimetres with at most one decimal, as tenths. Full-width digits count: a shop types
// the table with a Japanese input method on.
std::optional<int> tenthsOf(const QString &field)
{
    const QString text = field.normalized(QString::NormalizationForm_KC);
    const qsizetype point = text.indexOf(u'.');
    const QString whole = point < 0 ? text : text.left(point);
    const QString decimal = point < 0 ? QString() : text.mid(point + 1);
    // True for an empty part as well, hence the separate length checks below. A sign fails here,
    // so no negative size gets through.
    const auto digits = [](const QString &part) {
        return std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    // Six digits are past any sheet already, and keep the sum inside an int.
    if (whole.isEmpty() || whole.size() > 6 || !digits(whole))
        return std::nullopt;
    // "148." and "148.55" are refused rather than rounded.
    if (point >= 0 && (decimal.size() != 1 || !digits(decimal)))
        return std::nullopt;
    // "148.5" gives 148 * 10 + 5 = 1485.
    return whole.toInt() * 10 + (decimal.isEmpty() ? 0 : decimal.toInt());
}

} // namespace

PaperSizeTable PaperSizeTable::load(const QString &path)
{
    const std::optional<QList<DataTable::Row>> rows = path.isEmpty() ? std::nullopt : DataTable::read(path);
    // Only nullopt falls back: an empty list of rows would give an empty table.
    if (!rows)
        return shipped();
    return fromRows(*rows, QFileInfo(path).fileName());
}

PaperSizeTable PaperSizeTable::shipped() { return fromRows(DataTable::shipped(FileName), FileName); }

PaperSizeTable PaperSizeTable::fromRows(const QList<DataTable::Row> &rows, const QString &fileName)
{
    PaperSizeTable catalogue;
    for (const DataTable::Row &row : DataTable::capped(rows))
        catalogue.addRow(row.line, row.fields, fileName);
    if (rows.size() > DataTable::MaxRows)
        catalogue.m_skipped.append(DataTable::pastTheCapNote(fileName, rows));
    return catalogue;
}

void PaperSizeTable::addRow(int line, const QStringList &fields, const QString &fileName)
{
    const auto skip = [&](const QString &why) {
        m_skipped.append(u"%1（%2）"_s.arg(DataTable::lineName(fileName, line), why));
    };
    // Must come before the at() calls below, which need three fields to exist.
    if (fields.size() < RequiredFields || fields.size() > AllFields)
        return skip(u"列の数が違います"_s);

    const QString &name = fields.at(0);
    const std::optional<int> width = tenthsOf(fields.at(1));
    const std::optional<int> height = tenthsOf(fields.at(2));
    if (name.isEmpty())
        skip(u"名前がありません"_s);
    else if (name.size() > UserPaperForms::MaxNameLength)
        // It could never be registered under that name.
        skip(u"名前が長すぎます（%1 文字まで）"_s.arg(UserPaperForms::MaxNameLength));
    else if (!width)
        skip(u"幅「%1」を数として読めません"_s.arg(fields.at(1)));
    else if (!height)
        skip(u"高さ「%1」を数として読めません"_s.arg(fields.at(2)));
    else if (!PaperLimits::acceptableTenths(*width, *height))
        skip(u"大きさが扱える範囲（一辺 10 mm～3 m）にありません"_s);
    else if (find(name))
        skip(u"「%1」は前の行にもあります"_s.arg(name));
    else {
        // Taken before the append, so size() is the position the new entry gets. A position stays
        // right when the list reallocates; a pointer would not.
        m_index.insert(name, m_sizes.size());
        m_sizes.append({name, *width, *height, fields.value(3)});
    }
}

// The pointer leads into m_sizes, so it must not outlive the table; null for an unknown name.
const PaperSizeTable::Size *PaperSizeTable::find(const QString &name) const
{
    const auto at = m_index.constFind(name);
    return at == m_index.constEnd() ? nullptr : &m_sizes.at(*at);
}

QString PaperSizeTable::millimetres(int tenths)
{
    // 2570 gives "257", 1485 gives "148.5"; tenthsOf() reads both back unchanged.
    if (tenths % 10 == 0)
        return QString::number(tenths / 10);
    return u"%1.%2"_s.arg(tenths / 10).arg(tenths % 10);
}
