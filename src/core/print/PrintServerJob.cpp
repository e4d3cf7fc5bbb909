/*
 * Hands a PDF to a CUPS queue through libcups functions looked up at run time. send() opens a
 * Connection, makes an empty job with createJob and streams the file into it with sendDocument, so
 * the job's number is known before any of the PDF leaves. settle() later asks about that number
 * and cancels the job if it still waits without a document. Both tell a silent server from a
 * refusing one by Connection's unanswered flag, which the timeout callback sets from inside a
 * blocked libcups call.
 */
#include "core/print/PrintServerJob.h"

#include "core/platform/LoadedLibrary.h"

#include <QFile>

#include <cups/cups.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// libcups and what it stands on (TLS, Kerberos, Avahi) are loaded for the first job, not
// at every start of the program.
struct CupsLibrary {
    decltype(&cupsServer) server = nullptr;
    decltype(&ippPort) port = nullptr;
    decltype(&cupsEncryption) encryption = nullptr;
    decltype(&cupsUser) user = nullptr;
    decltype(&httpConnect2) connect = nullptr;
    decltype(&httpSetTimeout) setTimeout = nullptr;
    decltype(&httpClose) close = nullptr;
    decltype(&httpAssembleURIf) assembleUri = nullptr;
    decltype(&cupsEncodeOptions2) encodeOptions = nullptr;
    decltype(&ippAddInteger) addInteger = nullptr;
    decltype(&cupsStartDocument) startDocument = nullptr;
    decltype(&cupsWriteRequestData) writeRequestData = nullptr;
    decltype(&cupsFinishDocument) finishDocument = nullptr;
    decltype(&cupsCancelJob2) cancelJob = nullptr;
    decltype(&cupsLastError) lastError = nullptr;
    decltype(&cupsLastErrorString) lastErrorString = nullptr;
    decltype(&ippNewRequest) newRequest = nullptr;
    decltype(&ippAddString) addString = nullptr;
    decltype(&ippAddStrings) addStrings = nullptr;
    decltype(&cupsDoRequest) doRequest = nullptr;
    decltype(&ippFindAttribute) findAttribute = nullptr;
    decltype(&ippGetInteger) getInteger = nullptr;
    decltype(&ippDelete) deleteIpp = nullptr;

    // Calls go through the pointers above without a null test, so instance() must not hand the
    // table out unless this is true.
    bool complete = false;

    static const CupsLibrary *instance()
    {
        // Filled once, even when two printing threads arrive together, and the outcome is kept:
        // after a failed load, later calls return null again without another try.
        static const CupsLibrary library = [] {
            CupsLibrary loaded;
            LoadedLibrary cups(u"cups"_s, 2);
            cups.resolve(loaded.server, "cupsServer");
            cups.resolve(loaded.port, "ippPort");
            cups.resolve(loaded.encryption, "cupsEncryption");
            cups.resolve(loaded.user, "cupsUser");
            cups.resolve(loaded.connect, "httpConnect2");
            cups.resolve(loaded.setTimeout, "httpSetTimeout");
            cups.resolve(loaded.close, "httpClose");
            cups.resolve(loaded.assembleUri, "httpAssembleURIf");
            cups.resolve(loaded.encodeOptions, "cupsEncodeOptions2");
            cups.resolve(loaded.addInteger, "ippAddInteger");
            cups.resolve(loaded.startDocument, "cupsStartDocument");
            cups.resolve(loaded.writeRequestData, "cupsWriteRequestData");
            cups.resolve(loaded.finishDocument, "cupsFinishDocument");
            cups.resolve(loaded.cancelJob, "cupsCancelJob2");
            cups.resolve(loaded.lastError, "cupsLastError");
            cups.resolve(loaded.lastErrorString, "cupsLastErrorString");
            cups.resolve(loaded.newRequest, "ippNewRequest");
            cups.resolve(loaded.addString, "ippAddString");
            cups.resolve(loaded.addStrings, "ippAddStrings");
            cups.resolve(loaded.doRequest, "cupsDoRequest");
            cups.resolve(loaded.findAttribute, "ippFindAttribute");
            cups.resolve(loaded.getInteger, "ippGetInteger");
            cups.resolve(loaded.deleteIpp, "ippDelete");
            loaded.complete = cups.complete();
            return loaded;
        }();
        return library.complete ? &library : nullptr;
    }
};

