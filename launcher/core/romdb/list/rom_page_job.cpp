/*
 * Fills the uncached rest of a window of list positions: it asks the sink which leading rows it
 * has, reads the others with one query and hands the complete ones back with their favourite flag.
 * Throughout, i is the offset from request.start, for the query, the sink and the log lines alike.
 */
#include "rom_page_job.h"

#include "favourites.h"
#include "file_reader.h"
#include "zorvik_logger.h"

#include <cstdio>

void runRomPageJob(const RomPageRequest& request, RomPageSink& sink) {
    if (!request.db || request.count <= 0) return;
    int i = 0;
    while (i < request.count && sink.hasRow(request.start + i)) ++i;
    if (i == request.count) return;

    // A missing file gives no handle: then no row is a favourite.
    FILE* favourites = openDataFile(kFavouritesFile);
    // What the player typed is not logged: only whether the job searches.
    tprintf("DBCacheWorker work search %s idx %d num %d, i %d\n", request.filter.search.empty() ? "no" : "yes",
            request.start, request.count, i);
    const RomPage page =
        readRomPage(request.db, request.baseName, request.filter, request.start + i, request.count - i);
    if (page.prepareRc != SQLITE_OK) {
        tprintf("get item %d, exec fail : %s\n", request.start + i, sqlite3_errmsg(request.db));
    } else {
        for (const RomPageRow& row : page.rows) {
            if (row.complete) {
                const bool favourite = row.row.type == kRowRom && isFavourite(favourites, row.row.path.c_str());
                sink.putRow(request.start + i, row.row, favourite);
            }
            // Counted for an incomplete row too, so it leaves a gap instead of shifting the rows
            // after it.
            ++i;
        }
        if (i < request.count) tprintf("get item %d, db step return %d\n", request.start + i, page.endRc);
    }
    if (favourites) fclose(favourites);
}
