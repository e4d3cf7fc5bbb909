/*
 * Shows a name list as a table of rows to print, previews the sheet under the selected row and
 * prints a chosen range of rows. The widgets hold the choices: a change of columns goes through
 * fillRows, which rebuilds the entries and gives them to m_job, and a change of sheet goes through
 * sheetChanged to the printer's settings. Preview and printing both draw on m_job, so its entries
 * and sheet must be up to date first. Printing settles a job left unanswered by an earlier run,
 * checks the choices, asks for confirmation, runs sheet by sheet and reports. Rows count from 0
 * inside and from 1 on screen.
 */
#include "ui/print/NameListDialog.h"

#include "ui/platform/MessageBoxes.h"
#include "core/platform/OffThreadCall.h"
#include "ui/platform/NumberEdit.h"
#include "core/print/CupsServerProbe.h"
#include "ui/print/CurrentPrinter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSize>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr QSize PreviewBox(260, 340);
// Caps the failed rows listed by name in the final message; the rest are only counted there.
constexpr int ShownFailures = 20;

// The sheets offered for several noshi, as shops buy them.
struct SheetPaper {
    // Also the key by which a sheet stored in the printer settings is found again when the dialog
    // opens.
    QString name;
    // In thousandths of a millimetre: 210000 is 210 mm. The gap between noshi is in tenths
    // instead.
    int widthMicrons;
    int heightMicrons;
};
const QList<SheetPaper> &sheetPapers()
{
    // One static list, so the reference stays valid and iterators taken from separate calls belong
    // to the same container. The combo box is filled in this order, and its index is used to look
    // the paper up here.
    static const QList<SheetPaper> papers{{u"A4"_s, 210000, 297000},
                                          {u"A3"_s, 297000, 420000},
                                          {u"B4"_s, 257000, 364000},
                                          {u"B5"_s, 182000, 257000},
                                          {u"A5"_s, 148000, 210000}};
    return papers;
}

QString columnName(const NameList &list, int column)
{
    // Rows can be wider than the header, so a column past its end gets the same treatment as a
    // blank heading: column index 2 is shown as "3列目".
    const QString header = column < list.header().size() ? list.header().at(column).trimmed() : QString();
    return header.isEmpty() ? u"%1列目"_s.arg(column + 1) : header;
}

int columnCount(const NameList &list)
{
    // The widest of the header and all rows counts, so that a cell beyond the header can still be
    // chosen: a header of 3 and one row of 5 give 5 columns.
    qsizetype count = list.header().size();
    for (const QStringList &row : list.rows())
        count = qMax(count, row.size());
    return int(count);
}

QString chooseList(QWidget *parent)
{
    // An empty string comes back when the user cancels; the caller then leaves the present list as
    // it is.
    return QFileDialog::getOpenFileName(parent, u"名簿を開く"_s, QString(),
                                        u"名簿 (*.csv *.txt *.tsv);;すべてのファイル (*)"_s);
}

QString choosePdf(QWidget *parent)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileDialog::getSaveFileName(parent, u"PDF に印刷"_s, documents + u"/Kazaru.pdf"_s, u"PDF (*.pdf)"_s);
}

} // namespace

NameListDialog::NameListDialog(const Design &design, CurrentPrinter &printer, int ppi, QWidget *parent)
    : QDialog(parent)
    , OnChooseList(chooseList)
    , OnChoosePdf(choosePdf)
    , m_job(design, printer, ppi)
    , m_printer(printer)
{
    // The order matters: build() creates the widgets that the other two fill, and fillRows() reads
    // the columns that fillColumns() has put into them.
    setObjectName(u"FrmNameList"_s);
    setWindowTitle(u"名簿から印刷"_s);
    build();
    fillColumns();
    fillRows();
}

NameListDialog::~NameListDialog() = default;

