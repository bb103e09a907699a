// The package page: one package of the catalogue with the buttons that
// fit its state (Install; Cancel with a progress bar while it downloads;
// OPEN and Uninstall once installed) and a second screen with its
// description. The page keeps a copy of its package's record.
#pragma once

#include "store_table.h"
#include "wget_log.h"
#include "zorvik_window.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class ZorvikSurface;

// One Install of a page: the downloader's id, known once started, and its
// latest progress. The page's events carry the token, so a report of
// another download never changes the page.
struct StoreDownloadTicket {
    int token = 0;
    std::atomic<int> id{-1};
    std::mutex lock;
    WGET_MSG progress{};
};

class StoreItemDetailWindow : public ZorvisWindow {
public:
    // item null: an empty page until restoreState finds its package.
    StoreItemDetailWindow(int title, int type, const DB_STORE_ITEM* item, std::string listPkg);
    ~StoreItemDetailWindow() override;
    StoreItemDetailWindow(const StoreItemDetailWindow&) = delete;
    StoreItemDetailWindow& operator=(const StoreItemDetailWindow&) = delete;

    int eventHandling() override;
    void draw() override;
    void quit() override {}
    void init() override {}
    void saveState(cJSON* json) override;
    int restoreState(cJSON* json) override;
    void refresh() override {}

    // text cut into lines of at most 30 code points, between words where a
    // line holds a space (the spaces at the cut dropped), else within a
    // word; none for an empty text.
    static void split(const char* text, std::vector<std::string>& lines);

    std::unique_ptr<DB_STORE_ITEM> mItem;
    std::string mListPkg;
    ZorvikSurface* mIcon = nullptr;
    ZorvikSurface* mBtnFocus;
    ZorvikSurface* mBtnNormal;
    ZorvikSurface* mProgressBg;
    ZorvikSurface* mProgressFull;
    std::string mUrl;
    int mPage = 0;   // 0 first screen, 1 description
    int mFocus = 0;  // 0 first button, 1 Uninstall
    bool mInstalled = false;
    bool mDownloading = false;
    SDL_Thread* mDownloadThread = nullptr;
    std::shared_ptr<StoreDownloadTicket> mTicket;
    std::vector<std::string> mDescLines;

private:
    void takeItem(const DB_STORE_ITEM& item, int iconSize);
    int pressA();
    int openApp();
    void startDownload();
    void endDownloadThread();
    void drawFirstScreen();
    void drawSize(int y);
    void drawButton(int y, bool focused, int textId);
    void drawProgress();
};

// Keeps the thread's last progress report; the page draws from a copy.
WGET_MSG storeTicketProgress(StoreDownloadTicket& ticket);
