// What the two database-backed lists share: their worker thread, their row
// and image caches, and the rows handed to the UI thread this frame. The
// worker may evict or replace an entry at any time, so every row and path
// a lookup returns is held by a shared reference until the next frame.
#pragma once

#include "cache.h"
#include "list_fetch.h"
#include "text_menu_drawer.h"

#include <memory>
#include <string>
#include <vector>

class TextMenuItem;

class DBListMenu : public TextMenuDrawer {
public:
    // A forward move fetches forwardRows rows from the new position.
    DBListMenu(const char* selBg, const char* normalBg, int itemNumPerPage, int ySpaceInList, int forwardRows);
    ~DBListMenu() override;

    // Takes what the worker reported, before the frame is drawn.
    void refresh() override;
    // Lets go of the rows of the last frame and draws.
    void draw() override;
    // Adopts the worker's answer to the newest keystroke's search, if it
    // came (true then); run by refresh at every frame.
    virtual bool takeReports() { return false; }
    // The moves of ListMenu, each followed by a fetch of the rows around
    // the new position: from it on after a forward move, the six ending at
    // it after a backward one.
    int moveForward() override;
    int moveBackward() override;
    int pageUp() override;
    int pageDown() override;

    // A shared reference to a row this frame's lookups returned (null for
    // any other): it keeps the row alive after the cache let it go.
    std::shared_ptr<void> shareHeldRow(const void* row) const;

    // Rows of one list take this many positions per job queue.
    static constexpr int kQueueLen = 10;
    static constexpr int kCacheSize = 100;

    BGWorkThread mWorkerThread;
    LRUCache mItemCache;  // TextMenuItem* by key
    LRUCache mImgCache;   // strdup'ed image paths by key

protected:
    // Queues the jobs of a range; what names the move in the log.
    virtual void fetchRows(FetchRange range, const char* what) = 0;
    // The cached row or image path of key, held until the next frame.
    TextMenuItem* heldRow(const std::string& key);
    const char* heldImage(const std::string& key);
    // Empties both caches; rows a running job read before are dropped.
    void clearCaches();

    int mForwardRows;

private:
    std::vector<std::shared_ptr<void>> mHeld;
};