// A connection to the print server that gives up the first time the server has been
// silent for the whole timeout, and remembers that it did.
class Connection
{
public:
    Connection(const CupsLibrary &cups, int answerTimeoutMs)
        : m_cups(cups)
    {
        // The 1 asks for a blocking connect, and the timeout here is in milliseconds. On failure
        // errno must be read before another call can overwrite it; it tells a connect that timed
        // out from one that was refused.
        m_http = cups.connect(cups.server(), cups.port(), nullptr, AF_UNSPEC, cups.encryption(), 1, answerTimeoutMs,
                             nullptr);
        // httpSetTimeout counts in seconds: 10000 ms becomes 10.0.
        if (m_http)
            cups.setTimeout(m_http, answerTimeoutMs / 1000.0, &Connection::giveUp, this);
        else
            m_unanswered = errno == ETIMEDOUT;
    }
    ~Connection()
    {
        if (m_http)
            m_cups.close(m_http);
    }
    // libcups keeps this object's address for giveUp, and the destructor closes the handle: a copy
    // would leave the callback on the old object and close the handle twice.
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    http_t *http() const { return m_http; }
    bool unanswered() const { return m_unanswered; }

private:
    // Runs when a libcups call has waited for the whole timeout. Returning 0 ends the wait;
    // another value would make libcups wait one more round. The flag is not cleared again.
    static int giveUp(http_t *, void *self)
    {
        static_cast<Connection *>(self)->m_unanswered = true;
        return 0;
    }

    const CupsLibrary &m_cups;
    http_t *m_http = nullptr;
    bool m_unanswered = false;
};

QString lastError(const CupsLibrary &cups)
{
    // libcups keeps its last error per thread and later requests overwrite it, so this must be
    // called right after the failure and on the same thread.
    const QString error = QString::fromUtf8(cups.lastErrorString());
    return error.isEmpty() ? u"印刷サーバーが印刷を受け付けませんでした。"_s : error;
}

