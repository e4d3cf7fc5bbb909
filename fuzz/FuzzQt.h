#pragma once

#include "core/platform/FontAliases.h"

#include <QGuiApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

// What every fuzz target shares: a Qt application on the offscreen platform (fonts, picture
// plugins), quiet, and a private folder for the files a reader needs on disk.
namespace FuzzQt {

inline QString &folder()
{
    static QString path;
    return path;
}

inline void start(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Readers warn about every broken input; millions of warnings would be the whole run.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    installFontAliases();
    static QGuiApplication application(*argc, *argv);
    // In memory where the machine has it: every input writes files and syncs them.
    static QTemporaryDir temporary(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/kazaru-fuzz-XXXXXX")
                                                                             : QDir::tempPath() + QStringLiteral("/kazaru-fuzz-XXXXXX"));
    folder() = temporary.path() + QStringLiteral("/");
}

// A finding: the input broke a promise of the code under test.
[[noreturn]] inline void broken() { std::abort(); }

inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace FuzzQt

#define KAZARU_FUZZ_WITH_QT \
    extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) \
    { \
        FuzzQt::start(argc, argv); \
        return 0; \
    }
