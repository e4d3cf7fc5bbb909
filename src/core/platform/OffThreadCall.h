#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>

// Runs `work` on a thread of its own while the calling thread goes on with its events, so
// that a window stays live (its clock, its progress, its stop button) while the work waits
// on something outside the program. The result, or nullopt when the work has not ended
// `limitMs` after it began: the thread is then left to end by itself and its result dropped.
// The caller keeps its own input away meanwhile (a disabled window, a modal progress).
template <typename Result>
std::optional<Result> callOffThread(std::function<Result()> work, int limitMs)
{
    auto promise = std::make_shared<std::promise<Result>>();
    std::future<Result> result = promise->get_future();
    std::thread([promise, work = std::move(work)] { promise->set_value(work()); }).detach();

    const auto limit = std::chrono::milliseconds(limitMs);
    if (!QCoreApplication::instance()) {
        if (result.wait_for(limit) != std::future_status::ready)
            return std::nullopt;
        return result.get();
    }
    const auto end = std::chrono::steady_clock::now() + limit;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(15);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (result.wait_for(std::chrono::seconds(0)) == std::future_status::ready
            || std::chrono::steady_clock::now() >= end)
            loop.quit();
    });
    poll.start();
    loop.exec();
    if (result.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return std::nullopt;
    return result.get();
}
