/*
 * Runs the package page: it turns keys and download events into changes of a few state fields,
 * which the drawing code reads. takeItem fills the page from a record, either in the constructor
 * or when restoreState finds the saved package in the catalogue. A press of A starts or cancels a
 * download, opens the app or removes it. Whether the package is installed is read from gAppList,
 * so the list must be reloaded before that question is asked again.
 */
#include "store_item_window.h"

#include "downloader.h"
#include "langutil.h"
#include "screenwrapper.h"
#include "store_apps.h"
#include "store_catalogue.h"
#include "store_item_work.h"
#include "text_ids.h"
#include "theme_path.h"
#include "utf8text.h"
#include "window_types.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

#include <cjson/cJSON.h>

#include <cstring>

namespace {

const size_t kLineCodePoints = 30;

// Compares at most 32 bytes, so a name that fills its field without a closing zero is not read
// past its end.
bool same32(const char* a, const char* b) { return strncmp(a, b, 32) == 0; }

}  // namespace

StoreItemDetailWindow::StoreItemDetailWindow(int title, int type, const DB_STORE_ITEM* item, std::string listPkg)
    : ZorvisWindow(title, type),
      mListPkg(std::move(listPkg)),
      mBtnFocus(LoadZorvikSurface(gThemePath, "skin/btn-bg-f.png")),
      mBtnNormal(LoadZorvikSurface(gThemePath, "skin/btn-bg-n.png")),
      mProgressBg(LoadZorvikSurface(gThemePath, "skin/bg-progress.png")),
      mProgressFull(LoadZorvikSurface(gThemePath, "skin/progress-Full.png")) {
    tprintf("StoreItemDetailWindow %p\n", static_cast<const void*>(item));
    if (item) takeItem(*item, 80);
}

// The thread is ended first, which also terminates a download still running. The download's
// callbacks hold the ticket and not the page, so a late report does not touch freed memory.
StoreItemDetailWindow::~StoreItemDetailWindow() {
    if (mDownloadThread) {
        tprintf("rx_download_term in ~StoreItemDetailWindow\n");
        endDownloadThread();
    }
    delete mIcon;
    delete mBtnFocus;
    delete mBtnNormal;
    delete mProgressBg;
    delete mProgressFull;
}

// Replaces all that depends on the record: its copy, the icon, the description lines and the
// installed state. The old icon is deleted here because the page owns it.
void StoreItemDetailWindow::takeItem(const DB_STORE_ITEM& item, int iconSize) {
    mItem = std::make_unique<DB_STORE_ITEM>(item);
    const std::string path = storeIconPath(mItem->package);
    delete mIcon;
    mIcon = LoadZorvikSurfaceSpecSized(path.empty() ? nullptr : path.c_str(), iconSize, iconSize,
                                       "skin/icon-app-default.png", true);
    split(mItem->description, mDescLines);
    mInstalled = findStoreApp(mItem->package) != nullptr;
    if (mInstalled) tprintf("installed\n");
}

// Each round takes one line off the front of rest. For example, 28 ASCII letters, a space and 10
// letters: the cut at 30 falls inside the second word, so it moves back to the space at 28, giving
// lines of 28 and 10 letters.
void StoreItemDetailWindow::split(const char* text, std::vector<std::string>& lines) {
    lines.clear();
    std::string_view rest = text ? text : "";
    while (!rest.empty()) {
        size_t bytes = utf8text::byteOffset(rest, kLineCodePoints);
        // A line that would end inside a word ends before it, when a space
        // comes earlier in the line; a longer word is cut.
        if (bytes < rest.size() && rest[bytes] != ' ' && rest[bytes - 1] != ' ') {
            const size_t space = rest.rfind(' ', bytes - 1);
            // A space at position 0 is refused: cutting there would take no bytes and the loop
            // would never end.
            if (space != std::string_view::npos && space > 0) bytes = space;
        }
        std::string_view line = rest.substr(0, bytes);
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        lines.emplace_back(line);
        rest.remove_prefix(bytes);
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    }
}

