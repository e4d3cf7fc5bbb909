#pragma once

#include "core/docs/NameList.h"
#include "ui/print/NameListJob.h"
#include "core/docs/PrintRun.h"

#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;
class NumberEdit;

// "名簿から印刷": one noshi for every row of a name list (or copies of the design alone),
// one per sheet or several on a larger sheet. The user picks the list, says which columns
// hold the names, the inscription and the copies, looks at each row's page, and prints all
// rows or a range; a run can be stopped after the sheet going out and started again from
// any row.
class NameListDialog : public QDialog
{
    Q_OBJECT
public:
    // `design`: the design as it stands; the history keeps each printed row.
    NameListDialog(const Design &design, CurrentPrinter &printer, int ppi, QWidget *parent = nullptr);
    ~NameListDialog() override;

    void setHistory(const QString &folder, int size) { m_job.setHistory(folder, size); }

    // Reads a list; false, with the message shown, when it cannot be read (the list shown
    // before stays).
    bool openList(const QString &path);
    // Prints the rows of the range; the outcome is shown and kept.
    void printRows();
    // Stops a run after the sheet going out.
    void stopRun() { m_stopRequested = true; }
    const PrintRun::Outcome &lastOutcome() const { return m_outcome; }
    NameListJob &job() { return m_job; }

    // Asks for a list file, and for the PDF file of the built-in printer; tests answer.
    std::function<QString(QWidget *)> OnChooseList;
    std::function<QString(QWidget *)> OnChoosePdf;

signals:
    // After each sheet that went out; `pages` so far.
    void sheetPrinted(int pages);

private:
    void build();
    void fillColumns();
    void fillRows();
    void columnsChanged();
    void sheetChanged();
    void showPreview();
    std::optional<NameList::Columns> columns() const;
    int selectedRow() const;
    void reportOutcome(int attempted);
    bool settleUnanswered(QString *note);

    NameListJob m_job;
    CurrentPrinter &m_printer;
    std::optional<NameList> m_list;
    bool m_filling = false;
    bool m_stopRequested = false;
    PrintRun::Outcome m_outcome;
    // The job of a sheet the print server stopped answering for, until it is known whether
    // the server took it.
    struct UnansweredJob {
        QByteArray queue;
        int job = 0;
        int resumeRow = -1;
        int resumeRowIfSent = -1;
    };
    std::optional<UnansweredJob> m_unanswered;

    QLineEdit *edtListFile = nullptr;
    QPushButton *btnListFile = nullptr;
    QTableWidget *tblRows = nullptr;
    QListWidget *lstNameColumns = nullptr;
    QComboBox *cmbInscriptionColumn = nullptr;
    QComboBox *cmbCopiesColumn = nullptr;
    QComboBox *cmbTitleColumn = nullptr;
    QSpinBox *spnCopies = nullptr;
    QSpinBox *spnFirstRow = nullptr;
    QSpinBox *spnLastRow = nullptr;
    QCheckBox *chkSheet = nullptr;
    QComboBox *cmbSheetPaper = nullptr;
    NumberEdit *nedtGap = nullptr;
    QLabel *lblSheetFit = nullptr;
    QLabel *lblPreview = nullptr;
    QLabel *lblPrinter = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnClose = nullptr;
};
