// Database-backed lists driven on the UI thread while their worker runs:
// a filled ROM database, waits for the worker's EVENT_REFRESH, and a gate
// that holds a job between its read and its puts.
#pragma once

#include "db_cache_worker.h"
#include "list_fixture.h"
#include "search_jobs.h"
#include "theme_fixture.h"
#include "ui_test_support.h"
#include "zorvik_event.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace dblist {

// Takes count EVENT_REFRESH events off SDL's queue (other events are
// dropped); false when they did not come within timeoutMs.
inline bool waitRefresh(int count = 1, int timeoutMs = 10000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    SDL_Event event;
    while (count > 0) {
        SDL_PumpEvents();
        if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
            if (event.type == SDL_USEREVENT && event.user.code == EVENT_REFRESH) --count;
            continue;
        }
        if (std::chrono::steady_clock::now() > until) return false;
        SDL_Delay(1);
    }
    return true;
}

// Holds the first job that reaches a put until opened; later jobs pass.
struct PutGate {
    std::mutex lock;
    std::condition_variable changed;
    bool armed = false;
    bool holding = false;
    bool open = false;

    void arm() {
        std::lock_guard<std::mutex> hold(lock);
        armed = true;
        holding = false;
        open = false;
    }
    void pass() {
        std::unique_lock<std::mutex> hold(lock);
        if (!armed) return;
        armed = false;
        holding = true;
        changed.notify_all();
        changed.wait(hold, [this] { return open; });
        holding = false;
    }
    bool waitHolding(int timeoutMs = 10000) {
        std::unique_lock<std::mutex> hold(lock);
        return changed.wait_for(hold, std::chrono::milliseconds(timeoutMs), [this] { return holding; });
    }
    void release() {
        std::lock_guard<std::mutex> hold(lock);
        open = true;
        changed.notify_all();
    }
};

inline PutGate gGate;
inline void gatePut() { gGate.pass(); }

// Holds every job that reaches it, each until it is let through in turn.
struct Turnstile {
    std::mutex lock;
    std::condition_variable changed;
    int arrived = 0;
    int passed = 0;

    void pass() {
        std::unique_lock<std::mutex> hold(lock);
        const int turn = ++arrived;
        changed.notify_all();
        changed.wait(hold, [&] { return passed >= turn; });
    }
    bool waitArrived(int count, int timeoutMs = 10000) {
        std::unique_lock<std::mutex> hold(lock);
        return changed.wait_for(hold, std::chrono::milliseconds(timeoutMs), [&] { return arrived >= count; });
    }
    void letThrough(int count = 1) {
        std::lock_guard<std::mutex> hold(lock);
        passed += count;
        changed.notify_all();
    }
};

// The turnstile that the tests' search jobs pass before they report.
inline std::unique_ptr<Turnstile> gReportTurnstile;
inline void holdReport() { gReportTurnstile->pass(); }

// Each test's start: the workers run freely, the search jobs pass the
// report turnstile, no event of an earlier test is left.
inline void startHoldingReports() {
    gDBCacheWorkerBeforePut = nullptr;
    gReportTurnstile.reset(new Turnstile);
    gSearchJobBeforeReport = holdReport;
    uitest::drainEvents();
}
// Each test's end, around the list's deletion: a held job must end before
// the list goes, and the hooks are cleared after it.
inline void releaseHeldReports() { gReportTurnstile->letThrough(100); }
inline void clearJobHooks() {
    gDBCacheWorkerBeforePut = nullptr;
    gSearchJobBeforeReport = nullptr;
}

// The one picture the lists' tests need: a black page.
inline const std::vector<uitest::SolidPicture> kBlackPage = {{"skin/bg.png", 1280, 720, 0xFF000000}};

// Takes refresh events as the loop does until `done` holds, at most
// timeoutMs: for what a worker's job leaves, where a refresh posted by an
// earlier job may still be queued.
template <typename Done>
bool refreshedUntil(Done done, int timeoutMs = 10000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        waitRefresh(1, 10);
    }
    return true;
}

// Pumps SDL and takes the list's reports as a frame does, until one is taken.
template <typename List>
bool reportTaken(List& list, int timeoutMs = 10000) {
    return refreshedUntil([&] { return list.takeReports(); }, timeoutMs);
}

// n ROM rows "Game 000".. with initials "g000".., all in the top folder.
inline std::vector<RomRow> numberedRoms(const std::string& rompath, int n, const std::string& initials = "g") {
    std::vector<RomRow> rows;
    for (int i = 0; i < n; ++i) {
        char name[32];
        snprintf(name, sizeof name, "%03d", i);
        rows.push_back(listfix::rom(rompath, std::string("Game ") + name, initials + name));
    }
    return rows;
}

}  // namespace dblist
