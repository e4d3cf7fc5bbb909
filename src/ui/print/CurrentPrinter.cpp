#include "ui/print/CurrentPrinter.h"

#include "core/base/PaperLimits.h"
#include "core/base/Units.h"
#include "core/print/BuiltInPdfPrinter.h"
#include "core/print/PageCanvas.h"
#include "core/print/CupsServerProbe.h"
#include "core/base/PrinterPage.h"
#include "core/print/PrinterSettingsFile.h"
#include "core/print/StoredPrinterChoice.h"
#include "core/print/UserPaperForms.h"
#include "core/settings/SettingsStore.h"

#include <QPageSize>
#include <QPrinter>
#include <QStandardPaths>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A server name libcups cannot reach: its requests fail at once.
constexpr char NoServer[] = "/dev/null/kazaru-print-server-not-answering";

// A printer may report a size that far (tenths of a millimetre) from the one asked for:
// sizes pass through whole points on the way.
constexpr int SizeTolerance = 2;

// Qt asks CUPS for the default printer whenever a QPrinter is made, even a PDF one.
// libcups reads CUPS_SERVER at its first request in a thread and keeps it, so making the
// printer while the variable names nothing keeps this thread off the silent server from
// then on; the variable is put back for the programs Kazaru starts later.
std::unique_ptr<QPrinter> makePrinterAwayFromServer()
{
    const bool wasSet = qEnvironmentVariableIsSet("CUPS_SERVER");
    const QByteArray previous = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", NoServer);
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (wasSet)
        qputenv("CUPS_SERVER", previous);
    else
        qunsetenv("CUPS_SERVER");
    return printer;
}

// Each printer made costs the print server's description of it (its PPD): only the one in
// use is made, never all of those installed.

// The printer of that name among the installed ones; null when it is not installed.
QPrinterInfo printerNamed(const QStringList &installed, const QString &name)
{
    return installed.contains(name) ? QPrinterInfo::printerInfo(name) : QPrinterInfo();
}

// The system's default printer; null (the built-in PDF printer) when none is installed.
QPrinterInfo defaultPrinter(const QStringList &installed)
{
    if (installed.isEmpty())
        return {};
    const QString name = QPrinterInfo::defaultPrinterName();
    return QPrinterInfo::printerInfo(installed.contains(name) ? name : installed.first());
}

} // namespace

QString CurrentPrinter::builtInPdfPrinterName() { return BuiltInPdfPrinter::name(); }


CurrentPrinter::CurrentPrinter(QObject *parent)
    : QObject(parent)
{
}

CurrentPrinter::~CurrentPrinter() = default;

bool CurrentPrinter::printServerAnswers()
{
    m_serverSilent = CupsServerProbe::probe(CupsServerProbe::currentServer(), m_serverAnswerTimeoutMs)
                    == CupsServerProbe::State::Silent;
    return !m_serverSilent;
}

QStringList CurrentPrinter::installedPrinters()
{
    return printServerAnswers() ? QPrinterInfo::availablePrinterNames() : QStringList();
}

void CurrentPrinter::useSystemPrinter()
{
    usePrinter(defaultPrinter(installedPrinters()));
    GetPrinterInfo(false);
}

void CurrentPrinter::usePrinter(const QPrinterInfo &info)
{
    m_info = info;
    m_chosenUserPaper.clear();
    m_builtInPdf = info.isNull();
    if (m_builtInPdf) {
        useBuiltInPdfPrinter();
        return;
    }
    m_printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // A new QPrinter starts on A4 whatever paper the printer is set to.
    const QPageSize paper = info.defaultPageSize();
    if (paper.isValid())
        m_printer->setPageSize(paper);
}

void CurrentPrinter::useBuiltInPdfPrinter()
{
    // Switching an existing printer to PDF asks no server; making one does.
    if (m_printer)
        m_printer->setOutputFormat(QPrinter::PdfFormat);
    else if (m_serverSilent)
        m_printer = makePrinterAwayFromServer();
    else
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setPageSize(QPageSize(QPageSize::A4));
    m_printer->setPageOrientation(QPageLayout::Portrait);
}

