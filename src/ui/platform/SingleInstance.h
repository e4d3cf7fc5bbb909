#pragma once

#include "core/platform/StreamSocket.h"

#include <QLockFile>
#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

// Keeps one Kazaru per user. The first start holds a lock file named after the executable
// and listens on a local socket; a later start finds the lock, asks the first one through
// the socket to show its window, and ends. A lock left by a crashed start is stale (its
// process is gone) and is taken over.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Start {
        First,        // this process holds the marker and answers later starts
        HandedOver,   // a running Kazaru was asked to show itself: end this process
        WithoutMarker,// the marker is held but nobody is there: run on without one
        Unanswered,   // a running Kazaru took the request but never answered (it hangs or is
                      // stopped): say so and end, rather than a second window beside it
        Failed,       // the marker could not be made
    };

    // `folder`: where the lock file and the socket live (the user's runtime folder).
    SingleInstance(const QString &folder, const QString &markerName, QObject *parent = nullptr);
    ~SingleInstance() override;

    // `design`: a design file this start was asked to open; a running Kazaru opens it instead.
    Start acquire(const QString &design = QString());

    static QString defaultFolder();
    static QString windowName();  // the name a running instance answers to

    std::function<void()> OnActivate;  // run in the first process when a later one starts
    std::function<void(const QString &)> OnOpen;  // and with the design that start was given

private:
    Start handOver(const QString &design) const;
    void listen();
    void acceptWaiting();
    void serve(std::shared_ptr<StreamSocket> connection, QSocketNotifier *notifier, QByteArray &request);

    QString m_folder;
    QString m_markerName;
    std::unique_ptr<QLockFile> m_lock;
    StreamSocket m_server;
    QSocketNotifier *m_serverNotifier = nullptr;
};
