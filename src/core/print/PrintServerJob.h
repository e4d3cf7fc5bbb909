#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// A PDF handed to a queue of the print server (CUPS), never waiting on it without an end:
// every exchange gives up when the server has not answered for `answerTimeoutMs`. A job is
// made first and its document sent after, so that a job the server got but never answered
// for is known by its number and can be asked about (or cancelled) once the server is back.
//
// Blocking calls: run them off the window's thread (PrintServerCall does).
class PrintServerJob
{
public:
    struct Request {
        QByteArray queue;    // without an instance: "queue", not "queue/instance"
        QString pdfPath;
        QString title;
        QList<std::pair<QByteArray, QByteArray>> options;  // CUPS job options, name and value
    };

    enum class Outcome {
        Sent,        // the server took the whole job
        Failed,      // the server refused it (or no libcups): nothing will print
        Unanswered,  // the server stopped answering; with a job number it may still print
    };
    struct Result {
        Outcome outcome = Outcome::Failed;
        int jobId = 0;
        QString error;
    };

    // What became of a job left unanswered, asked once the server answers again.
    enum class Fate {
        WentOut,     // the server has the whole job: it prints (or has printed)
        Dropped,     // it never got its whole document, or was cancelled: it does not print
        Unknown,     // the server still does not answer
    };

    // How long a job waits for the server to answer, unless told otherwise: a server busy
    // with other jobs may take a while to take one more.
    static constexpr int DefaultAnswerTimeoutMs = 10000;

    static Result send(const Request &request, int answerTimeoutMs);
    // Cancels the job when it is still waiting for its document, so that it can never
    // print after the sheet is printed again.
    static Fate settle(const QByteArray &queue, int jobId, int answerTimeoutMs);

    // What the user is told when a job was not answered.
    static QString unansweredMessage();
};
