#include "core/platform/StartupWarmUp.h"
#include "core/platform/FontAliases.h"
#include "core/platform/UiFont.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QThread>
#include <dlfcn.h>
#include <system_error>

using namespace Qt::StringLiterals;

StartupWarmUp::StartupWarmUp(const QString &printSupportPlugin)
    : m_fontsReadFuture(m_fontsRead.get_future())
{
    // Qt takes the first thread that asks for its thread data as the main thread: this one must
    // ask before the loader touches a QObject.
    QThread::currentThread();
    const QByteArray plugin = QFile::encodeName(printSupportPlugin);
    try {
        m_thread = std::thread([this, plugin] {
            readFonts();
            // Kept loaded for the process's life, as Qt keeps its plugins; Qt's own load then
            // finds it in memory. A failure here only means Qt pays for the load itself.
            if (!plugin.isEmpty())
                dlopen(plugin.constData(), RTLD_LAZY | RTLD_LOCAL);
        });
    } catch (const std::system_error &) {
        // No thread to be had: the fonts are read here, and Qt loads its plugin when asked.
        readFonts();
    }
}

void StartupWarmUp::readFonts()
{
    installFontAliases();
    UiFont::family();
    m_fontsRead.set_value();
}

StartupWarmUp::~StartupWarmUp()
{
    if (m_thread.joinable())
        m_thread.join();
}

void StartupWarmUp::waitForFonts() { m_fontsReadFuture.wait(); }

QString StartupWarmUp::printSupportPlugin()
{
    // Qt's CUPS print support, the only one built for Linux; another setup finds none here.
    const QDir folder(QLibraryInfo::path(QLibraryInfo::PluginsPath) + u"/printsupport"_s);
    const QString plugin = folder.filePath(u"libcupsprintersupport.so"_s);
    return QFile::exists(plugin) ? plugin : QString();
}
