/*
 * Splits a range of list entries into sheets, then feeds sheets one by one to a print callback and
 * sums up the result. Neither step keeps state between calls: what a later run needs is in the
 * returned outcome, whose resume rows are entry indexes like those `first` takes.
 */
#include "core/docs/PrintRun.h"

QList<PrintRun::Sheet> PrintRun::sheets(const QList<NameList::Entry> &entries, int first, int last, int perSheet)
{
    QList<Sheet> out;
    first = qMax(first, 0);
    // An empty list makes `last` -1, so no loop runs and no sheet comes out.
    last = qMin(last, int(entries.size()) - 1);
    if (perSheet <= 1) {
        for (int row = first; row <= last; ++row)
            out.append(Sheet{{row}, qMax(entries.at(row).copies, 1)});
        return out;
    }
    Sheet sheet;
    for (int row = first; row <= last; ++row) {
        for (int copy = 0; copy < qMax(entries.at(row).copies, 1); ++copy) {
            // With four places and copies of 3 and 2, the sheets are {0,0,0,1} and {1}.
            sheet.rows.append(row);
            if (sheet.rows.size() == perSheet) {
                out.append(sheet);
                sheet = Sheet();
            }
        }
    }
    if (!sheet.rows.isEmpty())
        out.append(sheet);
    return out;
}

PrintRun::Outcome PrintRun::run(const QList<Sheet> &sheets,
                                const std::function<SheetResult(const Sheet &, QString *)> &print,
                                const std::function<bool()> &stop)
{
    Outcome outcome;
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        const Sheet &sheet = sheets.at(i);
        if (i > 0 && stop && stop()) {
            // A row whose copies were split over two sheets starts again whole: a copy too
            // many is better than one missing.
            outcome.resumeRow = sheet.rows.first();
            break;
        }
        QString reason;
        const SheetResult result = print(sheet, &reason);
        if (result == SheetResult::Printed) {
            outcome.pages += sheet.copies;
            continue;
        }
        if (result == SheetResult::Unanswered) {
            outcome.unanswered = true;
            outcome.resumeRow = sheet.rows.first();
            outcome.resumeRowIfSent = i + 1 < sheets.size() ? sheets.at(i + 1).rows.first() : -1;
            break;
        }
        // Copies of a row stand next to each other, also across sheets, so comparing with the last
        // failure is enough to report a row once, with its first reason.
        for (const int row : sheet.rows) {
            if (outcome.failures.isEmpty() || outcome.failures.last().row != row)
                outcome.failures.append(Failure{row, reason});
        }
    }
    return outcome;
}
