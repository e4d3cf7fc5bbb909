#include "ui/app/WindowModule.h"

#include "core/jobs/CommandLine.h"
#include "core/platform/FontAliases.h"

#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
        void *opened = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
        if (!opened) {
            std::fprintf(stderr, "Kazaru: %s\n", dlerror());
            return nullptr;
        }
        auto *stamp = reinterpret_cast<BuildStamp *>(dlsym(opened, BuildStampEntry));
        const char *moduleStamp = stamp ? stamp() : "?";
        if (std::strcmp(moduleStamp, KAZARU_BUILD_STAMP) != 0) {
            std::fprintf(stderr,
                         "Kazaru: %s は別のビルドのものです（%s、この実行ファイルは %s）。\n"
                         "Kazaru を入れ直してください。\n",
                         path.constData(), moduleStamp, KAZARU_BUILD_STAMP);
            return nullptr;  // kept loaded: unloading a Qt module is not safe
        }
        module = opened;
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
