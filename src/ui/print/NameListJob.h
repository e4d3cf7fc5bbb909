#pragma once

#include "core/docs/NameList.h"
#include "core/model/Design.h"
#include "core/docs/PrintRun.h"
#include "core/print/PageContent.h"
#include "core/print/SheetLayout.h"

#include <QImage>
#include <QSet>
#include <QString>

#include <memory>

class PageCanvas;
class QPrinter;
class CurrentPrinter;

// Prints one design for each row of a name list, one noshi per sheet or several on a larger
// sheet (as the printer's sheet choice says), each row kept in the history first as the
// print command does. On the built-in PDF printer the sheets go into one PDF file, written
// when the run ends.
class NameListJob
{
public:
    // `design`: the design every row is printed with; pages are sized as on a screen of `ppi`.
    NameListJob(const Design &design, CurrentPrinter &printer, int ppi);
    ~NameListJob();

    const Design &design() const { return m_design; }
    void setEntries(const QList<NameList::Entry> &entries) { m_entries = entries; }
    const QList<NameList::Entry> &entries() const { return m_entries; }
    // Where printed rows are kept and how many entries the history holds; no folder: not kept.
    void setHistory(const QString &folder, int size);
    // The PDF file the built-in PDF printer writes.
    void setPdfPath(const QString &path) { m_pdfPath = path; }

    // Lays the places out again after the printer's sheet choice changed.
    void refreshSheet();
    // The places on the printer's sheet choice; none while it is off.
    const SheetLayout &sheetLayout() const { return m_layout; }
    // Noshi per printed sheet: 1 while the sheet choice is off or nothing fits on it.
    int perSheet() const;

    // The page of one row, as it prints.
    PageContent pageOf(int row) const;
    // A sheet as it prints, without the offset: for the preview, and the PDF.
    void drawSheet(const PrintRun::Sheet &sheet, PageCanvas &canvas) const;
    // A sheet drawn to fit `box` pixels, white paper with a thin edge.
    QImage previewImage(const PrintRun::Sheet &sheet, const QSize &box) const;

    // Prints a sheet (for PrintRun::run), with the reason when it did not go out.
    PrintRun::SheetResult printSheet(const PrintRun::Sheet &sheet, QString *reason);
    // The job of the last sheet the print server did not answer for: its queue and number
    // (0: the server made none that can print).
    const QByteArray &unansweredQueue() const { return m_unansweredQueue; }
    int unansweredJob() const { return m_unansweredJob; }
    // Ends the run: the PDF of the built-in printer is written now. False with the reason.
    bool finish(QString *reason);

private:
    QSizeF sheetSize() const;  // tenths: the noshi's paper, or the larger sheet's
    bool keepRows(const PrintRun::Sheet &sheet, QString *reason);
    QString jobTitle(const PrintRun::Sheet &sheet) const;

    Design m_design;
    CurrentPrinter &m_printer;
    int m_ppi;
    QList<NameList::Entry> m_entries;
    QString m_historyFolder;
    int m_historySize = 0;
    QSet<int> m_kept;
    QString m_pdfPath;
    std::unique_ptr<QPrinter> m_jobPrinter;
    QByteArray m_unansweredQueue;
    int m_unansweredJob = 0;
    QList<PrintRun::Sheet> m_pdfSheets;
    SheetLayout m_layout;
    QRectF m_sheetPrintable;  // tenths, of the larger sheet
};
