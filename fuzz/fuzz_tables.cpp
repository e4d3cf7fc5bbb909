// The tables a shop may extend, as they come out of the data folder: the occasions (even
// first byte) and the paper sizes (odd). Every row up to the cap is either loaded or named
// once among the lines left out, no name comes out twice, and what loads can be looked up.
#include "FuzzQt.h"

#include "core/base/PaperLimits.h"
#include "core/card/Mizuhiki.h"
#include "core/print/PaperSizeTable.h"
#include "core/print/UserPaperForms.h"
#include "core/settings/Cp932.h"
#include "core/settings/DataTable.h"
#include "core/settings/OccasionTable.h"

#include <QSet>

KAZARU_FUZZ_WITH_QT

namespace {

// Each row up to the cap loaded or named among the lines left out; the rows past it named in one line.
void checkAccounted(const QList<DataTable::Row> &rows, qsizetype loaded, qsizetype skipped)
{
    const qsizetype read = std::min(rows.size(), DataTable::MaxRows);
    if (loaded > DataTable::MaxRows || loaded + skipped != read + (rows.size() > DataTable::MaxRows ? 1 : 0))
        FuzzQt::broken();
}

// Each entry named, once, and found under its name as it is.
template <typename Table, typename Entry>
void checkNames(const Table &table, const QList<Entry> &entries)
{
    QSet<QString> names;
    for (const Entry &entry : entries) {
        const Entry *found = table.find(entry.name);
        if (entry.name.isEmpty() || names.contains(entry.name) || !found || *found != entry)
            FuzzQt::broken();
        names.insert(entry.name);
    }
}

void checkOccasions(const QList<DataTable::Row> &rows)
{
    const OccasionTable table = OccasionTable::fromRows(rows, OccasionTable::FileName);
    checkAccounted(rows, table.occasions().size(), table.skipped().size());
    checkNames(table, table.occasions());
    const qsizetype kinds = Mizuhiki::names().size();
    for (const OccasionTable::Occasion &occasion : table.occasions()) {
        if (occasion.mizuhiki < 0 || occasion.mizuhiki >= kinds || occasion.regionalMizuhiki < -1
            || occasion.regionalMizuhiki >= kinds || occasion.kind < 1 || occasion.kind > 3
            || occasion.inscriptions.isEmpty())
            FuzzQt::broken();
    }
}

void checkPapers(const QList<DataTable::Row> &rows)
{
    const PaperSizeTable catalogue = PaperSizeTable::fromRows(rows, PaperSizeTable::FileName);
    checkAccounted(rows, catalogue.sizes().size(), catalogue.skipped().size());
    checkNames(catalogue, catalogue.sizes());
    for (const PaperSizeTable::Size &size : catalogue.sizes()) {
        if (size.name.size() > UserPaperForms::MaxNameLength
            || !PaperLimits::acceptableTenths(size.widthTenths, size.heightTenths))
            FuzzQt::broken();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || qint64(size - 1) > DataTable::MaxFileBytes)
        return 0;
    // As DataTable::read takes a file's bytes, without the disk.
    const QList<DataTable::Row> rows = DataTable::parse(Cp932::decodeGuessingUtf8(FuzzQt::bytesOf(data + 1, size - 1)));
    int previous = 0;
    for (const DataTable::Row &row : rows) {
        if (row.line <= previous || row.fields.isEmpty() || row.fields.last().isEmpty())
            FuzzQt::broken();
        previous = row.line;
    }
    if (data[0] & 1)
        checkPapers(rows);
    else
        checkOccasions(rows);
    return 0;
}
