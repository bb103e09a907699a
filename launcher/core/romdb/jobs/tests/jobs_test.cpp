// The scanning jobs, the ROM counts and the clean-up over fixture cards:
// what each job builds, counts and deletes.
#include "catalogue_lists.h"
#include "emu_rom_counts.h"
#include "mount_check.h"
#include "rom_cleanup.h"
#include "rom_db_build.h"
#include "rom_fixture.h"
#include "rom_names.h"
#include "scan_jobs.h"
#include "scan_state.h"
#include "shared_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kRoms = "/mnt/SDCARD/Roms";

// Gives each test an empty ROM folder, empty emulator lists and a scan marked as running, so that
// a cleared sScanning afterwards proves the job ended it.
class JobsTest : public ::testing::Test {
protected:
    void SetUp() override {
        devsim::removePath(kRoms);
        gEmuList.clear();
        gBestEmuList.clear();
        gBuiltInEmuList.clear();
        // The tests keep references to the records they add.
        gEmuList.reserve(8);
        gBestEmuList.reserve(8);
        sScanning = true;
        sScanningCount = 0;
        sTotalCount = 0;
    }
    void TearDown() override {
        gEmuList.clear();
        gBestEmuList.clear();
    }
    // The returned reference stays valid only while the list keeps within its reserved 8 records;
    // the largest test adds 7 to gEmuList.
    EmuItem& addEmu(std::vector<EmuItem>& list, const std::string& name, int roms) {
        list.push_back(romfix::emulator(kRoms + "/" + name, {"zip"}));
        for (int i = 0; i < roms; ++i) romfix::touch(kRoms + "/" + name + "/g" + std::to_string(i) + ".zip");
        // With roms at 0 no file is touched, so this call is what leaves an empty folder behind.
        devsim::makeFolders(kRoms + "/" + name);
        return list.back();
    }
};

// The extension alone does not decide: neogeo.zip and gngeo_data.zip are refused. Case does not
// matter, and game.zipx counts too.
TEST(CountFilter, NamesThatCountAsRoms) {
    struct Case {
        const char* name;
        bool counts;
    } cases[] = {{"[BIOS] Neo.zip", false}, {"neogeo.zip", false}, {"gngeo_data.zip", false}, {"game", false},
                 {"Game.ZIP", true},        {"game.zipx", true},   {"Mario.nes", true},       {"a.txt", false}};
    for (const Case& c : cases) EXPECT_EQ(count_filter(c.name, nullptr), c.counts) << c.name;
}

// Covers three kinds of emulator in one run: with a full database, with no database, and with a
// database file that lacks its table.
TEST_F(JobsTest, RomCountsComeFromExistingDatabasesOnly) {
    EmuItem& built = addEmu(gEmuList, "FC", 3);
    romfix::touch(built.rompath + "/Sub1/a.zip");
    romfix::touch(built.rompath + "/Sub2/b.zip");
    create_rom_db(&built, "", "");  // 3 ROMs and 2 folders at the top, 5 ROMs in all
    EmuItem& never = addEmu(gEmuList, "GB", 2);
    EmuItem& noTable = addEmu(gBestEmuList, "MD", 1);
    // Opening and closing leaves a file without a table, so the existence check passes and the
    // count query itself has to fail.
    sqlite3* db = openRomDb(romDbPath(noTable.rompath), RomDbUse::Build);
    closeRomDb(db);
    // More databases than are counted at once, each of its own size.
    const std::vector<std::pair<const char*, int>> more = {{"SFC", 1}, {"GBA", 2}, {"PCE", 4}, {"MS", 6}, {"PS", 7}};
    for (const auto& [name, roms] : more) create_rom_db(&addEmu(gEmuList, name, roms), "", "");
    // No count gives -1, so a 0 found later was written by the job and is not a leftover.
    for (EmuItem& emu : gEmuList) emu.romcount = -1;
    noTable.romcount = -1;
    testing::internal::CaptureStdout();
    EXPECT_EQ(prepare_job(nullptr), 0);
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(sScanning.load());
    // 3 files at the top and 1 in each subfolder make 5; counting the 2 folder rows as well would
    // give 7.
    EXPECT_EQ(gEmuList[0].romcount, 5);
    EXPECT_EQ(gEmuList[1].romcount, 0);
    size_t at = log.find("FC_roms romsnum = 5\n");
    EXPECT_NE(at, std::string::npos) << log;
    // FC and GB come first in the list, hence i + 2. Each search starts where the previous line
    // was found, so a line logged too early is missed and the test fails.
    for (size_t i = 0; i < more.size(); ++i) {
        EXPECT_EQ(gEmuList[i + 2].romcount, more[i].second) << more[i].first;
        // Logged in list order, whichever count ended first.
        const std::string line = std::string(more[i].first) + "_roms romsnum = " + std::to_string(more[i].second);
        const size_t next = log.find(line, at);
        EXPECT_NE(next, std::string::npos) << line << "\n" << log;
        at = next;
    }
    EXPECT_FALSE(devsim::fileExists(romDbPath(never.rompath)));  // counting builds nothing
    EXPECT_EQ(gBestEmuList[0].romcount, 0);
    EXPECT_NE(log.find("db exec at"), std::string::npos);  // MD's table is missing
}

