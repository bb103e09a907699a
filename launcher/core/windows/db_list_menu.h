// What the two database-backed lists share: their worker thread, their row
// and image caches, and the rows handed to the UI thread this frame. The
// worker may evict or replace an entry at any time, so every row and path
// a lookup returns is held by a shared reference until the next frame.
#pragma once

#include "cache.h"
#include "text_menu_drawer.h"

#include <memory>
#include <string>
#include <vector>

class TextMenuItem;

class DBListMenu : public TextMenuDrawer {
public:
    DBListMenu(const char* selBg, const char* normalBg, int itemNumPerPage, int ySpaceInList);
    ~DBListMenu() override;

    // Lets go of the rows of the last frame first.
    void draw() override;

    // Rows of one list take this many positions per job queue.
    static constexpr int kQueueLen = 10;
    static constexpr int kCacheSize = 100;

    BGWorkThread mWorkerThread;
    LRUCache mItemCache;  // TextMenuItem* by key
    LRUCache mImgCache;   // strdup'ed image paths by key

protected:
    // The cached row or image path of key, held until the next frame.
    TextMenuItem* heldRow(const std::string& key);
    const char* heldImage(const std::string& key);
    // Empties both caches; rows a running job read before are dropped.
    void clearCaches();

private:
    std::vector<std::shared_ptr<void>> mHeld;
};
