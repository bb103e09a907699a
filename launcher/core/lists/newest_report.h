// The answer to the newest of a run of requests sent to a worker, such as
// the count of the text typed last. Each request takes a ticket, and only
// the newest ticket's report is kept: a slow job for an older text never
// overwrites a newer one's answer. A report no one takes any more is
// destroyed, so it may own what it holds (open connections).
#pragma once

#include <mutex>
#include <optional>
#include <utility>

template <typename T>
class NewestReport {
public:
    // A new ticket; every earlier one is stale from now on.
    unsigned request() {
        std::optional<T> stale;
        std::lock_guard<std::mutex> hold(mLock);
        stale.swap(mReport);
        return ++mNewest;
    }
    // Stale tickets: their job need not run.
    bool wanted(unsigned ticket) {
        std::lock_guard<std::mutex> hold(mLock);
        return ticket == mNewest;
    }
    // Kept only for the newest ticket; false when it was stale.
    bool report(unsigned ticket, T value) {
        std::optional<T> stale(std::move(value));
        std::lock_guard<std::mutex> hold(mLock);
        if (ticket != mNewest) return false;
        mReport.swap(stale);
        return true;
    }
    // The newest ticket's report, once.
    std::optional<T> take() {
        std::optional<T> out;
        std::lock_guard<std::mutex> hold(mLock);
        out.swap(mReport);
        return out;
    }

private:
    std::mutex mLock;
    unsigned mNewest = 0;
    std::optional<T> mReport;
};