// FC has its database and adds nothing, GB adds 2 and Empty adds 0, so the job expects 2 ROMs in
// all.
TEST_F(JobsTest, TheCheckBuildsOnlyMissingDatabases) {
    EmuItem& fc = addEmu(gEmuList, "FC", 3);
    create_rom_db(&fc, "", "");
    addEmu(gEmuList, "GB", 2);
    addEmu(gEmuList, "Empty", 0);
    addEmu(gBestEmuList, "Best", 4);  // not visited
    // A stale value: without the reset at the start of the job the count would end at 101.
    sScanningCount = 99;
    EXPECT_EQ(check_emu_dbs_thread(nullptr), 2);
    EXPECT_FALSE(sScanning.load());
    EXPECT_EQ(sTotalCount.load(), 0);
    EXPECT_EQ(sScanningCount.load(), 2);  // counted from 0
    EXPECT_EQ(romfix::rows(kRoms + "/GB").size(), 2u);
    EXPECT_FALSE(devsim::fileExists(romDbPath(kRoms + "/Empty")));
    EXPECT_FALSE(devsim::fileExists(romDbPath(kRoms + "/Best")));
    sScanning = true;
    // Empty still has no database, but its folder counts 0, so the sum stays 0 and nothing is
    // built.
    EXPECT_EQ(check_emu_dbs_thread(nullptr), 0);  // everything exists now
    EXPECT_EQ(sTotalCount.load(), 0);
}

// Records what the preparation passes on. The three arguments of prepareDB are joined with "|" so
// that one comparison checks them all.
class FakeList : public PreparedRomList {
public:
    void setListNum(int count) override { mCount = count; }
    int prepareDB(const char* dbFile, const char* table, const char* ppath) override {
        mOpened = std::string(dbFile) + "|" + table + "|" + ppath;
        return 0;
    }
    int mCount = -1;
    std::string mOpened;
};

TEST_F(JobsTest, AListsPreparationCountsAndOpensItsDatabase) {
    EmuItem& fc = addEmu(gEmuList, "FC", 2);
    romfix::touch(fc.rompath + "/Hacks/h.zip");
    FakeList list;
    PrepareRomBrowserData top{&list, &fc, "", ""};
    EXPECT_EQ(prepare_rom_browser_menu_thread(&top), 0);
    EXPECT_FALSE(sScanning.load());
    // The top level shows g0.zip, g1.zip and the Hacks folder, which has a row of its own.
    EXPECT_EQ(list.mCount, 3);
    EXPECT_EQ(list.mOpened, romDbPath(fc.rompath) + "|FC|.");
    // The same database file and table serve the subfolder; only the last argument changes, and
    // h.zip is its single row.
    PrepareRomBrowserData sub{&list, &fc, "Hacks", ""};
    prepare_rom_browser_menu_thread(&sub);
    EXPECT_EQ(list.mCount, 1);
    EXPECT_EQ(list.mOpened, romDbPath(fc.rompath) + "|FC|Hacks");
    // Of g0, g1 and h only g1 matches the search text.
    PrepareRomBrowserData search{&list, &fc, "", "g1"};
    prepare_rom_browser_menu_thread(&search);
    EXPECT_EQ(list.mCount, 1);
}

