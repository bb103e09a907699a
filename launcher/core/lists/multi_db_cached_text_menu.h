// The ROMs of every emulator whose initials contain a search text: each
// ROM database with matches stays open as a source, and their matches run
// one after the other in one list. Rows come from the worker as in the
// single list; a source's cache keys carry its place in the catalogue, so
// two emulators whose folders share a name never swap rows.
#pragma once

#include "catalogue_records.h"
#include "db_list_menu.h"
#include "db_search_sources.h"
#include "search_jobs.h"

#include <string>
#include <vector>

class MultiDBCachedTextMenu : public DBListMenu {
public:
    // A non-empty text counts every database and queues the first page.
    explicit MultiDBCachedTextMenu(std::string search);
    ~MultiDBCachedTextMenu() override;

    // Opens and counts emu's database; its matches (0: not kept).
    int openDB(EmuItem* emu, int menuType, int index);
    // Every built-in system, then every emulator of gEmuList.
    void prepare();
    // Queues one job per database the global range touches.
    void prepareBGWorkers(int first, int number);
    // Drops the queued jobs, waits for the running one, then closes every
    // source; the list is empty until the next prepare.
    void clearSources();
    // A keystroke: the sources of text are found by the worker. The list
    // shows what it showed until those of the newest text are back and
    // taken (takeReports), then it holds them and fetches its first page.
    // An empty text clears the list at once.
    void searchInBackground(const char* text);
    bool takeReports() override;

    void* getItemByIndex(int index) override;
    const char* getImgByIndex(int index) override;
    int getListNum() override { return mListNum; }
    void restorePos(int currpos, int pagestart, int pageend) override;

    int mListNum = 0;
    std::string mKeyPrefix = "global_search";
    std::string mPPath = ".";
    std::vector<DBSearchSource> mSources;

protected:
    void fetchRows(FetchRange range, const char* what) override;

private:
    std::string sourcePrefix(const DBSearchSource& source) const;
    void sumSources();
    void fetchFirstPage();
    // The cache key of a global position; false outside the list.
    bool keyOf(int index, std::string* key) const;

    NewestReport<FoundSources> mFound;
};
