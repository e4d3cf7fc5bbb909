// The request a later start of Kazaru sends the running one. Any bytes: a request read from
// them is within the size the running one reads and names a path without a NUL. The same
// bytes as a path: a request built for it gives the path back, and one that is not built
// could not have carried it.
#include "FuzzQt.h"

#include "core/platform/HandOverRequest.h"

KAZARU_FUZZ_WITH_QT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzQt::bytesOf(data, size);
    if (const std::optional<HandOverRequest> read = HandOverRequest::parse(bytes)) {
        if (bytes.size() > HandOverRequest::MaxBytes || !HandOverRequest::isWhole(bytes)
            || read->design().contains(QChar(0)))
            FuzzQt::broken();
    }

    const QString design = QString::fromUtf8(bytes);
    if (const std::optional<QByteArray> request = HandOverRequest::build(design)) {
        const std::optional<HandOverRequest> read = HandOverRequest::parse(*request);
        if (request->size() > HandOverRequest::MaxBytes || !read || read->design() != design)
            FuzzQt::broken();
    } else if (!design.contains(u'\n') && !design.contains(QChar(0))
               && design.toUtf8().size() < HandOverRequest::MaxBytes / 2) {
        FuzzQt::broken();
    }
    return 0;
}
