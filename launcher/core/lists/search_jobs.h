// The jobs of a keystroke's search: the count of one database, or the
// sources of a search over every database, done on the list's worker so
// the UI thread only queues them. Each reports under its ticket and then
// asks the UI thread to redraw, where the list takes the newest report.
#pragma once

#include "cache.h"
#include "db_search_sources.h"
#include "newest_report.h"
#include "rom_list_query.h"

#include <sqlite3.h>

#include <string>
#include <vector>

struct SearchCount {
    std::string text;
    int rc;  // 0, or -1 when the count failed (logged)
    int count;
};

class SearchCountJob : public BGWorker {
public:
    SearchCountJob(sqlite3* db, std::string baseName, RomListFilter filter, unsigned ticket,
                   NewestReport<SearchCount>* reports);
    void work() override;
    void notify() override;

private:
    sqlite3* mDb;  // the list's, not owned
    std::string mBaseName;
    RomListFilter mFilter;
    unsigned mTicket;
    NewestReport<SearchCount>* mReports;  // the list's
    bool mReported = false;
};

class SourceSearchJob : public BGWorker {
public:
    SourceSearchJob(std::vector<SourceCandidate> candidates, std::string text, unsigned ticket,
                    NewestReport<FoundSources>* reports);
    void work() override;
    void notify() override;

private:
    std::vector<SourceCandidate> mCandidates;
    std::string mText;
    unsigned mTicket;
    NewestReport<FoundSources>* mReports;  // the list's
    bool mReported = false;
};

// Null; a test holds a job here, between its work and its report.
extern void (*gSearchJobBeforeReport)();