void NameListDialog::build()
{
    // Returns the widget it was given, with its own type, so that creating, naming and storing it
    // fit in one expression.
    auto named = [](auto *widget, const QString &name) {
        widget->setObjectName(name);
        return widget;
    };
    auto *rows = new QVBoxLayout(this);

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(u"名簿："_s, this));
    edtListFile = named(new QLineEdit(this), u"edtListFile"_s);
    edtListFile->setReadOnly(true);
    edtListFile->setPlaceholderText(u"（名簿なし：このデザインを部数だけ印刷）"_s);
    fileRow->addWidget(edtListFile, 1);
    btnListFile = named(new QPushButton(u"参照..."_s, this), u"btnListFile"_s);
    fileRow->addWidget(btnListFile);
    rows->addLayout(fileRow);

    auto *middle = new QHBoxLayout;
    tblRows = named(new QTableWidget(this), u"tblRows"_s);
    tblRows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblRows->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblRows->setSelectionMode(QAbstractItemView::SingleSelection);
    tblRows->setMinimumWidth(360);
    middle->addWidget(tblRows, 1);
    lblPreview = named(new QLabel(this), u"lblPreview"_s);
    lblPreview->setFixedSize(PreviewBox);
    lblPreview->setAlignment(Qt::AlignCenter);
    middle->addWidget(lblPreview);
    rows->addLayout(middle, 1);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(u"名前の列："_s, this), 0, 0, Qt::AlignTop);
    lstNameColumns = named(new QListWidget(this), u"lstNameColumns"_s);
    lstNameColumns->setMaximumHeight(90);
    grid->addWidget(lstNameColumns, 0, 1, 3, 1);
    grid->addWidget(new QLabel(u"表書きの列："_s, this), 0, 2);
    cmbInscriptionColumn = named(new QComboBox(this), u"cmbInscriptionColumn"_s);
    grid->addWidget(cmbInscriptionColumn, 0, 3);
    grid->addWidget(new QLabel(u"部数の列："_s, this), 1, 2);
    cmbCopiesColumn = named(new QComboBox(this), u"cmbCopiesColumn"_s);
    grid->addWidget(cmbCopiesColumn, 1, 3);
    grid->addWidget(new QLabel(u"部数（列がないとき）："_s, this), 2, 2);
    spnCopies = named(new QSpinBox(this), u"spnCopies"_s);
    // At least one copy, so a row that takes its number from here is never printed zero times.
    spnCopies->setRange(1, 999);
    grid->addWidget(spnCopies, 2, 3);
    grid->addWidget(new QLabel(u"肩書の列："_s, this), 3, 2);
    cmbTitleColumn = named(new QComboBox(this), u"cmbTitleColumn"_s);
    grid->addWidget(cmbTitleColumn, 3, 3);
    rows->addLayout(grid);

    auto *range = new QHBoxLayout;
    range->addWidget(new QLabel(u"印刷する行："_s, this));
    spnFirstRow = named(new QSpinBox(this), u"spnFirstRow"_s);
    range->addWidget(spnFirstRow);
    range->addWidget(new QLabel(u"行目から"_s, this));
    spnLastRow = named(new QSpinBox(this), u"spnLastRow"_s);
    range->addWidget(spnLastRow);
    range->addWidget(new QLabel(u"行目まで"_s, this));
    range->addStretch(1);
    rows->addLayout(range);

    auto *sheet = new QHBoxLayout;
    chkSheet = named(new QCheckBox(u"1枚の用紙に複数面付けする"_s, this), u"chkSheet"_s);
    sheet->addWidget(chkSheet);
    sheet->addWidget(new QLabel(u"用紙："_s, this));
    cmbSheetPaper = named(new QComboBox(this), u"cmbSheetPaper"_s);
    for (const SheetPaper &paper : sheetPapers())
        cmbSheetPaper->addItem(paper.name);
    sheet->addWidget(cmbSheetPaper);
    sheet->addWidget(new QLabel(u"間隔："_s, this));
    nedtGap = named(new NumberEdit(this), u"nedtGap"_s);
    nedtGap->setRange(0, 50);
    // The setting is in tenths of a millimetre and the field in millimetres; sheetChanged()
    // converts back.
    nedtGap->setValue(SheetChoice::DefaultGapTenths / 10.0);
    sheet->addWidget(nedtGap);
    sheet->addWidget(new QLabel(u"㎜"_s, this));
    lblSheetFit = named(new QLabel(this), u"lblSheetFit"_s);
    sheet->addWidget(lblSheetFit, 1);
    rows->addLayout(sheet);

    auto *buttons = new QHBoxLayout;
    lblPrinter = named(new QLabel(u"プリンタ：%1"_s.arg(m_printer.PrinterName()), this), u"lblPrinter"_s);
    buttons->addWidget(lblPrinter, 1);
    btnPrint = named(new QPushButton(u"印刷"_s, this), u"btnPrint"_s);
    buttons->addWidget(btnPrint);
    btnClose = named(new QPushButton(u"閉じる"_s, this), u"btnClose"_s);
    buttons->addWidget(btnClose);
    rows->addLayout(buttons);

    // The sheet the printer settings hold (a saved design prints the same way again).
    const SheetChoice choice = m_printer.sheetChoice();
    chkSheet->setChecked(choice.isOn());
    if (choice.isOn()) {
        // The distance from the start is the index of the stored paper; when no name matches it
        // equals the list's size, which the next check rules out.
        const qsizetype known = std::find_if(sheetPapers().begin(), sheetPapers().end(),
                                             [&](const SheetPaper &p) { return p.name == choice.paperName; })
                                - sheetPapers().begin();
        if (known < sheetPapers().size())
            cmbSheetPaper->setCurrentIndex(int(known));
        nedtGap->setValue(choice.gapTenths / 10.0);
    }

    // The chooser is a replaceable function. An unset one counts as a cancelled dialog, as both
    // give an empty path.
    connect(btnListFile, &QPushButton::clicked, this, [this] {
        const QString path = OnChooseList ? OnChooseList(this) : QString();
        if (!path.isEmpty())
            openList(path);
    });
    // Connected only after the starting values are set: a slot run earlier would read widgets that
    // are still half set up. sheetChanged() is then called once by hand to bring the enabled
    // state, the fit text and the preview in line.
    connect(lstNameColumns, &QListWidget::itemChanged, this, &NameListDialog::columnsChanged);
    connect(cmbInscriptionColumn, &QComboBox::currentIndexChanged, this, &NameListDialog::columnsChanged);
    connect(cmbCopiesColumn, &QComboBox::currentIndexChanged, this, &NameListDialog::columnsChanged);
    connect(cmbTitleColumn, &QComboBox::currentIndexChanged, this, &NameListDialog::columnsChanged);
    connect(spnCopies, &QSpinBox::valueChanged, this, &NameListDialog::columnsChanged);
    connect(tblRows, &QTableWidget::currentCellChanged, this, &NameListDialog::showPreview);
    connect(chkSheet, &QCheckBox::toggled, this, &NameListDialog::sheetChanged);
    connect(cmbSheetPaper, &QComboBox::currentIndexChanged, this, &NameListDialog::sheetChanged);
    connect(nedtGap, &NumberEdit::valueChanged, this, &NameListDialog::sheetChanged);
    connect(btnPrint, &QPushButton::clicked, this, &NameListDialog::printRows);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    sheetChanged();
    resize(760, 620);
}