void CurrentPrinter::setOrientation(QPageLayout::Orientation orientation)
{
    if (!m_printer)
        useSystemPrinter();
    m_printer->setPageOrientation(orientation);
    GetPrinterInfo(false);
}

QString CurrentPrinter::PrinterName() const
{
    if (!m_printer)
        return {};
    return m_builtInPdf ? builtInPdfPrinterName() : m_printer->printerName();
}

void CurrentPrinter::GetPrinterInfo(bool)
{
    m_page = m_printer ? PrinterPage::fromLayout(m_printer->pageLayout(), m_printer->resolution()) : PrinterPage();
}

QString CurrentPrinter::userPaperFile() const
{
    return m_userPaperFile.isEmpty() ? UserPaperForms::defaultFile() : m_userPaperFile;
}


UserPaperForms CurrentPrinter::forms() const { return UserPaperForms(userPaperFile()); }

PrinterPapers CurrentPrinter::catalogueFor(const QPrinterInfo &info) const
{
    if (info.isNull())
        return BuiltInPdfPrinter::catalogue(forms().papers());
    return PrinterPapers(info.supportedPageSizes(), info.defaultPageSize(), info.supportsCustomPageSizes(),
                          forms().papers());
}

PrinterPapers CurrentPrinter::catalogue() const
{
    return m_printer ? catalogueFor(m_builtInPdf ? QPrinterInfo() : m_info) : PrinterPapers();
}

QString CurrentPrinter::PaperName() const
{
    return m_printer ? catalogue().nameOf(m_printer->pageLayout().pageSize(), m_chosenUserPaper) : QString();
}

QStringList CurrentPrinter::PaperList() const { return catalogue().names(); }

void CurrentPrinter::selectPaper(const PrinterPapers::Paper &paper)
{
    m_printer->setPageSize(paper.size);
    m_chosenUserPaper = paper.user ? paper.name : QString();
}

void CurrentPrinter::setPaperSource(int source)
{
    if (source >= 0 && source <= QPrinter::LastPaperSource)
        m_printer->setPaperSource(QPrinter::PaperSource(source));
}

bool CurrentPrinter::SetUserPaper(const QString &name, int widthTenths, int heightTenths)
{
    if (!m_printer)
        useSystemPrinter();
    // The printer's own papers cannot be redefined.
    const PrinterPapers before = catalogue();
    const PrinterPapers::Paper *existing = before.find(name);
    if (existing && !existing->user)
        return false;
    UserPaperForms store = forms();
    const QList<UserPaper> formsBefore = store.papers();
    if (!store.put({name, widthTenths, heightTenths}))
        return false;
    const PrinterPapers papers = catalogue();
    const PrinterPapers::Paper *paper = papers.find(name);
    if (!paper || !paper->user) {
        // Undone: a form of that name that other printers use keeps its old size.
        const auto previous = std::find_if(formsBefore.cbegin(), formsBefore.cend(),
                                           [&](const UserPaper &form) { return form.name == name; });
        if (previous != formsBefore.cend())
            store.put(*previous);
        else
            store.remove(name);
        return false;
    }
    selectPaper(*paper);
    GetPrinterInfo(false);
    QSize reported(Units::deviceToTenthsRounded(m_page.paperWidth, m_page.dpiX),
                   Units::deviceToTenthsRounded(m_page.paperHeight, m_page.dpiY));
    if (m_printer->pageLayout().orientation() == QPageLayout::Landscape)
        reported.transpose();
    return qAbs(reported.width() - widthTenths) <= SizeTolerance
           && qAbs(reported.height() - heightTenths) <= SizeTolerance;
}

bool CurrentPrinter::DeleteUserPaper(const QString &name)
{
    const PrinterPapers papers = catalogue();
    const PrinterPapers::Paper *paper = papers.find(name);
    return paper && paper->user && forms().remove(name);
}

void CurrentPrinter::CallSetting()
{
    if (!m_printer)
        useSystemPrinter();
}

