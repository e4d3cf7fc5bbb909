/*
 * Checks how PrintRun splits rows into sheets and how a run over them ends: complete, stopped by
 * the user, with failed sheets, or at a sheet that got no answer. The tests build rows from a list
 * of copy counts, turn a range of them into sheets, and hand those to PrintRun::run. One callback
 * plays the printer and reports a result for the sheet it is given; the other says whether stop
 * was pressed. The outcome's page count, failures and resume rows are then compared, with rows
 * counted from 0.
 */
#include "core/docs/PrintRun.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Rows asking for these numbers of copies.
QList<NameList::Entry> rowsWithCopies(const QList<int> &copies)
{
    QList<NameList::Entry> rows;
    for (const int count : copies) {
        NameList::Entry entry;
        entry.line = int(rows.size()) + 2;
        entry.names = {u"名前%1"_s.arg(rows.size())};
        entry.copies = count;
        rows.append(entry);
    }
    return rows;
}

using Sheets = QList<PrintRun::Sheet>;

} // namespace

class TstPrintRun : public QObject
{
    Q_OBJECT
private slots:
    void sheets_data();
    void sheets();
    void stopAfterTheSecondPagePrintsExactlyTwo();
    void failedSheetsAreListedAndTheRestPrints();
    void unansweredSheetEndsTheRunWithBothResumes_data();
    void unansweredSheetEndsTheRunWithBothResumes();
};

void TstPrintRun::sheets_data()
{
    QTest::addColumn<QList<int>>("copies");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("perSheet");
    QTest::addColumn<Sheets>("expected");
    const QList<int> copies{1, 2, 1, 3};
    QTest::newRow("one per sheet: copies on the job")
        << copies << 0 << 3 << 1 << Sheets{{{0}, 1}, {{1}, 2}, {{2}, 1}, {{3}, 3}};
    // The copies 1, 2, 1, 3 become the places 0 1 1 2 3 3 3, cut after four; the last sheet stays
    // short and both sheets print once.
    QTest::newRow("four per sheet: each copy a place")
        << copies << 0 << 3 << 4 << Sheets{{{0, 1, 1, 2}, 1}, {{3, 3, 3}, 1}};
    // Both ends of the range are included: rows 1 and 2 give the places 1 1 2.
    QTest::newRow("a range") << copies << 1 << 2 << 2 << Sheets{{{1, 1}, 1}, {{2}, 1}};
    // A last row beyond the list is cut back to the final row, here row 3 with its three copies on
    // one sheet.
    QTest::newRow("a range past the end") << copies << 3 << 9 << 1 << Sheets{{{3}, 3}};
    QTest::newRow("an empty range") << copies << 3 << 2 << 4 << Sheets{};
}

void TstPrintRun::sheets()
{
    QFETCH(QList<int>, copies);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, perSheet);
    QFETCH(Sheets, expected);
    QCOMPARE(PrintRun::sheets(rowsWithCopies(copies), first, last, perSheet), expected);
}

void TstPrintRun::stopAfterTheSecondPagePrintsExactlyTwo()
{
    const Sheets sheets = PrintRun::sheets(rowsWithCopies({1, 1, 1, 1, 1}), 0, 4, 1);
    QList<int> printed;
    bool stopPressed = false;
    const PrintRun::Outcome outcome = PrintRun::run(
        sheets,
        [&](const PrintRun::Sheet &sheet, QString *) {
            printed.append(sheet.rows.first());
            // The user presses stop while the second page is going out.
            stopPressed = printed.size() == 2;
            // The sheet during which stop is pressed still counts as printed; the stop takes
            // effect before the third sheet is handed over.
            return PrintRun::SheetResult::Printed;
        },
        [&] { return stopPressed; });
    QCOMPARE(printed, (QList<int>{0, 1}));
    QCOMPARE(outcome.pages, 2);
    // Rows 0 and 1 are out, so the run can be taken up again at row 2.
    QCOMPARE(outcome.resumeRow, 2);
    QVERIFY(outcome.failures.isEmpty());

    // Started again from there, the rest goes out and nothing is left.
    const PrintRun::Outcome rest = PrintRun::run(
        PrintRun::sheets(rowsWithCopies({1, 1, 1, 1, 1}), outcome.resumeRow, 4, 1),
        [&](const PrintRun::Sheet &sheet, QString *) {
            // Appending to the same list lets the comparison below catch both a skipped row and
            // one printed twice.
            printed.append(sheet.rows.first());
            return PrintRun::SheetResult::Printed;
        },
        [] { return false; });
    QCOMPARE(printed, (QList<int>{0, 1, 2, 3, 4}));
    QCOMPARE(rest.resumeRow, -1);
}

