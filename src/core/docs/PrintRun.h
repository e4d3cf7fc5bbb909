#pragma once

#include "core/docs/NameList.h"

#include <QList>
#include <QString>
#include <functional>

// Printing many: the rows of a name list put on sheets, and the sheets printed one after
// another until the last, or until the user stops the run (after the sheet being printed).
// A sheet that fails does not stop the others; its rows are reported with the reason.
class PrintRun
{
public:
    // One printed sheet: the rows (indexes into the entries) in its places, row after row,
    // and how many copies of it go out.
    struct Sheet {
        QList<int> rows;
        int copies = 1;
        friend bool operator==(const Sheet &, const Sheet &) = default;
    };
    struct Failure {
        int row = 0;  // index into the entries
        QString reason;
    };
    struct Outcome {
        int pages = 0;          // sheets that went out, copies counted
        QList<Failure> failures;
        int resumeRow = -1;     // the first row not tried when the run was stopped; -1: none left
        // The print server stopped answering while a sheet went out, so the run ended there:
        // that sheet may print yet or not at all. resumeRow is its first row; once the server
        // is found to have taken it, the run goes on from resumeRowIfSent (-1: none left).
        bool unanswered = false;
        int resumeRowIfSent = -1;
    };
    enum class SheetResult { Printed, Failed, Unanswered };

    // The sheets for rows `first` to `last` (indexes, both included). One noshi per sheet:
    // a sheet for each row, printed as many times as the row asks. Several: each copy of a
    // row takes a place of its own, the places filled row after row.
    static QList<Sheet> sheets(const QList<NameList::Entry> &entries, int first, int last, int perSheet);

    // Prints each sheet through `print` (with the reason when it failed), asking `stop`
    // before each one after the first.
    static Outcome run(const QList<Sheet> &sheets,
                       const std::function<SheetResult(const Sheet &, QString *)> &print,
                       const std::function<bool()> &stop);
};
