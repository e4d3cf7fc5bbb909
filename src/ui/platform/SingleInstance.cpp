#include "ui/platform/SingleInstance.h"

#include "core/platform/HandOverRequest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {
constexpr int ConnectTimeoutMs = 2000;
}

SingleInstance::SingleInstance(const QString &folder, const QString &markerName, QObject *parent)
    : QObject(parent)
    , FFolder(folder)
    , FMarkerName(markerName)
{
}

SingleInstance::~SingleInstance()
{
    delete FServerNotifier;
    if (FServer.isOpen()) {
        FServer.close();
        QFile::remove(FFolder + u'/' + windowName());
    }
    if (FLock)
        FLock->unlock();
}

QString SingleInstance::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString SingleInstance::windowName() { return u"prjKzru2"_s; }

SingleInstance::Start SingleInstance::acquire(const QString &design)
{
    QDir().mkpath(FFolder);
    FLock = std::make_unique<QLockFile>(FFolder + u'/' + FMarkerName + u".lock"_s);
    // A running Kazaru may hold the lock for days; only a dead owner makes it stale.
    FLock->setStaleLockTime(0);
    if (FLock->tryLock(0)) {
        listen();
        return Start::First;
    }
    const QLockFile::LockError error = FLock->error();
    FLock.reset();
    if (error != QLockFile::LockFailedError)
        return Start::Failed;
    return handOver(design);
}

SingleInstance::Start SingleInstance::handOver(const QString &design) const
{
    // A design whose path the request cannot carry opens here, rather than another file there.
    const std::optional<QByteArray> request =
        HandOverRequest::build(design.isEmpty() ? QString() : QFileInfo(design).absoluteFilePath());
    if (!request)
        return Start::WithoutMarker;
    StreamSocket socket;
    if (socket.connectToPath(FFolder + u'/' + windowName(), StreamSocket::deadlineIn(ConnectTimeoutMs))
        != StreamSocket::Connect::Connected)
        return Start::WithoutMarker;
    if (!socket.send(*request, StreamSocket::deadlineIn(ConnectTimeoutMs)))
        return Start::WithoutMarker;
    // Wait for the answer, so the first window is up front before this process ends.
    const bool answered = socket.waitReadable(StreamSocket::deadlineIn(ConnectTimeoutMs))
                          && !socket.readAvailable(HandOverRequest::MaxBytes).isEmpty();
    return answered ? Start::HandedOver : Start::Unanswered;
}

void SingleInstance::listen()
{
    // We hold the marker, so a socket file left behind belongs to a start that crashed.
    FServer = StreamSocket::listenAt(FFolder + u'/' + windowName());
    if (!FServer.isOpen())
        return;  // later starts then run on without handing over, as with no window
    FServerNotifier = new QSocketNotifier(FServer.descriptor(), QSocketNotifier::Read, this);
    connect(FServerNotifier, &QSocketNotifier::activated, this, &SingleInstance::acceptWaiting);
}

void SingleInstance::acceptWaiting()
{
    for (StreamSocket accepted = FServer.accept(); accepted.isOpen(); accepted = FServer.accept()) {
        auto connection = std::make_shared<StreamSocket>(std::move(accepted));
        auto *notifier = new QSocketNotifier(connection->descriptor(), QSocketNotifier::Read, this);
        // The notifier keeps its connection and what has come of the request so far.
        connect(notifier, &QSocketNotifier::activated, this,
                [this, connection, notifier, request = QByteArray()]() mutable { serve(connection, notifier, request); });
    }
}

void SingleInstance::serve(std::shared_ptr<StreamSocket> connection, QSocketNotifier *notifier, QByteArray &request)
{
    bool ended = false;
    request += connection->readAvailable(HandOverRequest::MaxBytes + 1 - request.size(), &ended);
    const auto finish = [&] {
        notifier->setEnabled(false);
        notifier->deleteLater();
        connection->close();
    };
    if (request.size() > HandOverRequest::MaxBytes) {
        finish();
        return;
    }
    if (!HandOverRequest::isWhole(request)) {
        if (ended)
            finish();
        return;  // a blank line ends the request: wait for the rest
    }
    if (const std::optional<HandOverRequest> asked = HandOverRequest::parse(request)) {
        if (OnActivate)
            OnActivate();
        if (!asked->design().isEmpty() && OnOpen)
            OnOpen(asked->design());
        connection->send(HandOverRequest::answer(), StreamSocket::deadlineIn(ConnectTimeoutMs));
    }
    finish();
}
