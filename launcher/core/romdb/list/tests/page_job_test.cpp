// One page-fetch job against a filled database, with a sink that records
// what the list's caches would get.
#include "favourites.h"
#include "list_fixture.h"
#include "rom_page_job.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const char kFolder[] = "/mnt/SDCARD/Roms/PJ";

// Stands in for the list's caches. A test sets cached beforehand, and the other members record the
// calls. putRow does not add to cached, so a second job on the same sink would put the same rows
// again.
class RecordingSink : public RomPageSink {
public:
    bool hasRow(int index) override {
        asked.push_back(index);
        return cached.count(index) > 0;
    }
    void putRow(int index, const RomRow& row, bool favourite) override {
        put.push_back(index);
        names[index] = row.disp;
        stars[index] = favourite;
    }
    std::set<int> cached;
    std::vector<int> asked;
    std::vector<int> put;
    std::map<int, std::string> names;
    std::map<int, bool> stars;
};

// Each test gets a newly filled table of six rows, five in the top folder and one in "A dir",
// inserted in another order than the one they are listed in.
class PageJob : public ::testing::Test {
protected:
    void SetUp() override {
        // The file outlasts a test, so stars set by one would otherwise show in the next.
        devsim::removePath(kFavouritesFile);
        ASSERT_EQ(listfix::fillRomDb(
                      kFolder, {listfix::rom(kFolder, "Zeta", "zt"), listfix::folder(kFolder, "B dir"),
                                listfix::rom(kFolder, "Alpha", "ap"), listfix::rom(kFolder, "Mid it's 100%", "mi"),
                                listfix::folder(kFolder, "A dir"), listfix::rom(kFolder, "Sub game", "sg", "A dir")}),
                  0);
        mDb = openRomDb(romDbPath(kFolder), RomDbUse::List);
        ASSERT_NE(mDb, nullptr);
    }
    // Runs even when an assertion in SetUp failed; closeRomDb accepts the null mDb of that case.
    void TearDown() override { closeRomDb(mDb); }

    // The folder is set for a search too, but a non-empty search text makes the query ignore it.
    RomPageRequest request(int start, int count, const std::string& search = "") {
        RomPageRequest r;
        r.db = mDb;
        r.baseName = romDbBaseName(kFolder);
        r.filter.folder = kTopFolderKey;
        r.filter.search = search;
        r.start = start;
        r.count = count;
        return r;
    }
    // The map is walked by position, so the names come in list order whatever the order of the
    // puts.
    std::vector<std::string> names(const RecordingSink& sink) {
        std::vector<std::string> out;
        for (const auto& entry : sink.names) out.push_back(entry.second);
        return out;
    }
    sqlite3* mDb = nullptr;
};

TEST_F(PageJob, AFolderListsItsSubfoldersFirstThenItsRomsByName) {
    RecordingSink sink;
    // Asks for six rows where the folder has five; "Sub game" belongs to "A dir" and stays out.
    runRomPageJob(request(0, 6), sink);
    EXPECT_EQ(names(sink), (std::vector<std::string>{"A dir", "B dir", "Alpha", "Mid it's 100%", "Zeta"}));
    EXPECT_EQ(sink.put, (std::vector<int>{0, 1, 2, 3, 4}));
    // Past the last row the page ends short, at the table's end.
    EXPECT_EQ(readRomPage(mDb, romDbBaseName(kFolder), request(0, 6).filter, 3, 6).endRc, SQLITE_DONE);
    // Offset 3 of five rows leaves 2.
    EXPECT_EQ(readRomPage(mDb, romDbBaseName(kFolder), request(0, 6).filter, 3, 6).rows.size(), 2u);
}

TEST_F(PageJob, CachedRowsAtTheStartAreSkippedAndAFullyCachedWindowRunsNoQuery) {
    RecordingSink sink;
    sink.cached = {2, 3, 4};
    // With 2, 3 and 4 all cached, i reaches the count and the job returns before the query.
    runRomPageJob(request(2, 3), sink);
    EXPECT_TRUE(sink.put.empty());

    RecordingSink partly;
    partly.cached = {1, 3};  // 3 comes after the first missing row: put again
    runRomPageJob(request(1, 3), partly);
    EXPECT_EQ(partly.put, (std::vector<int>{2, 3}));
    EXPECT_EQ(partly.names[2], "Alpha");
    // The asking stops at the first missing row, so 3 is not asked about and the query covers both
    // 2 and 3.
    EXPECT_EQ(partly.asked, (std::vector<int>{1, 2}));

    RecordingSink none;
    // A count of 0 or a null database ends the job before the sink is asked anything.
    runRomPageJob(request(0, 0), none);
    RomPageRequest noDb = request(0, 6);
    noDb.db = nullptr;
    runRomPageJob(noDb, none);
    EXPECT_TRUE(none.asked.empty());
}

// The last text holds a quote and SQL words; being bound, it is just text to look for and finds
// nothing.
TEST_F(PageJob, ASearchListsMatchingRomsOnlyThroughTheChosenInitials) {
    struct Case {
        std::string text;
        bool chinese;
        std::vector<std::string> want;
    } cases[] = {
        {"p", false, {"Alpha"}},                                       // pinyin "ap"
        {"ca", false, {}},                                             // cpinyin ("cap") is not looked at
        {"ca", true, {"Alpha"}},                                       // unless the titles are Chinese
        {"oa", true, {"Alpha"}},                                       // opinyin ("oap") always
        {"S", false, {"Sub game"}},                                    // any folder, ASCII case ignored
        {"%", false, {"Alpha", "Mid it's 100%", "Sub game", "Zeta"}},  // a typed wildcard, files only
        {"' OR 1=1 --", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingSink sink;
        // No case matches more than four rows, so six hold the whole result and its size can be
        // compared with the count.
        RomPageRequest r = request(0, 6, c.text);
        r.filter.chineseTitles = c.chinese;
        runRomPageJob(r, sink);
        EXPECT_EQ(names(sink), c.want);
        int count = -1;
        EXPECT_EQ(countRomList(mDb, r.baseName, r.filter, 1, &count), 0);
        EXPECT_EQ(count, static_cast<int>(c.want.size()));  // the count and the rows agree
    }
}

TEST_F(PageJob, RomsInTheFavouritesAreStarredFoldersNever) {
    ASSERT_EQ(addFavouriteLine("{\"label\":\"Alpha\",\"rompath\":\"" + std::string(kFolder) + "/Alpha.zip\"}"), 0);
    // The folder gets a line with its exact path too, so it is the row's type that keeps it
    // unstarred, not a missing line.
    ASSERT_EQ(addFavouriteLine("{\"label\":\"A dir\",\"rompath\":\"" + std::string(kFolder) + "/A dir\"}"), 0);
    RecordingSink sink;
    runRomPageJob(request(0, 6), sink);
    EXPECT_FALSE(sink.stars[0]);  // "A dir"
    EXPECT_TRUE(sink.stars[2]);   // "Alpha"
    // A ROM without a favourites line.
    EXPECT_FALSE(sink.stars[3]);
}

TEST_F(PageJob, AStatementThatCannotBePreparedFillsNothing) {
    RecordingSink sink;
    RomPageRequest r = request(0, 6);
    // There is no table of this name, so the prepare fails and putRow is never reached.
    r.baseName = "missing";
    runRomPageJob(r, sink);
    EXPECT_TRUE(sink.put.empty());
    EXPECT_NE(readRomPage(mDb, "missing", r.filter, 0, 6).prepareRc, SQLITE_OK);
}

}  // namespace
