#include "core/print/BuiltInPdfPrinter.h"

#include "core/base/PaperLimits.h"
#include "core/base/PrinterPage.h"
#include "core/print/PrinterSettingsFile.h"
#include "core/print/StoredPrinterChoice.h"

using namespace Qt::StringLiterals;

namespace BuiltInPdfPrinter {

QString name() { return u"Kazaru PDF"_s; }

PrinterPapers catalogue(const QList<UserPaper> &userPapers)
{
    return PrinterPapers(PrinterPapers::pdfPrinterPapers(), QPageSize(QPageSize::A4), true, userPapers);
}

std::optional<Page> pageFor(const PrinterSettingsData &settings, const QList<UserPaper> &userPapers, QString *error)
{
    if (!PrinterSettingsFile::holdsAcceptableSheet(settings)) {
        if (error)
            *error = PaperLimits::outOfRangeMessage();
        return std::nullopt;
    }
    const StoredPrinterChoice choice = StoredPrinterChoice::of(settings, catalogue(userPapers), name());
    // A new PDF printer starts on A4, portrait.
    const QPageLayout layout(choice.pageSize.value_or(QPageSize(QPageSize::A4)), choice.orientation, QMarginsF());
    const int dpi = choice.resolution > 0 ? choice.resolution : Resolution;
    return Page{layout, PrinterPage::fromLayout(layout, dpi)};
}

} // namespace BuiltInPdfPrinter
