#include "platform/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {
constexpr int ConnectTimeoutMs = 2000;
const QByteArray ActivateRequest = "activate\n";
const QByteArray OpenRequest = "open\t";
constexpr qint64 MaxRequestBytes = 64 * 1024;  // a path, not a file
}

SingleInstance::SingleInstance(const QString &folder, const QString &markerName, QObject *parent)
    : QObject(parent)
    , FFolder(folder)
    , FMarkerName(markerName)
{
}

SingleInstance::~SingleInstance()
{
    if (FServer)
        FServer->close();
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
    QLocalSocket socket;
    socket.connectToServer(FFolder + u'/' + windowName());
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return Start::WithoutMarker;
    QByteArray request = ActivateRequest;
    if (!design.isEmpty())
        request += OpenRequest + QFileInfo(design).absoluteFilePath().toUtf8() + '\n';
    socket.write(request + '\n');
    if (!socket.waitForBytesWritten(ConnectTimeoutMs))
        return Start::WithoutMarker;
    // Wait for the answer, so the first window is up front before this process ends.
    return socket.waitForReadyRead(ConnectTimeoutMs) ? Start::HandedOver : Start::Unanswered;
}

void SingleInstance::listen()
{
    const QString name = FFolder + u'/' + windowName();
    // We hold the marker, so a socket file left behind belongs to a start that crashed.
    QLocalServer::removeServer(name);
    FServer = new QLocalServer(this);
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!FServer->listen(name))
        return;  // later starts then run on without handing over, as with no window
    connect(FServer, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = FServer->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // Lines: "activate", then maybe "open<TAB>path", then a blank line.
                if (socket->bytesAvailable() > MaxRequestBytes) {
                    socket->abort();
                    return;
                }
                const QByteArray request = socket->peek(MaxRequestBytes);
                if (!request.endsWith("\n\n"))
                    return;  // a blank line ends the request: wait for the rest
                socket->readAll();
                const QList<QByteArray> lines = request.split('\n');
                if (lines.value(0) + '\n' != ActivateRequest)
                    return;
                if (OnActivate)
                    OnActivate();
                const QByteArray open = lines.value(1);
                if (open.startsWith(OpenRequest) && OnOpen)
                    OnOpen(QString::fromUtf8(open.mid(OpenRequest.size())));
                socket->write("ok\n");
                socket->flush();
            });
        }
    });
}
