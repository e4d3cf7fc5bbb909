/*
 * Starts the application: fonts, Qt and its Japanese texts are set up, then the single-instance
 * guard decides whether this process goes on. If another instance took the request, it ends before
 * a window is built. Otherwise the guard's activation callback brings the main window forward
 * while the event loop runs.
 */
#include "app/TFrmMain.h"
#include "platform/FontAliases.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

// For the start-up benchmark: quit as soon as the main window has painted once.
const QString QuitAfterPaintOption = u"--quit-after-paint"_s;

class FirstPaintWatcher : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter sees the event before the window does. The zero timer puts the exit off until
        // control is back in the event loop, so this paint is still carried out.
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    // Windows font names in designs and settings must find the installed Japanese fonts.
    installFontAliases();

    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Kazaru"_s);
    QApplication::setApplicationDisplayName(u"Kazaru"_s);
    QApplication::setApplicationVersion(u"1.2.17"_s);

    // Must live as long as the event loop, since installing a translator does not hand over its
    // ownership.
    QTranslator qtJapanese;
    if (qtJapanese.load(QLocale(QLocale::Japanese), u"qtbase"_s, u"_"_s,
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtJapanese);

    QStringList parameters = app.arguments().mid(1);
    // Tests for the option and strips it in one go, so the window does not receive it as a
    // parameter.
    const bool quitAfterPaint = parameters.removeAll(QuitAfterPaintOption) > 0;

    const QString marker = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    SingleInstance guard(SingleInstance::defaultFolder(), marker);
    switch (guard.acquire()) {
    case SingleInstance::Start::HandedOver:
        return 0;
    case SingleInstance::Start::Failed:
        QMessageBox::critical(nullptr, QString(), u"起動できません"_s);
        return 1;
    case SingleInstance::Start::First:
    case SingleInstance::Start::WithoutMarker:
        break;
    }

    TFrmMain window(parameters);
    guard.OnActivate = [&window] {
        window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        window.show();
        window.raise();
        window.activateWindow();
    };
    FirstPaintWatcher watcher;
    // Installed before the window is shown, or the first paint could be missed.
    if (quitAfterPaint)
        window.installEventFilter(&watcher);
    window.showMaximized();
    return app.exec();
}
