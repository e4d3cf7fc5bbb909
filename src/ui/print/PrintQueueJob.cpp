#include "print/PrintQueueJob.h"

#include "platform/LoadedLibrary.h"

#include <QFile>
#include <QList>
#include <QPageLayout>
#include <QPrintEngine>
#include <QPrinter>

#include <cups/cups.h>

#include <utility>

namespace {

// Where Qt's print dialog leaves the options of its printer-properties page (pairs of name
// and value); Qt's own print engine sends them with the job.
constexpr auto CupsOptionsProperty = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// libcups and the libraries it stands on (TLS, Kerberos, Avahi) are loaded for the first
// job, not at every start of the program.
struct CupsLibrary {
    decltype(&cupsPrintFile) printFile = nullptr;
    decltype(&cupsLastErrorString) lastErrorString = nullptr;

    bool complete = false;

    static const CupsLibrary *instance()
    {
        static const CupsLibrary library = [] {
            CupsLibrary loaded;
            LoadedLibrary cups(QStringLiteral("cups"), 2);
            cups.resolve(loaded.printFile, "cupsPrintFile");
            cups.resolve(loaded.lastErrorString, "cupsLastErrorString");
            loaded.complete = cups.complete();
            return loaded;
        }();
        return library.complete ? &library : nullptr;
    }
};

} // namespace

int PrintQueueJob::submit(const QPrinter &printer, const QString &pdfPath, const QString &title, QString *error)
{
    const QPageLayout layout = printer.pageLayout();
    QList<std::pair<QByteArray, QByteArray>> options;
    const auto add = [&options](const QByteArray &name, const QByteArray &value) { options.emplace_back(name, value); };
    add("media", layout.pageSize().key().toUtf8());
    if (printer.copyCount() > 1) {
        add("copies", QByteArray::number(printer.copyCount()));
        if (printer.collateCopies())
            add("Collate", "True");
    }
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        add("sides", "one-sided");
        break;
    case QPrinter::DuplexAuto:
        add("sides", layout.orientation() == QPageLayout::Portrait ? "two-sided-long-edge"
                                                                               : "two-sided-short-edge");
        break;
    case QPrinter::DuplexLongSide:
        add("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        add("sides", "two-sided-short-edge");
        break;
    }
    if (layout.orientation() == QPageLayout::Landscape)
        add("landscape", "");
    if (QPrintEngine *engine = printer.printEngine()) {
        const QStringList dialogOptions = engine->property(CupsOptionsProperty).toStringList();
        for (qsizetype i = 0; i + 1 < dialogOptions.size(); i += 2)
            add(dialogOptions.at(i).toUtf8(), dialogOptions.at(i + 1).toUtf8());
    }

    const CupsLibrary *cups = CupsLibrary::instance();
    if (!cups) {
        if (error)
            *error = QStringLiteral("libcups.so.2 がありません。");
        return 0;
    }
    QList<cups_option_t> cupsOptions;
    for (auto &[name, value] : options)
        cupsOptions.append(cups_option_t{name.data(), value.data()});
    // The queue's name without an instance ("queue/instance"): instances are client-side.
    const QByteArray queue = printer.printerName().section(u'/', 0, 0).toUtf8();
    const int job = cups->printFile(queue.constData(), QFile::encodeName(pdfPath).constData(), title.toUtf8().constData(),
                                  int(cupsOptions.size()), cupsOptions.data());
    if (job == 0 && error)
        *error = QString::fromUtf8(cups->lastErrorString());
    return job;
}