std::unique_ptr<QPrinter> CurrentPrinter::jobPrinter()
{
    if (!m_printer)
        useSystemPrinter();
    std::unique_ptr<QPrinter> job;
    if (m_builtInPdf) {
        job = m_serverSilent ? makePrinterAwayFromServer() : std::make_unique<QPrinter>(QPrinter::HighResolution);
        job->setOutputFormat(QPrinter::PdfFormat);
        // The dialog asks for the file; it proposes one in the documents folder.
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        job->setOutputFileName(m_printer->outputFileName().isEmpty() ? documents + u"/Kazaru.pdf"_s
                                                                    : m_printer->outputFileName());
    } else {
        job = std::make_unique<QPrinter>(m_info, QPrinter::HighResolution);
    }
    job->setPageLayout(m_printer->pageLayout());
    job->setPaperSource(m_printer->paperSource());
    job->setResolution(m_printer->resolution());
    return job;
}

std::unique_ptr<QPrinter> CurrentPrinter::sheetPrinter()
{
    std::unique_ptr<QPrinter> job = jobPrinter();
    if (m_sheet.isOn()) {
        const QSizeF millimetres(m_sheet.widthMicrons / 1000.0, m_sheet.heightMicrons / 1000.0);
        // A standard sheet by its own size id, so that the queue is asked for it by name.
        QPageSize size(millimetres, QPageSize::Millimeter, m_sheet.paperName, QPageSize::FuzzyMatch);
        job->setPageOrientation(QPageLayout::Portrait);
        job->setPageSize(size);
    }
    return job;
}

QRectF CurrentPrinter::printableArea(const QPrinter &job)
{
    return PageCanvas::printableArea(PrinterPage::fromLayout(job.pageLayout(), job.resolution()));
}

SheetLayout CurrentPrinter::sheetLayout(QRectF *printable)
{
    if (printable)
        *printable = QRectF();
    if (!m_sheet.isOn() || !m_printer)
        return SheetLayout();
    // A printer of its own: asking the print server for the sheet's margins is not free.
    const std::unique_ptr<QPrinter> job = sheetPrinter();
    const QRectF reached = printableArea(*job);
    if (printable)
        *printable = reached;
    return SheetLayout(PageCanvas::sheetSize(job->pageLayout()), reached, PageCanvas::sheetSize(m_printer->pageLayout()),
                       m_sheet.gapTenths);
}

bool CurrentPrinter::keepPaper(QPrinter &job, bool sheet)
{
    m_error.clear();
    if (!m_printer)
        return false;
    const QPageLayout chosen = sheet ? sheetPrinter()->pageLayout() : m_printer->pageLayout();
    // A PDF file takes any size, and the settings' own printer has the paper they chose.
    const bool samePrinter = job.outputFormat() == QPrinter::PdfFormat
                             || (!m_builtInPdf && job.printerName() == m_info.printerName());
    if (!samePrinter) {
        const QPrinterInfo other = QPrinterInfo::printerInfo(job.printerName());
        if (other.isNull() || !catalogueFor(other).takes(chosen.pageSize())) {
            const QString paper = sheet ? m_sheet.paperName
                                        : PaperName().isEmpty() ? chosen.pageSize().name() : PaperName();
            m_error = u"選択したプリンタ（%1）には、用紙「%2」がありません。\r\n"
                     "プリンタ設定で選んだプリンタで印刷するか、プリンタ設定で用紙を選び直してください。"_s
                         .arg(job.printerName(), paper);
            return false;
        }
    }
    job.setPageLayout(chosen);
    return true;
}

QStringList CurrentPrinter::printerNames()
{
    QStringList names = installedPrinters();
    if (names.isEmpty())
        names.append(builtInPdfPrinterName());
    return names;
}

PrinterPapers CurrentPrinter::catalogueOf(const QString &printerName) const
{
    if (printerName == PrinterName())
        return catalogue();
    if (printerName == builtInPdfPrinterName())
        return catalogueFor(QPrinterInfo());
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    return info.isNull() ? PrinterPapers() : catalogueFor(info);
}

CurrentPrinter::SetupChoice CurrentPrinter::currentChoice() const
{
    if (!m_printer)
        return {};
    return {PrinterName(), PaperName(), m_printer->pageLayout().orientation(), int(m_printer->paperSource())};
}

