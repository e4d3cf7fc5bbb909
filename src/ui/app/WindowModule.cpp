#include "app/WindowModule.h"

#include "jobs/CommandLine.h"
#include "platform/FontAliases.h"

#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <sys/auxv.h>

namespace WindowModule {

namespace {

// The folder of the executable itself, links resolved (bin/kazaru is a link to it). Where
// /proc is not mounted, the path the program was started by.
QString executableFolder()
{
    const QString viaProc = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!viaProc.isEmpty())
        return QFileInfo(viaProc).path();
    const auto *startedAs = reinterpret_cast<const char *>(getauxval(AT_EXECFN));
    char *real = startedAs ? realpath(startedAs, nullptr) : nullptr;
    const QString folder = real ? QFileInfo(QFile::decodeName(real)).path() : QString();
    std::free(real);
    return folder;
}

// The entry point, from the module beside the executable; kept loaded for the process.
// Without it the start cannot go on: said on standard error, nullptr.
void *entry(const char *name)
{
    static void *module = nullptr;
    if (!module) {
        const QByteArray path = QFile::encodeName(executableFolder() + QStringLiteral("/kazaru-window.so"));
        module = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            std::fprintf(stderr, "Kazaru: %s\n", dlerror());
            return nullptr;
        }
    }
    void *found = dlsym(module, name);
    if (!found)
        std::fprintf(stderr, "Kazaru: %s\n", dlerror());
    return found;
}

} // namespace

int runWindow(int argc, char **argv, const std::function<void()> &waitForFonts)
{
    auto *run = reinterpret_cast<RunWindow *>(entry(RunWindowEntry));
    return run ? run(argc, argv, &waitForFonts) : 1;
}

int runPrinterJob(const CommandLine &command)
{
    // Qt's printer support may lay out text with its own font database: it must know our
    // aliases before that is built.
    installFontAliases();
    auto *run = reinterpret_cast<RunPrinterJob *>(entry(RunPrinterJobEntry));
    return run ? run(&command) : CommandLine::JobFailed;
}

} // namespace WindowModule
