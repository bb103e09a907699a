/*
 * Runs a scanning job on its own thread while the calling thread draws. sScanning links the two:
 * it is set before the thread starts, and the animation lasts until the job clears it. Only then
 * is the thread joined and its result returned.
 */
#include "scanning_anim.h"

#include "langutil.h"
#include "page_background.h"
#include "page_frame.h"
#include "scan_jobs.h"
#include "scan_state.h"
#include "text_ids.h"
#include "window_types.h"
#include "zorvik_logger.h"

namespace {

// A job that ends within this shows the background only.
constexpr unsigned kQuietMs = 280;

}  // namespace

int draw_rom_browser_scanning_anim(ScanningData* data) {
    tprintf("sdata->type is %d\n", data->type);
    draw_back(data->title, data->type, data->background, data->themecolor, data->effectsh);
    // Ends with the job, not at the next of fixed polls.
    if (!waitFrameWhile(kQuietMs, [] { return sScanning.load(std::memory_order_acquire); })) return 0;
    SDL_Rect rect = data->showCount ? SDL_Rect{610, 340, 70, 50} : SDL_Rect{610, 360, 70, 10};
    drawprogress(getLangStr(STRING_SCAN_GAMES), rect, data->showCount);
    return 0;
}

int runScanningJob(const char* threadName, SDL_ThreadFunction body, void* arg, ScanningData* data, bool resetCounts) {
    if (resetCounts || data->showCount) sScanningCount = 0;
    if (resetCounts) sTotalCount = 0;
    // Set before the thread exists: set afterwards, it could overwrite a quick job's clearing and
    // the animation would not end.
    sScanning.store(true, std::memory_order_release);
    SDL_Thread* thread = SDL_CreateThread(body, threadName, arg);
    if (!thread) {
        tprintf("create thread %s fail: %s\n", threadName, SDL_GetError());
        // No job runs that could clear the flag.
        sScanning.store(false, std::memory_order_release);
        return -1;
    }
    draw_rom_browser_scanning_anim(data);
    int result = 0;
    SDL_WaitThread(thread, &result);
    return result;
}

int runEmuDbCheck() {
    ScanningData data{MENU_SEARCH_ALL, true, nullptr, "", "", ""};
    // resetCounts is false but showCount true, so the done count restarts at 0 while sTotalCount
    // keeps its value.
    return runScanningJob("rombrowser", check_emu_dbs_thread, nullptr, &data, false);
}
