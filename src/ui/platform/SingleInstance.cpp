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
    , m_folder(folder)
    , m_markerName(markerName)
{
}

SingleInstance::~SingleInstance()
{
    delete m_serverNotifier;
    if (m_server.isOpen()) {
        m_server.close();
        QFile::remove(m_folder + u'/' + windowName());
    }
    if (m_lock)
        m_lock->unlock();
}

QString SingleInstance::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString SingleInstance::windowName() { return u"prjKzru2"_s; }

SingleInstance::Start SingleInstance::acquire(const QString &design)
{
    QDir().mkpath(m_folder);
    m_lock = std::make_unique<QLockFile>(m_folder + u'/' + m_markerName + u".lock"_s);
    // A running Kazaru may hold the lock for days; only a dead owner makes it stale.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        listen();
        return Start::First;
    }
    const QLockFile::LockError error = m_lock->error();
    m_lock.reset();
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
    if (socket.connectToPath(m_folder + u'/' + windowName(), StreamSocket::deadlineIn(ConnectTimeoutMs))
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
    m_server = StreamSocket::listenAt(m_folder + u'/' + windowName());
    if (!m_server.isOpen())
        return;  // later starts then run on without handing over, as with no window
    m_serverNotifier = new QSocketNotifier(m_server.descriptor(), QSocketNotifier::Read, this);
    connect(m_serverNotifier, &QSocketNotifier::activated, this, &SingleInstance::acceptWaiting);
}

void SingleInstance::acceptWaiting()
{
    for (StreamSocket accepted = m_server.accept(); accepted.isOpen(); accepted = m_server.accept()) {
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