bool NameListDialog::openList(const QString &path)
{
    QString error;
    // Read into a local first, so a file that can't be read leaves the former list, its columns
    // and its rows in place.
    std::optional<NameList> list = NameList::read(path, &error);
    if (!list) {
        MessageBoxes::warning(this, error);
        return false;
    }
    m_list = std::move(list);
    edtListFile->setText(QDir::toNativeSeparators(path));
    // Columns before rows: fillRows() takes the chosen columns back out of these widgets.
    fillColumns();
    fillRows();
    return true;
}

void NameListDialog::fillColumns()
{
    // Clearing and filling the boxes emits the same signals as a user's change. While this is set
    // columnsChanged() ignores them, so the rows aren't rebuilt from half-filled boxes.
    m_filling = true;
    lstNameColumns->clear();
    cmbInscriptionColumn->clear();
    cmbCopiesColumn->clear();
    // The "none" entry carries -1 as its data, and each real column its own index.
    cmbInscriptionColumn->addItem(u"（なし：デザインのまま）"_s, -1);
    cmbCopiesColumn->addItem(u"（なし）"_s, -1);
    cmbTitleColumn->clear();
    cmbTitleColumn->addItem(u"（なし：デザインのまま）"_s, -1);
    if (m_list) {
        const NameList::Columns guessed = m_list->guessColumns();
        for (int column = 0; column < columnCount(*m_list); ++column) {
            const QString name = columnName(*m_list, column);
            // Created with the list widget as parent, the item is appended at once, so its
            // position equals its column index. columns() relies on that.
            auto *item = new QListWidgetItem(name, lstNameColumns);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(guessed.names.contains(column) ? Qt::Checked : Qt::Unchecked);
            cmbInscriptionColumn->addItem(name, column);
            cmbCopiesColumn->addItem(name, column);
            cmbTitleColumn->addItem(name, column);
        }
        // Shifted by one for the "none" entry at the top: a guess of column 2 selects index 3, and
        // a guess of -1 selects index 0, "none".
        cmbInscriptionColumn->setCurrentIndex(guessed.inscription + 1);
        cmbCopiesColumn->setCurrentIndex(guessed.copies + 1);
        cmbTitleColumn->setCurrentIndex(guessed.title + 1);
    }
    const bool list = m_list.has_value();
    lstNameColumns->setEnabled(list);
    cmbInscriptionColumn->setEnabled(list);
    cmbCopiesColumn->setEnabled(list);
    cmbTitleColumn->setEnabled(list);
    m_filling = false;
}

