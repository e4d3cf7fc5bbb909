// Name lists as spreadsheets export them, in every encoding the reader takes: whatever reads
// keeps within the list's limits, and every entry of it can be put into a design.
#include "FuzzQt.h"

#include "core/docs/NameList.h"
#include "core/model/Design.h"

KAZARU_FUZZ_WITH_QT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (qint64(size) > NameList::MaxFileBytes)
        return 0;
    QString error;
    const std::optional<NameList> list = NameList::parse(FuzzQt::bytesOf(data, size), QStringLiteral("l.csv"), &error);
    if (!list) {
        if (error.isEmpty())
            FuzzQt::broken();
        return 0;
    }
    if (list->rows().isEmpty() || list->rows().size() > NameList::MaxRows
        || list->header().size() > NameList::MaxColumns)
        FuzzQt::broken();
    for (const QStringList &row : list->rows()) {
        if (row.size() > NameList::MaxColumns)
            FuzzQt::broken();
        for (const QString &cell : row)
            if (cell.size() > NameList::MaxCellChars)
                FuzzQt::broken();
    }
    const std::optional<QList<NameList::Entry>> entries = list->entries(list->guessColumns(), &error);
    if (!entries && error.isEmpty())
        FuzzQt::broken();
    Design design;
    design.names = {QStringLiteral("見本")};
    for (const NameList::Entry &entry : entries.value_or(QList<NameList::Entry>()))
        NameList::applied(design, entry);
    return 0;
}
