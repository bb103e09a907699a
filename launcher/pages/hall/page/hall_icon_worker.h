// The hall page's icon job: fetches a row's icon from its host on the
// page's "bgworker" thread, scales it once and puts it in the page's icon
// cache, then asks for a redraw.
#pragma once

#include <atomic>
#include <string>

#include "cache.h"
#include "hall_icon_fetch.h"

// Whether a file decodes, asked of the image loader.
class ImageLoaderCheck : public HallPictureCheck {
public:
    bool decodes(const std::string& path) override;
};

class ItemIconWorker : public BGWorker {
public:
    // cache and fetched belong to the page, which stops its worker first.
    ItemIconWorker(std::string url, std::string localPath, LRUCache* cache, std::atomic<int>* fetched)
        : mUrl(std::move(url)), mLocalPath(std::move(localPath)), mCache(cache), mFetched(fetched) {}
    void work() override;
    // EVENT_REFRESH: the page is drawn again and finds the icon.
    void notify() override;

private:
    std::string mUrl;
    std::string mLocalPath;
    LRUCache* mCache;
    std::atomic<int>* mFetched;
};