std::optional<NameList::Columns> NameListDialog::columns() const
{
    // No value means that no list is open, which fillRows() takes as printing the design itself. A
    // list with no name column ticked still gives a value.
    if (!m_list)
        return std::nullopt;
    NameList::Columns columns;
    // Names are gathered in column order, whatever the order in which the boxes were ticked.
    for (int i = 0; i < lstNameColumns->count(); ++i) {
        if (lstNameColumns->item(i)->checkState() == Qt::Checked)
            columns.names.append(i);
    }
    // The item's data is read, not its index, which is one higher; "none" gives -1.
    columns.inscription = cmbInscriptionColumn->currentData().toInt();
    columns.copies = cmbCopiesColumn->currentData().toInt();
    columns.title = cmbTitleColumn->currentData().toInt();
    return columns;
}

void NameListDialog::fillRows()
{
    // The rows as they will print: names, inscription, copies.
    QList<NameList::Entry> entries;
    QString error;
    if (const std::optional<NameList::Columns> chosen = columns()) {
        NameList::Columns withCopies = *chosen;
        // When the entries can't be made they stay empty: the table and preview are cleared,
        // printing is disabled and the error appears below.
        const std::optional<QList<NameList::Entry>> read = m_list->entries(withCopies, &error);
        if (read)
            entries = *read;
        // Without a copies column the spin box decides for each row: 3 rows and a value of 2 give
        // 2 copies of each.
        if (chosen->copies < 0) {
            for (NameList::Entry &entry : entries)
                entry.copies = spnCopies->value();
        }
    } else {
        // One entry with no names or inscription stands for the design as it is, so printing
        // without a list takes the same path as printing with one.
        NameList::Entry design;
        design.copies = spnCopies->value();
        entries.append(design);
    }
    // Handed over before the table changes, because selecting a cell calls showPreview(), which
    // reads the job's entries and not the table.
    m_job.setEntries(entries);

    tblRows->clear();
    tblRows->setColumnCount(3);
    tblRows->setHorizontalHeaderLabels({u"名前"_s, u"表書き"_s, u"部数"_s});
    tblRows->setRowCount(int(entries.size()));
    for (int row = 0; row < entries.size(); ++row) {
        const NameList::Entry &entry = entries.at(row);
        // Without a list the design's own names print: shown greyed, as an empty cell's.
        const bool own = !m_list || entry.names.isEmpty();
        // The design's names are put in the cell for display only; the entry itself keeps its
        // empty names.
        auto *names = new QTableWidgetItem((own ? m_job.design().names : entry.names).join(u'／'));
        if (own)
            names->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
        tblRows->setItem(row, 0, names);
        // An empty cell prints the design's own inscription: shown greyed.
        auto *inscription = new QTableWidgetItem(entry.inscription.isEmpty() ? m_job.design().inscription
                                                                             : entry.inscription);
        if (entry.inscription.isEmpty())
            inscription->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
        tblRows->setItem(row, 1, inscription);
        tblRows->setItem(row, 2, new QTableWidgetItem(QString::number(entry.copies)));
    }
    tblRows->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    const int count = int(entries.size());
    // Rows run from 1 to count, or both boxes stand at 0 when there are none. Each refill puts the
    // range back to the whole list.
    spnFirstRow->setRange(count > 0 ? 1 : 0, count);
    spnLastRow->setRange(count > 0 ? 1 : 0, count);
    spnFirstRow->setValue(count > 0 ? 1 : 0);
    spnLastRow->setValue(count);
    btnPrint->setEnabled(count > 0);
    // The label has room for one line, so only the text before the first line break is shown.
    // printRows() shows the whole message.
    if (!error.isEmpty())
        lblSheetFit->setText(error.section(u"\r\n"_s, 0, 0));
    if (count > 0)
        tblRows->setCurrentCell(0, 0);
    // Called directly as well, since the table signals only when the current cell changes: it may
    // already be the first one, or there may be no rows.
    showPreview();
}

