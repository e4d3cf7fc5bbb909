#include "ui/print/PrintQueueJob.h"

#include "core/platform/OffThreadCall.h"

#include <QFile>
#include <QList>
#include <QPageLayout>
#include <QPrintEngine>
#include <QPrinter>

#include <utility>

namespace {

// Where Qt's print dialog leaves the options of its printer-properties page (pairs of name
// and value); Qt's own print engine sends them with the job.
constexpr auto CupsOptionsProperty = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// However the server behaves, a job is given up this long after it began; the server's
// own silences end it much sooner (the answer timeout).
constexpr int LongestJobMs = 5 * 60 * 1000;

} // namespace

PrintServerJob::Result PrintQueueJob::submit(const QPrinter &printer, const QString &pdfPath, const QString &title,
                                             int answerTimeoutMs)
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

    PrintServerJob::Request request;
    // The queue's name without an instance ("queue/instance"): instances are client-side.
    request.queue = printer.printerName().section(u'/', 0, 0).toUtf8();
    request.pdfPath = pdfPath;
    request.title = title;
    request.options = options;
    const std::optional<PrintServerJob::Result> result = callOffThread<PrintServerJob::Result>(
        [request, answerTimeoutMs] { return PrintServerJob::send(request, answerTimeoutMs); }, LongestJobMs);
    if (result)
        return *result;
    return PrintServerJob::Result{PrintServerJob::Outcome::Unanswered, 0, PrintServerJob::unansweredMessage()};
}
