/*
 * Fetches one icon, caches it scaled and reports it to the page through a shared counter and a
 * redraw event.
 */
#include "hall_icon_worker.h"

#include <SDL2/SDL_image.h>
#include <unistd.h>

#include "log_text.h"
#include "screenwrapper.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

namespace {

constexpr int kIconSize = 90;
const char kFallback[] = "skin/ic-game-580.png";

}  // namespace

bool ImageLoaderCheck::decodes(const std::string& path) {
    SDL_Surface* image = IMG_Load(path.c_str());
    if (!image) return false;
    SDL_FreeSurface(image);
    return true;
}

void ItemIconWorker::work() {
    ImageLoaderCheck check;
    const IconFetch result = fetchHallIcon(mUrl, mLocalPath, check);
    tprintf("download %s to %s: %d\n", logSafeText(mUrl).c_str(), logSafeText(mLocalPath).c_str(),
            static_cast<int>(result));
    if (result != IconFetch::Fetched && result != IconFetch::AlreadyThere) return;
    // Two rows can name the same icon path; the second job then finds the picture cached and
    // neither loads nor counts it again.
    if (mCache->get(mLocalPath)) return;
    mCache->put(mLocalPath, LoadZorvikSurfaceSpecSized(mLocalPath.c_str(), kIconSize, kIconSize, kFallback, true));
    // Raised after the put, with release order, so that a page reading the new count in
    // HallMenu::refresh also sees the cached icon.
    mFetched->fetch_add(1, std::memory_order_release);
}

void ItemIconWorker::notify() {
    if (postEventCode(EVENT_REFRESH) < 0) tprintf("icon worker: Failed to push SDL event\n");
}