void NameListDialog::columnsChanged()
{
    if (m_filling)
        return;
    // This also resets the range of rows to print and selects the first row.
    fillRows();
}

void NameListDialog::sheetChanged()
{
    cmbSheetPaper->setEnabled(chkSheet->isChecked());
    nedtGap->setEnabled(chkSheet->isChecked());
    // Left at its default when the box is unticked, which stands for printing on the noshi's own
    // paper.
    SheetChoice choice;
    if (chkSheet->isChecked()) {
        // A combo box with nothing selected has index -1; the first paper is used then.
        const SheetPaper &paper = sheetPapers().at(qMax(0, cmbSheetPaper->currentIndex()));
        // The gap goes from millimetres to whole tenths, rounded and not cut off: 2.5 becomes 25.
        choice = SheetChoice{paper.name, paper.widthMicrons, paper.heightMicrons,
                             int(std::lround(nedtGap->value() * 10))};
    }
    // The choice goes into the printer settings at once, not when printing starts. The comparison
    // spares the job a new layout when nothing differs, as when the dialog opens with the stored
    // choice.
    if (!(choice == m_printer.sheetChoice())) {
        m_printer.setSheetChoice(choice);
        m_job.refreshSheet();
    }
    const SheetLayout &layout = m_job.sheetLayout();
    if (!chkSheet->isChecked())
        lblSheetFit->setText(QString());
    else if (layout.perSheet() == 0)
        lblSheetFit->setText(u"この用紙には入りません。"_s);
    else
        lblSheetFit->setText(u"横 %1 × 縦 %2 面"_s.arg(layout.across()).arg(layout.down()));
    showPreview();
}

// The table reports -1 when no cell is current; the first row is taken then.
int NameListDialog::selectedRow() const { return qMax(0, tblRows->currentRow()); }

void NameListDialog::showPreview()
{
    if (m_job.entries().isEmpty()) {
        lblPreview->clear();
        return;
    }
    // The sheet the selected row goes on, as it prints.
    const int row = selectedRow();
    const int perSheet = m_job.perSheet();
    // Goes back to the first row of the selected row's sheet: with 4 to a sheet, row 6 gives 6 - 2
    // = 4, so rows 4 to 7 are shown, or fewer at the end of the list. The modulo is skipped for 1
    // or less, as it would divide by zero at 0.
    const int first = perSheet > 1 ? row - row % perSheet : row;
    PrintRun::Sheet sheet;
    for (int i = first; i < first + perSheet && i < m_job.entries().size(); ++i)
        sheet.rows.append(i);
    lblPreview->setPixmap(QPixmap::fromImage(m_job.previewImage(sheet, PreviewBox)));
}