void TstPrintRun::failedSheetsAreListedAndTheRestPrints()
{
    // Two per sheet: rows 0+1, 2+2, 3+4; the middle sheet fails.
    const Sheets sheets = PrintRun::sheets(rowsWithCopies({1, 1, 2, 1, 1}), 0, 4, 2);
    int calls = 0;
    const PrintRun::Outcome outcome = PrintRun::run(
        sheets,
        [&](const PrintRun::Sheet &sheet, QString *reason) {
            ++calls;
            if (sheet.rows.contains(2)) {
                *reason = u"用紙切れ"_s;
                return PrintRun::SheetResult::Failed;
            }
            return PrintRun::SheetResult::Printed;
        },
        [] { return false; });
    // Three calls show that the failure of the second sheet did not end the run.
    QCOMPARE(calls, 3);
    QCOMPARE(outcome.pages, 2);
    QCOMPARE(outcome.failures.size(), 1);  // the row once, though it had two places
    QCOMPARE(outcome.failures.first().row, 2);
    QCOMPARE(outcome.failures.first().reason, u"用紙切れ"_s);
    // The failed row is reported in failures only; -1 says there is no row to resume from.
    QCOMPARE(outcome.resumeRow, -1);
}

void TstPrintRun::unansweredSheetEndsTheRunWithBothResumes_data()
{
    QTest::addColumn<int>("perSheet");
    QTest::addColumn<int>("silentAt");  // the sheet the server stops answering for
    QTest::addColumn<QList<int>>("tried");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("resumeRow");
    // resumeRow prints the silent sheet again, resumeRowIfSent goes on behind it, for the case
    // that it came out after all.
    QTest::addColumn<int>("resumeRowIfSent");
    // Rows 0..4, row 2 twice: one per sheet 0, 1, 2 (two copies), 3, 4; two per sheet 0+1, 2+2, 3+4.
    QTest::newRow("one per sheet, the first") << 1 << 0 << QList<int>{0} << 0 << 0 << 1;
    QTest::newRow("one per sheet, two copies") << 1 << 2 << QList<int>{0, 1, 2} << 2 << 2 << 3;
    // Pages count copies: rows 0, 1 and 3 give one each and row 2 gives two, so 5. Nothing follows
    // row 4, hence -1 if it was sent.
    QTest::newRow("one per sheet, the last") << 1 << 4 << QList<int>{0, 1, 2, 3, 4} << 5 << 4 << -1;
    QTest::newRow("two per sheet, the second") << 2 << 1 << QList<int>{0, 2} << 1 << 2 << 3;
}

void TstPrintRun::unansweredSheetEndsTheRunWithBothResumes()
{
    QFETCH(int, perSheet);
    QFETCH(int, silentAt);
    QFETCH(QList<int>, tried);
    QFETCH(int, pages);
    QFETCH(int, resumeRow);
    QFETCH(int, resumeRowIfSent);
    const Sheets sheets = PrintRun::sheets(rowsWithCopies({1, 1, 2, 1, 1}), 0, 4, perSheet);
    QList<int> printed;
    const PrintRun::Outcome outcome = PrintRun::run(
        sheets,
        [&](const PrintRun::Sheet &sheet, QString *) {
            printed.append(sheet.rows.first());
            // The append above has already counted this sheet, so size - 1 is its index.
            return printed.size() - 1 == silentAt ? PrintRun::SheetResult::Unanswered : PrintRun::SheetResult::Printed;
        },
        [] { return false; });
    QCOMPARE(printed, tried);
    QVERIFY(outcome.unanswered);
    QCOMPARE(outcome.pages, pages);
    QVERIFY(outcome.failures.isEmpty());  // not a failure: it may print yet
    QCOMPARE(outcome.resumeRow, resumeRow);
    QCOMPARE(outcome.resumeRowIfSent, resumeRowIfSent);
}

QTEST_GUILESS_MAIN(TstPrintRun)
#include "tst_printrun.moc"
