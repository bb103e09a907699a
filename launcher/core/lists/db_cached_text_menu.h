// The ROM list of one emulator as its ROM database holds it: a folder's
// rows, or the ROM files matching a search. The list knows its row count
// only; the rows it is about to show are read a page at a time by its
// worker into its caches, keyed "<prefix>_<search>_<position>".
#pragma once

#include "catalogue_records.h"
#include "db_list_menu.h"
#include "rom_list_query.h"
#include "search_jobs.h"

#include <sqlite3.h>

#include <string>

class DBCachedTextMenu : public DBListMenu {
public:
    // keyPrefix is the emulator's label; menuType goes to every row's action.
    DBCachedTextMenu(const char* keyPrefix, EmuItem* emu, int menuType, std::string search, const char* selBg,
                     const char* normalBg);
    ~DBCachedTextMenu() override;

    // Opens the database (made when missing) and queues the first page; 0,
    // or SQLite's code when it did not open.
    int prepareDB(const char* dbPath, const char* tableName, const char* ppath);

    void* getItemByIndex(int index) override;
    const char* getImgByIndex(int index) override;
    int getListNum() override { return mListNum; }
    // Rows are numbered until the list shows it has a folder.
    void draw() override;
    void restorePos(int currpos, int pagestart, int pageend) override;
    // An empty text empties the list; otherwise the ROM files whose
    // initials contain it, counted now.
    void search(const char* text) override;
    // A keystroke's search: the same, but counted by the worker. The list
    // shows what it showed until the count of the newest text is back and
    // taken (takeReports); an empty text empties it at once.
    void searchInBackground(const char* text);
    bool takeReports() override;
    // Deletes the ROM of a fetched file row: file, rows, favourites and
    // recent entry; then counts again.
    void removeItem(int index) override;

    sqlite3* mDB = nullptr;
    std::string mDBPath;
    std::string mTableName;
    int mMenuType;
    int mListNum = 0;  // set by the owner of a folder listing, by search and removeItem
    std::string mKeyPrefix;
    EmuItem* mEmu;  // not owned
    std::string mPPath;

protected:
    // Moves fetch only with a connection open.
    void fetchRows(FetchRange range, const char* what) override;

private:
    RomListFilter filter(const std::string& search) const;
    void queueFetch(int start, int count);
    void emptyList();
    std::string positionKey() const;
    // The search's steps after its count (rc -1: the count failed).
    void applySearch(const std::string& text, int rc, int count);

    NewestReport<SearchCount> mCounts;
};
