// The database file and table names, and how a connection is opened: the
// busy wait, the serialized list connection, a bad cache file replaced.
#include "devsim.h"
#include "rom_db.h"
#include "rom_db_names.h"
#include "rom_table.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

// The last component, "conn", gives the file conn_cache7.db; the tests pass the same base name for
// the table conn_roms.
const char kFolder[] = "/mnt/SDCARD/Roms/conn";

// Covers a trailing '/', a path without '/', and names with spaces and quotes. Only the table name
// is quoted: for a"b the file keeps the single quote mark while the identifier doubles it.
TEST(RomDbNames, BaseNamePathAndQuotedTable) {
    struct Case {
        const char* rompath;
        const char* base;
        const char* dbPath;
        const char* table;
    } cases[] = {
        {"/mnt/SDCARD/Roms/FC", "FC", "/mnt/SDCARD/Roms/FC/FC_cache7.db", "\"FC_roms\""},
        {"/mnt/SDCARD/Roms/FC/", "FC", "/mnt/SDCARD/Roms/FC/FC_cache7.db", "\"FC_roms\""},
        {"roms", "roms", "roms/roms_cache7.db", "\"roms_roms\""},
        {"/r/My Games", "My Games", "/r/My Games/My Games_cache7.db", "\"My Games_roms\""},
        {"/r/a\"b", "a\"b", "/r/a\"b/a\"b_cache7.db", "\"a\"\"b_roms\""},
        {"/r/it's", "it's", "/r/it's/it's_cache7.db", "\"it's_roms\""},
    };
    for (const Case& c : cases) {
        // Names the ROM path in a failure message, as all cases share the same expectations.
        SCOPED_TRACE(c.rompath);
        EXPECT_EQ(romDbBaseName(c.rompath), c.base);
        EXPECT_EQ(romDbPath(c.rompath), c.dbPath);
        EXPECT_EQ(romTableRef(romDbBaseName(c.rompath)), c.table);
    }
    // Generation 0 leaves the number out, while any other is written after "_cache".
    EXPECT_EQ(romDbPath("/r/FC", 0), "/r/FC/FC_cache.db");
    EXPECT_EQ(romDbPath("/r/FC", 3), "/r/FC/FC_cache3.db");
}

class RomDbOpen : public ::testing::Test {
protected:
    void SetUp() override {
        // Clearing the folder first gives each test a start without a database file from an
        // earlier one.
        devsim::removePath(kFolder);
        devsim::makeFolders(kFolder);
    }
    std::string path() const { return romDbPath(kFolder); }
};

// SQLite returns a mutex only for a serialized connection, so a null mutex shows that the build
// connection takes no lock of its own and must stay with one thread at a time.
TEST_F(RomDbOpen, ListConnectionsAreSerializedAndBuildsAreNot) {
    sqlite3* list = openRomDb(path(), RomDbUse::List);
    sqlite3* build = openRomDb(path(), RomDbUse::Build);
    ASSERT_TRUE(list && build);
    EXPECT_NE(sqlite3_db_mutex(list), nullptr);
    EXPECT_EQ(sqlite3_db_mutex(build), nullptr);
    closeRomDb(list);
    closeRomDb(build);
}

TEST_F(RomDbOpen, FileThatIsNoDatabaseIsReplacedByAnEmptyOne) {
    // 4096 bytes of 'x' lack the SQLite file header. SQLite opens files lazily, so a plain open
    // would succeed and the error would come only with the first statement, here the CREATE TABLE.
    devsim::writeFile(path(), std::string(4096, 'x'));
    sqlite3* db = openRomDb(path(), RomDbUse::Build);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(createRomTable(db, "conn", 1), SQLITE_OK);
    int count = -1;
    EXPECT_EQ(countRomRows(db, "conn", kRomFilesCondition, "", 1, &count), 0);
    EXPECT_EQ(count, 0);
    closeRomDb(db);
}

// The holder keeps the write lock for about 300 ms while a second connection opens and inserts.
// The insert succeeds only if that connection waits for the lock instead of failing at once as
// busy.
TEST_F(RomDbOpen, AWriterWaitsForAnotherConnectionsLock) {
    sqlite3* holder = openRomDb(path(), RomDbUse::Build);
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(createRomTable(holder, "conn", 1), SQLITE_OK);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and
    // block nobody.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    // The holder has no mutex, so the main thread leaves it alone from here until the join.
    std::thread release([holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(holder, "COMMIT;", nullptr, nullptr, nullptr);
    });
    sqlite3* writer = openRomDb(path(), RomDbUse::List);
    ASSERT_NE(writer, nullptr);
    RomRow row;
    row.disp = "a";
    row.path = "/a.zip";
    {
        // The inner scope finalizes the writer's statement before the connection is closed.
        RomRowWriter insert(writer, "conn");
        EXPECT_EQ(insert.insert(row, 1), 0);
    }
    // Joined before the close, since the thread still uses holder for its COMMIT.
    release.join();
    closeRomDb(writer);
    closeRomDb(holder);
}

