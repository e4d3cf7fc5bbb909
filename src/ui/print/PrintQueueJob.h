#pragma once

#include <QString>

class QPrinter;

// A page already written as a PDF, sent to the printer's print-server queue with what the
// print dialog chose for it: the paper by its name (so the printer takes the sheet the design
// is laid out on), copies, sides, orientation and the dialog's own options.
namespace PrintQueueJob {

// The job's number on the server, or 0 with the server's reason in *error.
int submit(const QPrinter &printer, const QString &pdfPath, const QString &title, QString *error);

} // namespace PrintQueueJob
