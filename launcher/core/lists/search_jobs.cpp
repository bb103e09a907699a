/*
 * Runs a keystroke's search off the UI thread: work checks its ticket, queries the databases and
 * reports, and notify then posts the refresh. A text typed during the query makes the ticket
 * stale, so the report itself checks it again.
 */
#include "search_jobs.h"

#include "zorvik_event.h"

#include <utility>

void (*gSearchJobBeforeReport)() = nullptr;

SearchCountJob::SearchCountJob(sqlite3* db, std::string baseName, RomListFilter filter, unsigned ticket,
                               NewestReport<SearchCount>* reports)
    : mDb(db), mBaseName(std::move(baseName)), mFilter(std::move(filter)), mTicket(ticket), mReports(reports) {}

void SearchCountJob::work() {
    // A newer text was typed meanwhile: this count would be dropped.
    if (!mReports->wanted(mTicket)) return;
    int count = 0;
    const int rc = countRomList(mDb, mBaseName, mFilter, __LINE__, &count);
    if (gSearchJobBeforeReport) gSearchJobBeforeReport();
    // A failed count is reported too, its rc telling it from zero matches. Once ticket 2 is
    // requested, ticket 1 gets false here.
    mReported = mReports->report(mTicket, {mFilter.search, rc, count});
}

void SearchCountJob::notify() {
    if (mReported) postEventCode(EVENT_REFRESH);
}

SourceSearchJob::SourceSearchJob(std::vector<SourceCandidate> candidates, std::string text, unsigned ticket,
                                 NewestReport<FoundSources>* reports)
    : mCandidates(std::move(candidates)), mText(std::move(text)), mTicket(ticket), mReports(reports) {}

void SourceSearchJob::work() {
    if (!mReports->wanted(mTicket)) return;
    // The callback lets the search ask, while it runs, whether its text is still the newest.
    FoundSources found = findSources(mCandidates, mText, [this] { return mReports->wanted(mTicket); });
    if (gSearchJobBeforeReport) gSearchJobBeforeReport();
    // A stale report is dropped, and its connections closed with it.
    mReported = mReports->report(mTicket, std::move(found));
}

void SourceSearchJob::notify() {
    // A refused report leaves the list nothing to take, so no redraw is posted.
    if (mReported) postEventCode(EVENT_REFRESH);
}