int StoreItemDetailWindow::eventHandling() {
    SDL_Event event;
    const int code = wait_event(&event);
    switch (code) {
        case KEY_A:
            // A works on the first screen alone, and a record without a package name has nothing
            // to install or open.
            return mPage == 0 && mItem && mItem->package[0] ? pressA() : -1;
        case KEY_B:
            return EVENT_CLOSE_WINDOW;
        case KEY_UP:
        case KEY_DOWN:
            // Two buttons exist only in this state; otherwise the focus stays where it is.
            if (mInstalled && !mDownloading) mFocus ^= 1;
            return -1;
        case KEY_LEFT:
        case KEY_RIGHT:
            if (!mDescLines.empty()) mPage ^= 1;
            return -1;
        case EVENT_DOWNLOAD_OK:
        case EVENT_DOWNLOAD_FAIL:
            // Only this page's latest Install ends its download state.
            if (!mTicket || reinterpret_cast<intptr_t>(event.user.data1) != mTicket->token) return -1;
            if (code == EVENT_DOWNLOAD_FAIL) tprintf("download fail\n");
            // Cleared before endDownloadThread, which would otherwise ask the downloader to
            // terminate a download that has already ended.
            mDownloading = false;
            endDownloadThread();
            // The event code does not tell whether the app is there, as a cancelled download also
            // reports EVENT_DOWNLOAD_OK. The folders are read again and the lookup decides between
            // Install and OPEN.
            reloadAppList();
            mInstalled = findStoreApp(mItem->package) != nullptr;
            mFocus = 0;
            return -1;
        default:
            return -1;
    }
}

// The order of the tests follows the buttons drawn: Cancel, then Install, then Uninstall or OPEN
// by focus. A Cancel pressed before the download's id is known does nothing.
int StoreItemDetailWindow::pressA() {
    if (mDownloading) {
        // Cancel: the download reports its end, which brings Install back.
        if (mTicket && mTicket->id >= 0) rx_download_term(mTicket->id);
        return -1;
    }
    if (!mInstalled) {
        startDownload();
        return -1;
    }
    if (mFocus == 1) {
        tprintf("uninstall %s\n", mItem->package);
        // Changed at once, without waiting for the removal, so the page offers Install from here
        // on.
        mInstalled = false;
        mFocus = 0;
        openRemoveDialog(*mItem);
        return -1;
    }
    return openApp();
}

void StoreItemDetailWindow::saveState(cJSON* json) {
    cJSON_AddStringToObject(json, "listpkg", mListPkg.c_str());
    if (mItem) cJSON_AddStringToObject(json, "itempkg", mItem->package);
}

// Finds the category first and then the package within it. The first matching category ends the
// search, even when the package is not in it; the page then keeps the record it had, if one was
// set.
int StoreItemDetailWindow::restoreState(cJSON* json) {
    cJSON* listPkg = cJSON_GetObjectItem(json, "listpkg");
    if (cJSON_IsString(listPkg)) mListPkg = listPkg->valuestring;
    cJSON* itemPkg = cJSON_GetObjectItem(json, "itempkg");
    if (!cJSON_IsString(itemPkg)) return 0;
    DB_STORE_SERVER* server = storeParse();
    for (int i = 0; i < server->count; ++i) {
        const DB_STORE_LIST& list = server->list[i];
        tprintf("check list pkg[%d]=%s vs %s\n", i, list.package, mListPkg.c_str());
        if (!same32(list.package, mListPkg.c_str())) continue;
        for (int j = 0; j < list.count; ++j) {
            tprintf("check item list[%d]=%s vs %s\n", j, list.list[j].package, itemPkg->valuestring);
            if (!same32(list.list[j].package, itemPkg->valuestring)) continue;
            takeItem(list.list[j], 80);
            return 0;
        }
        return 0;
    }
    return 0;
}