// The clean-up matches file names, not the folder's own name, so Old_cache3.db goes as well. The
// folder is opened directly and never becomes part of a pattern, which is why the brackets in "B
// [1]" do no harm.
TEST_F(JobsTest, RefreshDeletesEveryGenerationAndTheKeyFiles) {
    EmuItem& fc = addEmu(gEmuList, "FC", 1);
    EmuItem& best = addEmu(gBestEmuList, "B [1]", 1);  // glob characters in the folder name
    const std::string gone[] = {fc.rompath + "/FC_cache.db",
                                fc.rompath + "/FC_cache1.db",
                                fc.rompath + "/FC_cache7.db",
                                fc.rompath + "/Old_cache3.db",
                                best.rompath + "/B [1]_cache7.db",
                                "/mnt/SDCARD/Roms/ARCADE/.mame4all/configs/sf2.cfg",
                                "/mnt/SDCARD/Roms/FC/.fceux/fceux.cfg",
                                "/mnt/SDCARD/Roms/FC/.fceux/cfg/a.cfg",
                                kRomPositionFile};
    // Each survivor misses the patterns in its own way: a leading dot that "*" does not match, a
    // generation above the current one, text after ".db", a ROM, and a file that is not a .cfg.
    const std::string kept[] = {fc.rompath + "/.x_cache7.db", fc.rompath + "/FC_cache8.db",
                                fc.rompath + "/FC_cache7.db.bak", fc.rompath + "/g0.zip",
                                "/mnt/SDCARD/Roms/ARCADE/.mame4all/configs/keep.ini"};
    for (const std::string& path : gone) romfix::touch(path);
    for (const std::string& path : kept) romfix::touch(path);
    EXPECT_EQ(removeDBAndKeymap(nullptr), 54);
    for (const std::string& path : gone) EXPECT_FALSE(devsim::fileExists(path)) << path;
    for (const std::string& path : kept) EXPECT_TRUE(devsim::fileExists(path)) << path;
}

// On such a card removeAllDBFiles takes its other branch, which empties one fixed folder and does
// not visit the emulator lists.
TEST_F(JobsTest, AnotherPlatformsCardOnlyLosesItsDbsFolderAndNoLinkIsFollowed) {
    EmuItem& fc = addEmu(gEmuList, "FC", 1);
    romfix::touch(romDbPath(fc.rompath));
    // These files make the card pass for another platform's; the deletions expected below depend
    // on it.
    devsim::writeFile("/sys/block/mmcblk0/mmcblk0p1/partition", "1\n");
    devsim::writeFile("/sys/block/mmcblk0/mmcblk0p2/partition", "2\n");
    devsim::writeFile("/mnt/SDCARD/kernel.img", "k");
    devsim::removePath("/mnt/P2EXT");
    romfix::touch("/mnt/P2EXT/.dbs/FC.db");
    // Two levels deep, because a folder can be removed only once its contents are gone.
    romfix::touch("/mnt/P2EXT/.dbs/sub/deep/x.db");
    // Names with a leading dot are spared directly in .dbs only; inside its subfolders they would
    // be deleted too.
    romfix::touch("/mnt/P2EXT/.dbs/.keep");
    romfix::touch("/mnt/P2EXT/precious/save.srm");
    // The link is examined without being followed, so it is unlinked like a file and save.srm
    // behind it survives.
    ASSERT_EQ(symlink("/mnt/P2EXT/precious", "/mnt/P2EXT/.dbs/link"), 0);
    EXPECT_EQ(removeAllDBFiles(), 1);
    EXPECT_FALSE(devsim::fileExists("/mnt/P2EXT/.dbs/FC.db"));
    EXPECT_FALSE(devsim::fileExists("/mnt/P2EXT/.dbs/sub"));
    EXPECT_FALSE(devsim::fileExists("/mnt/P2EXT/.dbs/link"));
    EXPECT_TRUE(devsim::fileExists("/mnt/P2EXT/.dbs/.keep"));
    EXPECT_TRUE(devsim::fileExists("/mnt/P2EXT/precious/save.srm"));
    EXPECT_TRUE(devsim::fileExists(romDbPath(fc.rompath)));  // the ROM folders are left alone
    // The folder itself a link: nothing behind it is touched.
    devsim::removePath("/mnt/P2EXT/.dbs");
    // The folder is opened with O_NOFOLLOW, so the open fails on a link and nothing is emptied.
    ASSERT_EQ(symlink("/mnt/P2EXT/precious", "/mnt/P2EXT/.dbs"), 0);
    removeAllDBFiles();
    EXPECT_TRUE(devsim::fileExists("/mnt/P2EXT/precious/save.srm"));
    // SetUp clears only the ROM folder; left here, these marks could send a later test's clean-up
    // down the other branch.
    devsim::removePath("/sys/block/mmcblk0/mmcblk0p2");
    devsim::removePath("/mnt/SDCARD/kernel.img");
}

TEST(MountCheck, PlainSubstringOfTheMountTable) {
    EXPECT_TRUE(isMounted("proc"));
    EXPECT_FALSE(isMounted("/no/such/mount/point"));
}

}  // namespace