void NameListDialog::printRows()
{
    QString error;
    if (m_list) {
        // The entries are made again just for their error. columns() has a value here because a
        // list is open.
        if (!m_list->entries(*columns(), &error)) {
            MessageBoxes::warning(this, error);
            return;
        }
    }
    QString note;
    // Comes before the sheets are made, since it may move the first row on past a sheet that did
    // go out.
    if (!settleUnanswered(&note))
        return;
    const QList<PrintRun::Sheet> sheets =
        PrintRun::sheets(m_job.entries(), spnFirstRow->value() - 1, spnLastRow->value() - 1, m_job.perSheet());
    if (sheets.isEmpty())
        return;
    if (chkSheet->isChecked() && m_job.sheetLayout().perSheet() == 0) {
        MessageBoxes::warning(this, u"のしがこの用紙には入りません。\r\n用紙か間隔を選び直してください。"_s);
        return;
    }
    // The built-in PDF printer needs a file, and cancelling that choice ends the run. A real
    // printer's server is asked first whether it answers, so that a silent one is reported before
    // anything is sent.
    if (m_printer.isBuiltInPdfPrinter()) {
        const QString pdf = OnChoosePdf ? OnChoosePdf(this) : QString();
        if (pdf.isEmpty())
            return;
        m_job.setPdfPath(pdf);
    } else if (!m_printer.printServerAnswers()) {
        MessageBoxes::warning(this, CupsServerProbe::silentServerMessage());
        return;
    }
    int pages = 0;
    // Counts pieces of paper, not rows: two sheets with 3 and 2 copies make 5.
    for (const PrintRun::Sheet &sheet : sheets)
        pages += sheet.copies;
    if (!MessageBoxes::confirm(this, note + u"%1 枚印刷します。\r\nよろしいですか？"_s.arg(pages)))
        return;

    // Nothing in the dialog changes the run meanwhile; the progress's button stops it.
    setEnabled(false);
    m_stopRequested = false;
    QProgressDialog progress(u"印刷しています..."_s, u"中止"_s, 0, int(sheets.size()), this);
    progress.setObjectName(u"dlgPrintProgress"_s);
    progress.setWindowModality(Qt::WindowModal);
    // Shows the window at once instead of after Qt's usual delay, so the run can be stopped from
    // the start.
    progress.setMinimumDuration(0);
    // The progress window is a child of the dialog disabled above, so it is enabled by itself;
    // otherwise its stop button would take no clicks.
    progress.setEnabled(true);
    connect(&progress, &QProgressDialog::canceled, this, &NameListDialog::stopRun);
    int done = 0;
    m_outcome = PrintRun::run(
        sheets,
        [&](const PrintRun::Sheet &sheet, QString *reason) {
            const PrintRun::SheetResult result = m_job.printSheet(sheet, reason);
            // Counts every sheet tried, printed or not. If the second of three fails and the run
            // goes on, sheetPrinted carries 1 and then 3.
            progress.setValue(++done);
            if (result == PrintRun::SheetResult::Printed)
                emit sheetPrinted(done);
            // Printing runs on the interface's own thread, so a click on the stop button arrives
            // only when events are handled, between two sheets.
            QCoreApplication::processEvents();
            return result;
        },
        [this] { return m_stopRequested; });
    QString reason;
    // When finishing fails, all rows of the sheets tried so far are reported as failed and the
    // page count falls to 0, even where printSheet() had reported success.
    if (!m_job.finish(&reason)) {
        // The PDF holds every sheet or none.
        for (const PrintRun::Sheet &sheet : sheets.mid(0, done)) {
            for (const int row : sheet.rows)
                m_outcome.failures.append(PrintRun::Failure{row, reason});
        }
        m_outcome.pages = 0;
    }
    progress.reset();
    // Enabled again before the report, which puts the row to go on from into the first-row box.
    setEnabled(true);
    // Kept for the next press of the print button, when settleUnanswered() asks what became of the
    // job. Both rows are stored: where to go on if the sheet didn't go out, and where if it did.
    if (m_outcome.unanswered && m_job.unansweredJob() > 0)
        m_unanswered = UnansweredJob{m_job.unansweredQueue(), m_job.unansweredJob(), m_outcome.resumeRow,
                                    m_outcome.resumeRowIfSent};
    reportOutcome(done);
}

