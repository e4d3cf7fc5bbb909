#pragma once

#include <QTest>
#include <atomic>
#include <thread>

// Runs `work` on a thread of its own while this one keeps serving events (fake servers
// live here). libcups picks its server once per thread, at the first request, so a fresh
// thread sees the CUPS_SERVER the case sets, as a fresh start of Kazaru would.
template <typename Work>
void onFreshThread(Work work)
{
    std::atomic<bool> done = false;
    std::thread worker([&] {
        work();
        done = true;
    });
    while (!done)
        QTest::qWait(10);
    worker.join();
}