// Makes the job on `http` (libcups' own way first looks the queue up on another connection,
// which waits without an end); its number, or 0.
int createJob(const CupsLibrary &cups, http_t *http, const PrintServerJob::Request &request)
{
    char uri[1024];
    cups.assembleUri(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", cups.port(), "/printers/%s",
                     request.queue.constData());
    ipp_t *create = cups.newRequest(IPP_OP_CREATE_JOB);
    cups.addString(create, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    cups.addString(create, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups.user());
    cups.addString(create, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, request.title.toUtf8().constData());
    QList<cups_option_t> options;
    // The options borrow their bytes from `request`. Binding by reference matters: copies of the
    // pairs would die at the end of each turn and leave dangling pointers.
    for (const auto &[name, value] : request.options)
        options.append(cups_option_t{const_cast<char *>(name.constData()), const_cast<char *>(value.constData())});
    // Each call adds only the options that belong to its group, so the full list is passed twice;
    // IPP wants the operation attributes ahead of the job ones.
    cups.encodeOptions(create, int(options.size()), options.data(), IPP_TAG_OPERATION);
    cups.encodeOptions(create, int(options.size()), options.data(), IPP_TAG_JOB);
    const QByteArray resource = "/printers/" + request.queue;
    // cupsDoRequest frees `create` itself, so only the response needs an owner.
    const std::unique_ptr<ipp_t, decltype(cups.deleteIpp)> response(cups.doRequest(http, create, resource.constData()),
                                                                   cups.deleteIpp);
    // IPP success codes end at IPP_STATUS_OK_EVENTS_COMPLETE. 0 can stand for failure because IPP
    // job numbers start at 1.
    if (!response || cups.lastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        return 0;
    ipp_attribute_t *id = cups.findAttribute(response.get(), "job-id", IPP_TAG_INTEGER);
    return id ? cups.getInteger(id, 0) : 0;
}

// Sends the document of job `jobId`; false when it did not all arrive.
bool sendDocument(const CupsLibrary &cups, http_t *http, const PrintServerJob::Request &request, int jobId,
                  QString *error)
{
    QFile pdf(request.pdfPath);
    if (!pdf.open(QIODevice::ReadOnly)) {
        *error = pdf.errorString();
        return false;
    }
    const QByteArray title = request.title.toUtf8();
    // The final 1 marks this as the job's last document, so the server need not wait for more
    // before printing.
    if (cups.startDocument(http, request.queue.constData(), jobId, title.constData(), CUPS_FORMAT_PDF, 1)
        != HTTP_STATUS_CONTINUE) {
        *error = lastError(cups);
        return false;
    }
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    qint64 read = 0;
    // A file of 150000 bytes goes out as 65536, 65536 and 18928 bytes; the next read gives 0 and
    // ends the loop, as does -1 for a read error.
    while ((read = pdf.read(chunk.data(), chunk.size())) > 0) {
        if (cups.writeRequestData(http, chunk.constData(), size_t(read)) != HTTP_STATUS_CONTINUE) {
            *error = lastError(cups);
            return false;
        }
    }
    // The read error is tested first, so that a file cut short is not finished as if it were a
    // whole document.
    if (read < 0 || cups.finishDocument(http, request.queue.constData()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
        *error = read < 0 ? pdf.errorString() : lastError(cups);
        return false;
    }
    return true;
}

} // namespace

PrintServerJob::Result PrintServerJob::send(const Request &request, int answerTimeoutMs)
{
    Result result;
    const CupsLibrary *cups = CupsLibrary::instance();
    if (!cups) {
        result.error = u"libcups.so.2 がありません。"_s;
        return result;
    }
    Connection connection(*cups, answerTimeoutMs);
    // Leaves result.jobId as it stands: 0 when no number came back, the real one when the document
    // stalled. The caller needs that number for settle().
    const auto unanswered = [&] {
        result.outcome = Outcome::Unanswered;
        result.error = unansweredMessage();
        return result;
    };
    if (!connection.http()) {
        if (connection.unanswered())
            return unanswered();
        result.error = lastError(*cups);
        return result;
    }
    result.jobId = createJob(*cups, connection.http(), request);
    if (result.jobId == 0) {
        // A job the server makes later, when it wakes, never gets a document: it never prints.
        if (connection.unanswered())
            return unanswered();
        result.error = lastError(*cups);
        return result;
    }
    QString error;
    if (sendDocument(*cups, connection.http(), request, result.jobId, &error)) {
        result.outcome = Outcome::Sent;
        return result;
    }
    // Tested before the cancel: a silent server could cost another full timeout, and settle() can
    // deal with the job later.
    if (connection.unanswered())
        return unanswered();
    // Refused: the job has no document and would wait in the queue for one.
    Connection again(*cups, answerTimeoutMs);
    // A new connection, because the first may have stopped in the middle of the document's data.
    // `error` already holds its own copy of the text, which the cancel would replace in libcups.
    if (again.http())
        cups->cancelJob(again.http(), request.queue.constData(), result.jobId, 0);
    result.error = error;
    return result;
}

PrintServerJob::Fate PrintServerJob::settle(const QByteArray &queue, int jobId, int answerTimeoutMs)
{
    const CupsLibrary *cups = CupsLibrary::instance();
    // Without a positive number there is no job to ask about, and cupsCancelJob2 below would read
    // 0 as the current job and -1 as all jobs.
    if (!cups || jobId <= 0)
        return Fate::Dropped;
    Connection connection(*cups, answerTimeoutMs);
    if (!connection.http())
        return connection.unanswered() ? Fate::Unknown : Fate::Dropped;
    ipp_t *request = cups->newRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(jobId);
    cups->addString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    cups->addString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups->user());
    static const char *const wanted[] = {"job-state", "number-of-documents"};
    cups->addStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    ipp_t *response = cups->doRequest(connection.http(), request, "/jobs/");
    // `state` and `documents` below point into the response, so they are valid only while this
    // owner lives.
    const std::unique_ptr<ipp_t, decltype(cups->deleteIpp)> answer(response, cups->deleteIpp);
    if (!answer)
        return connection.unanswered() ? Fate::Unknown : Fate::Dropped;
    ipp_attribute_t *state = cups->findAttribute(response, "job-state", IPP_TAG_ENUM);
    ipp_attribute_t *documents = cups->findAttribute(response, "number-of-documents", IPP_TAG_INTEGER);
    // A reply without a job-state counts as aborted and ends in Dropped, with no cancel sent.
    const int jobState = state ? cups->getInteger(state, 0) : IPP_JSTATE_ABORTED;
    if (jobState == IPP_JSTATE_CANCELED || jobState == IPP_JSTATE_ABORTED)
        return Fate::Dropped;
    // A processing or completed job gives WentOut, and so does a pending one with 1 document. A
    // held job with 0 documents, or with no count in the reply, goes on to the cancel.
    const bool waiting = jobState == IPP_JSTATE_PENDING || jobState == IPP_JSTATE_HELD;
    if (!waiting || (documents && cups->getInteger(documents, 0) > 0))
        return Fate::WentOut;
    // Still waiting for the document that was never finished: it must not print later.
    cups->cancelJob(connection.http(), queue.constData(), jobId, 0);
    // The cancel may meet a silent server too; Unknown then says that the job might still be
    // waiting.
    return connection.unanswered() ? Fate::Unknown : Fate::Dropped;
}

QString PrintServerJob::unansweredMessage()
{
    return u"プリンタサーバー（CUPS）が応答しません。"_s;
}