// A sheet the server stopped answering for is asked about before anything prints again,
// so that it is neither printed twice nor lost.
bool NameListDialog::settleUnanswered(QString *note)
{
    if (!m_unanswered)
        return true;
    const UnansweredJob left = *m_unanswered;
    const int timeout = m_printer.jobAnswerTimeout();
    setEnabled(false);
    // The question runs on another thread and takes copies of the job and timeout, so it touches
    // no member of the dialog. The whole call is given three times the time a single answer gets.
    const std::optional<PrintServerJob::Fate> fate = callOffThread<PrintServerJob::Fate>(
        [left, timeout] { return PrintServerJob::settle(left.queue, left.job, timeout); }, 3 * timeout);
    setEnabled(true);
    // Without a clear answer nothing prints, and m_unanswered is kept so that the next press asks
    // again.
    if (!fate || *fate == PrintServerJob::Fate::Unknown) {
        MessageBoxes::warning(this, CupsServerProbe::silentServerMessage());
        return false;
    }
    m_unanswered.reset();
    // The first row is moved only when the sheet went out and the box still shows the row the last
    // report put there. A sheet that didn't go out prints again from that row, and another row
    // picked by the user is respected.
    if (*fate != PrintServerJob::Fate::WentOut || spnFirstRow->value() != left.resumeRow + 1)
        return true;
    // A negative row means that the sheet was the last one, so there is nothing left to print and
    // the run ends here.
    if (left.resumeRowIfSent < 0) {
        MessageBoxes::information(this, u"%1 行目は印刷されていました。\r\n残りの行はありません。"_s.arg(left.resumeRow + 1));
        return false;
    }
    // With resumeRow 4 and resumeRowIfSent 8 the box goes from 5 to 9. The note is put before the
    // confirmation question, so the user sees why the start has moved.
    spnFirstRow->setValue(left.resumeRowIfSent + 1);
    *note = u"%1 行目は印刷されていたので、%2 行目から印刷します。\r\n"_s.arg(left.resumeRow + 1).arg(left.resumeRowIfSent + 1);
    return true;
}

void NameListDialog::reportOutcome(int attempted)
{
    Q_UNUSED(attempted);
    QString text = u"%1 枚印刷しました。"_s.arg(m_outcome.pages);
    if (m_list && m_list->blankRows() > 0)
        text += u"\r\n空の行 %1 行は飛ばしました。"_s.arg(m_list->blankRows());
    if (!m_outcome.failures.isEmpty()) {
        text += u"\r\n\r\n印刷できなかった行："_s;
        // A row can fail more than once, for instance on its sheet and again when the PDF can't be
        // finished; only its first reason is listed.
        QList<int> seen;
        for (const PrintRun::Failure &failure : m_outcome.failures) {
            if (seen.contains(failure.row))
                continue;
            seen.append(failure.row);
            // Rows past the limit still go into `seen`, so the number left over is right: 23
            // failed rows give 20 lines and "ほか 3 行".
            if (seen.size() > ShownFailures)
                continue;
            const NameList::Entry &entry = m_job.entries().at(failure.row);
            text += u"\r\n%1 行目 %2：%3"_s.arg(failure.row + 1).arg(entry.names.join(u'／'),
                                                                failure.reason.section(u"\r\n"_s, 0, 0));
        }
        if (seen.size() > ShownFailures)
            text += u"\r\nほか %1 行"_s.arg(seen.size() - ShownFailures);
    }
    if (m_outcome.unanswered) {
        // Both texts go in through one arg() call, which fills the two places marked %2 and leaves
        // any percent signs inside the inserted message alone.
        text += u"\r\n\r\n%1印刷を止めました。\r\n%2 行目から続けて印刷できます。サーバーが応答するようになってから、"
                u"もう一度「印刷」を押してください（%2 行目がすでに印刷されていれば、その次の行から印刷します）。"_s
                    .arg(PrintServerJob::unansweredMessage(), QString::number(m_outcome.resumeRow + 1));
        // settleUnanswered() compares the box with this same row to tell whether the user has
        // picked another start since.
        spnFirstRow->setValue(m_outcome.resumeRow + 1);
    } else if (m_outcome.resumeRow >= 0) {
        text += u"\r\n\r\n中止しました。%1 行目から続けて印刷できます。"_s.arg(m_outcome.resumeRow + 1);
        spnFirstRow->setValue(m_outcome.resumeRow + 1);
    }
    // A run the user stopped counts as plain information as long as no row failed.
    if (m_outcome.failures.isEmpty() && !m_outcome.unanswered)
        MessageBoxes::information(this, text);
    else
        MessageBoxes::warning(this, text);
}
