#pragma once

#include "core/print/CupsServerProbe.h"
#include "core/print/PrintServerJob.h"
#include "core/print/PrinterPapers.h"
#include "core/base/PrinterPage.h"
#include "core/print/PrinterSettingsFile.h"
#include "core/print/SheetLayout.h"

#include <QObject>
#include <QPageLayout>
#include <QPrinterInfo>
#include <functional>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;
class UserPaperForms;

// The current printer and its paper, as the card and the print engine see them: the
// system's current printer with its current settings, or the built-in PDF printer when
// none is installed, so that Kazaru works out of the box. Sizes are device pixels and
// always answer for the printer's settings as they are now.
class CurrentPrinter : public QObject
{
    Q_OBJECT
public:
    // Windows' paper number for a size of the user's own.
    static constexpr int UserPaperNumber = PrinterSettingsData::UserPaperNumber;
    // The name the built-in PDF printer goes by in dialogs and settings files.
    static QString builtInPdfPrinterName();

    // What the printer-setup dialog shows and the user changes.
    struct SetupChoice {
        QString printerName;
        QString paperName;
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
        int paperSource = 0;  // QPrinter::PaperSource
    };

    explicit CurrentPrinter(QObject *parent = nullptr);
    ~CurrentPrinter() override;

    // Takes the system's current printer with its paper (or the built-in PDF printer).
    // A print server that takes the connection but does not answer in time counts as no
    // printer: asking it would block Kazaru for good.
    void useSystemPrinter();
    void setOrientation(QPageLayout::Orientation orientation);
    void setServerAnswerTimeout(int ms) { m_serverAnswerTimeoutMs = ms; }
    // How long a job being sent waits for the server to answer before the job is given up.
    void setJobAnswerTimeout(int ms) { m_jobAnswerTimeoutMs = ms; }
    int jobAnswerTimeout() const { return m_jobAnswerTimeoutMs; }

    QPrinter *printer() const { return m_printer.get(); }
    bool isBuiltInPdfPrinter() const { return m_builtInPdf; }
    bool printServerSilent() const { return m_serverSilent; }
    // Asks the print server, within the answer timeout, whether it answers at all: before
    // anything that would ask it without a deadline (the print dialog, the setup dialog).
    // A server that is not there counts as answering: asking it fails at once.
    bool printServerAnswers();
    QString PrinterName() const;

    // The names are swapped on purpose, as callers have always used them:
    // YResolution is the horizontal dots per inch, XResolution the vertical.
    int YResolution() const { return m_page.dpiX; }
    int XResolution() const { return m_page.dpiY; }
    int PaperWidth() const { return m_page.paperWidth; }
    int PaperHeight() const { return m_page.paperHeight; }
    int PageWidth() const { return m_page.pageWidth; }
    int PageHeight() const { return m_page.pageHeight; }
    int LeftOffset() const { return m_page.leftOffset; }
    int TopOffset() const { return m_page.topOffset; }
    int RightOffset() const { return m_page.leftOffset + m_page.pageWidth; }
    int BottomOffset() const { return m_page.topOffset + m_page.pageHeight; }
    const PrinterPage &page() const { return m_page; }

    // Reads the printer's values back after its settings changed.
    void GetPrinterInfo(bool = false);

    // Printer-settings files. LoadFromFile is false when the file is missing or not one of
    // ours, and then changes nothing; otherwise the printer of that name (the system's
    // default when it is not installed) becomes the printer, with the stored device
    // settings when they are that printer's, else with the stored orientation, paper
    // number and paper source. A sheet outside PaperLimits is refused, with errorString()
    // saying so. SaveToFile replaces the file; errorString() says why not.
    bool LoadFromFile(const QString &path);
    bool SaveToFile(const QString &path);
    // What SaveToFile writes, in memory; nothing without a printer.
    std::optional<PrinterSettingsData> settingsData() const;
    // Puts settings taken with settingsData() back, as undoing a paper change does: the
    // printer is looked up again only when they name another one than the current.
    bool restoreSettings(const PrinterSettingsData &data);
    QString errorString() const { return m_error; }

