#pragma once

#include <functional>

class CommandLine;

// The windows, the dialogs and Qt's printer support live in a module beside the executable
// ("kazaru-window.so"), loaded only by the starts that need them: a PDF export on the
// built-in printer, help and version start without the widget libraries, most of their time.
namespace WindowModule {

// The names the module's entry points are exported under. The entries pass C++ objects, so
// the executable takes only the module built with it: BuildStampEntry answers the build's
// stamp, checked before any other entry is used.
inline constexpr char BuildStampEntry[] = "kazaruBuildStamp";
inline constexpr char RunWindowEntry[] = "kazaruRunWindow";
inline constexpr char RunPrinterJobEntry[] = "kazaruRunPrinterJob";
using BuildStamp = const char *();
using RunWindow = int(int argc, char **argv, const std::function<void()> *waitForFonts);
using RunPrinterJob = int(const CommandLine *command);

// The main window, as `kazaru [design]` starts it: the module makes the application.
// `waitForFonts` blocks until the font configuration is read.
int runWindow(int argc, char **argv, const std::function<void()> &waitForFonts);
// A job that asks the printers (--print, or --export-pdf while a print server answers), in
// the application the caller made.
int runPrinterJob(const CommandLine &command);

} // namespace WindowModule
