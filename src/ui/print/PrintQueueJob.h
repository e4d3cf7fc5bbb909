#pragma once

#include "core/print/PrintServerJob.h"

#include <QString>

class QPrinter;

// A page already written as a PDF, sent to the printer's print-server queue with what the
// print dialog chose for it: the paper by its name (so the printer takes the sheet the design
// is laid out on), copies, sides, orientation and the dialog's own options.
namespace PrintQueueJob {

// Sent off the calling thread, which goes on with its events meanwhile; every exchange gives
// up after the server has been silent for `answerTimeoutMs`.
PrintServerJob::Result submit(const QPrinter &printer, const QString &pdfPath, const QString &title,
                              int answerTimeoutMs);

} // namespace PrintQueueJob