    // Makes sure the printer the settings describe is the one Kazaru prints on.
    void CallSetting();

    // A printer for one job, set up as the settings are. The print dialog works on it, so
    // nothing the dialog changes reaches the settings (Qt's dialog turns papers it does not
    // know into A4).
    std::unique_ptr<QPrinter> jobPrinter();
    // After the print dialog: the job's paper is the chosen paper again, also on another
    // printer picked in the dialog. False, with the message in errorString(), when that
    // printer has no such paper: nothing is printed on a silently different size.
    // `sheet`: the job is on the larger sheet of the sheet choice, which it keeps instead.
    bool keepPaper(QPrinter &job, bool sheet = false);

    // Several noshi on one larger sheet: kept with the settings (and so with each design),
    // off until the user sets a sheet.
    SheetChoice sheetChoice() const { return m_sheet; }
    void setSheetChoice(const SheetChoice &sheet) { m_sheet = sheet; }
    // A printer for one job on the sheet of the choice instead of the noshi's paper.
    std::unique_ptr<QPrinter> sheetPrinter();
    // What the printer reaches of a job's sheet, in tenths from its corner.
    static QRectF printableArea(const QPrinter &job);
    // The places of the current paper on the sheet of the choice (none fit while it is off),
    // and what the printer reaches of that sheet.
    SheetLayout sheetLayout(QRectF *printable = nullptr);

    // The name the printer lists the current paper under; empty when it does not list it.
    QString PaperName() const;
    // The current printer's papers, in its driver's order, then the user papers.
    QStringList PaperList() const;

    // Registers (or updates) a user paper of `name` and the given size in tenths of a
    // millimetre, selects it and applies it. True only when the printer then reports that
    // size within 2 tenths each way (the sides swapped in landscape); when the printer does
    // not list the paper (it takes no custom sizes) the registration is undone.
    bool SetUserPaper(const QString &name, int widthTenths, int heightTenths);
    // True when the printer lists a user paper of that name and it was deleted; false for
    // the printer's own papers.
    bool DeleteUserPaper(const QString &name);

    // Where the user papers are kept: the data folder's "UserPapers.json" unless set.
    void setUserPaperFile(const QString &path) { m_userPaperFile = path; }
    QString userPaperFile() const;

    // For the setup dialog (PrinterSetupDialog): the printers to choose from (the built-in PDF
    // printer when no printer is installed), the papers of any of them, the settings as they
    // are, and the user's choice taken.
    QStringList printerNames();
    PrinterPapers catalogueOf(const QString &printerName) const;
    SetupChoice currentChoice() const;
    bool applyChoice(const SetupChoice &choice);

private:
    QStringList installedPrinters();  // their names: asking for names makes no printer
    void usePrinter(const QPrinterInfo &info);
    void useBuiltInPdfPrinter();
    PrinterPapers catalogue() const;
    PrinterPapers catalogueFor(const QPrinterInfo &info) const;  // null: the built-in PDF printer
    UserPaperForms forms() const;
    void selectPaper(const PrinterPapers::Paper &paper);
    void setPaperSource(int source);
    DeviceSettings deviceSettings() const;
    bool useSettings(const PrinterSettingsData &data);  // LoadFromFile, once the file is read
    void applyStoredSettings(const PrinterSettingsData &data);  // onto the current printer

    std::unique_ptr<QPrinter> m_printer;
    QPrinterInfo m_info;  // null for the built-in PDF printer
    bool m_builtInPdf = false;
    bool m_serverSilent = false;
    int m_serverAnswerTimeoutMs = CupsServerProbe::DefaultAnswerTimeoutMs;
    int m_jobAnswerTimeoutMs = PrintServerJob::DefaultAnswerTimeoutMs;
    PrinterPage m_page;
    QString m_chosenUserPaper;  // the user paper selected last, while it is selected
    SheetChoice m_sheet;
    QString m_userPaperFile;
    QString m_error;
};