TEST_F(RomDbOpen, RowsKeepEveryByteAndComeBackByColumnPosition) {
    sqlite3* db = openRomDb(path(), RomDbUse::Build);
    ASSERT_NE(db, nullptr);
    // Both quote kinds in the base name check that the table name is quoted alike in creating,
    // inserting, selecting, counting and deleting.
    const std::string base = "it's \"x\"";
    ASSERT_EQ(createRomTable(db, base, 1), SQLITE_OK);
    // The fields follow the order of RomRow. The empty image path must be stored as empty text, or
    // the NOT NULL column would refuse the row.
    RomRow row{0, "100% 'ok'", "/r/a b/100% 'ok'.zip", "", kRowRom, "sub\"dir", "py", "cpy", "opy"};
    {
        RomRowWriter insert(db, base);
        ASSERT_EQ(insert.insert(row, 1), 0);
    }
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, ("SELECT * FROM " + romTableRef(base) + ";").c_str(), -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    RomRow back;
    ASSERT_EQ(readRomRow(stmt, &back), 0);
    sqlite3_finalize(stmt);
    // The id 0 in the row is not bound; SQLite numbers the first row of a new table 1.
    EXPECT_EQ(back.id, 1);
    EXPECT_EQ(back.disp, row.disp);
    EXPECT_EQ(back.path, row.path);
    EXPECT_EQ(back.ppath, row.ppath);
    EXPECT_EQ(back.opinyin, "opy");
    int count = 0;
    EXPECT_EQ(countRomRows(db, base, kFolderCondition, "sub\"dir", 1, &count), 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(deleteRomRowsByPath(db, base, row.path), 1);
    EXPECT_EQ(countRomRows(db, base, kRomFilesCondition, "", 1, &count), 0);
    EXPECT_EQ(count, 0);
    closeRomDb(db);
}

// One refused row spoils the first batch of 64. Its other 63 rows must arrive through the
// row-by-row retry, the second batch goes in whole, and finish writes the last 5.
TEST_F(RomDbOpen, QueuedRowsGoInBatchesAndAFailingBatchLosesOnlyItsBadRows) {
    sqlite3* db = openRomDb(path(), RomDbUse::Build);
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(createRomTable(db, "conn", 1), SQLITE_OK);
    // The trigger aborts the whole INSERT statement, so the 63 good rows of that batch are undone
    // with the bad one before the retry.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON conn_roms WHEN NEW.disp='bad' "
                           "BEGIN SELECT RAISE(ABORT,'refused'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // 2 * 64 + 5 = 133 rows, which takes the writer through two full batches and a short rest.
    const int rows = 2 * RomRowWriter::kBatchRows + 5;
    {
        RomRowWriter writer(db, "conn");
        for (int i = 0; i < rows; ++i) {
            RomRow row;
            row.disp = i == 3 ? "bad" : "game " + std::to_string(i);
            row.path = "/r/" + std::to_string(i);
            writer.queue(row, 7);
        }
        // 63 + 64 + 5 = 132, one less than were queued.
        EXPECT_EQ(writer.finish(), rows - 1);
    }
    int count = 0;
    EXPECT_EQ(countRomRows(db, "conn", kRomFilesCondition, "", 1, &count), 0);
    EXPECT_EQ(count, rows - 1);
    closeRomDb(db);
}

// The search text is bound, so quotes in it stay data, but LIKE still reads '%' in it as a
// wildcard. Typed alone it matches both ROM rows.
TEST_F(RomDbOpen, SearchTextKeepsItsLikeMeaningAndIsNeverSql) {
    sqlite3* db = openRomDb(path(), RomDbUse::Build);
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(createRomTable(db, "conn", 1), SQLITE_OK);
    {
        RomRowWriter insert(db, "conn");
        // The three keys differ so that a match shows which column was searched: "mlo" stands only
        // in cpinyin, while the upper-case opinyin tests that case is ignored.
        insert.insert({0, "Mario", "/m", "", kRowRom, ".", "mario", "mlo", "MARIO"}, 1);
        insert.insert({0, "50% off", "/p", "", kRowRom, ".", "50% off", "x", "50% off"}, 1);
        // The folder row has empty keys, which '%' would match too; only type=0 keeps it out of
        // that count.
        insert.insert({0, "Mario", "/f", "/f", kRowFolder, ".", "", "", ""}, 1);
    }
    struct Case {
        const char* search;
        bool chinese;
        int count;
    } cases[] = {
        {"ari", false, 1},  // pinyin and opinyin, any case
        {"mlo", false, 0},  // cpinyin only counts for Chinese titles
        {"mlo", true, 1},   //
        {"%", false, 2},    // typed '%' is LIKE's
        {"' OR 1=1 --", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        // Starting at -1 shows that a count of 0 was really written by the call.
        int count = -1;
        EXPECT_EQ(countRomRows(db, "conn", romSearchCondition(c.chinese), c.search, 1, &count), 0);
        EXPECT_EQ(count, c.count);
    }
    closeRomDb(db);
}

}  // namespace
