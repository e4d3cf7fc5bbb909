#pragma once

#include <QString>
#include <future>
#include <thread>

// A window start waits on two slow loads that need nothing from the main thread: reading
// fontconfig's configuration (with our font aliases) and loading the print-support plugin with
// the CUPS libraries. Started first thing in main, they run on the second core while the main
// thread connects to the display and builds the window. Only the order of work changes: the
// window makes the same calls afterwards and finds them done.
class StartupWarmUp
{
public:
    // printSupportPlugin: the plugin file to load in advance (empty: none).
    explicit StartupWarmUp(const QString &printSupportPlugin);
    ~StartupWarmUp();  // waits for the loads: the process never ends in the middle of one

    StartupWarmUp(const StartupWarmUp &) = delete;
    StartupWarmUp &operator=(const StartupWarmUp &) = delete;

    // Blocks until the font configuration is read; call before anything lays out text.
    void waitForFonts();

    // The print-support plugin Qt will load for the first printer question, or empty.
    static QString printSupportPlugin();

private:
    void readFonts();

    std::promise<void> m_fontsRead;
    std::future<void> m_fontsReadFuture;
    std::thread m_thread;
};
