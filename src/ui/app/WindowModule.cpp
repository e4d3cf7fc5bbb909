#include "app/WindowModule.h"

#include "jobs/CommandLine.h"

#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <dlfcn.h>

namespace WindowModule {

namespace {

// The entry point, from the module beside the executable; kept loaded for the process.
// Without it the start cannot go on: said on standard error, nullptr.
void *entry(const char *name)
{
    static void *module = nullptr;
    if (!module) {
        const QString folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
        const QByteArray path = QFile::encodeName(folder + QStringLiteral("/kazaru-window.so"));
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
    auto *run = reinterpret_cast<RunPrinterJob *>(entry(RunPrinterJobEntry));
    return run ? run(&command) : CommandLine::JobFailed;
}

} // namespace WindowModule