bool CurrentPrinter::applyChoice(const SetupChoice &choice)
{
    if (!m_printer || choice.printerName != PrinterName()) {
        const QStringList installed = installedPrinters();
        const QPrinterInfo chosen = printerNamed(installed, choice.printerName);
        if (!chosen.isNull())
            usePrinter(chosen);
        else if (installed.isEmpty() && choice.printerName == builtInPdfPrinterName())
            usePrinter(QPrinterInfo());
        else
            return false;
    }
    const PrinterPapers papers = catalogue();
    if (const PrinterPapers::Paper *paper = papers.find(choice.paperName))
        selectPaper(*paper);
    m_printer->setPageOrientation(choice.orientation);
    setPaperSource(choice.paperSource);
    GetPrinterInfo(false);
    return true;
}

DeviceSettings CurrentPrinter::deviceSettings() const
{
    const QPageLayout layout = m_printer->pageLayout();
    const QPageSize size = layout.pageSize();
    const QSizeF millimetres = size.size(QPageSize::Millimeter);
    DeviceSettings device;
    device.printerName = PrinterName();
    device.paperName = PaperName();
    device.paperKey = size.key();
    device.pageSizeId = size.id();
    device.widthMicrons = qRound(millimetres.width() * 1000);
    device.heightMicrons = qRound(millimetres.height() * 1000);
    device.orientation = layout.orientation() == QPageLayout::Landscape ? 1 : 0;
    device.paperSource = m_printer->paperSource();
    device.resolution = m_printer->resolution();
    return device;
}

std::optional<PrinterSettingsData> CurrentPrinter::settingsData() const
{
    if (!m_printer)
        return std::nullopt;
    const DeviceSettings device = deviceSettings();
    PrinterSettingsData data;
    data.printerName = device.printerName;
    data.deviceSettings = device.toBytes();
    data.orientation = device.orientation;
    data.paperName = device.paperName;
    const bool userSize = !m_chosenUserPaper.isEmpty() || device.pageSizeId == QPageSize::Custom;
    data.paperNumber = userSize ? UserPaperNumber : m_printer->pageLayout().pageSize().windowsId();
    data.paperSource = device.paperSource;
    data.sheet = m_sheet;
    return data;
}

bool CurrentPrinter::SaveToFile(const QString &path)
{
    m_error.clear();
    const std::optional<PrinterSettingsData> data = settingsData();
    if (!data) {
        m_error = u"no printer"_s;
        return false;
    }
    return PrinterSettingsFile::write(path, *data, &m_error);
}

bool CurrentPrinter::LoadFromFile(const QString &path)
{
    m_error.clear();
    const std::optional<PrinterSettingsData> data = PrinterSettingsFile::read(path);
    return data && useSettings(*data);
}

bool CurrentPrinter::useSettings(const PrinterSettingsData &data)
{
    // A sheet no printer takes would make a card too large to hold: refused, nothing changes.
    if (!PrinterSettingsFile::holdsAcceptableSheet(data)) {
        m_error = PaperLimits::outOfRangeMessage();
        return false;
    }
    const QStringList installed = installedPrinters();
    // A printer of the print server cannot be found while the server does not answer:
    // rather than another printer in its place, nothing changes.
    if (m_serverSilent && data.printerName != builtInPdfPrinterName()) {
        m_error = CupsServerProbe::silentServerMessage();
        return false;
    }
    const QPrinterInfo named = printerNamed(installed, data.printerName);
    usePrinter(named.isNull() ? defaultPrinter(installed) : named);
    applyStoredSettings(data);
    m_sheet = data.sheet;
    return true;
}

void CurrentPrinter::applyStoredSettings(const PrinterSettingsData &data)
{
    const StoredPrinterChoice choice = StoredPrinterChoice::of(data, catalogue(), PrinterName());
    if (choice.pageSize) {
        m_printer->setPageSize(*choice.pageSize);
        m_chosenUserPaper = choice.userPaper;
    }
    m_printer->setPageOrientation(choice.orientation);
    setPaperSource(choice.paperSource);
    if (choice.resolution > 0)
        m_printer->setResolution(choice.resolution);
    GetPrinterInfo(false);
}

bool CurrentPrinter::restoreSettings(const PrinterSettingsData &data)
{
    m_error.clear();
    if (!m_printer || data.printerName != PrinterName())
        return useSettings(data);
    applyStoredSettings(data);
    m_sheet = data.sheet;
    return true;
}
