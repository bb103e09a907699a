// Database builds from fixture ROM folders: which files become rows, the
// exact rows and the table's layout, names that would break SQL, and when
// a listing builds the table again.
#include "pinyin.h"
#include "rom_count.h"
#include "rom_db_build.h"
#include "rom_fixture.h"
#include "scan_state.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>

namespace {

const char kRoms[] = "/mnt/SDCARD/Roms";

class ScanTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitPinYinMap(); }
    void SetUp() override {
        devsim::removePath(kRoms);
        devsim::makeFolders(kRoms);
        sScanningCount = 0;
        sTotalCount = 0;
    }
    // Builds and lists the top folder with the log kept out of the output.
    int list(EmuItem& emu, const std::string& ppath = "", const std::string& search = "") {
        testing::internal::CaptureStdout();
        int count = create_rom_db(&emu, ppath, search);
        mLog = testing::internal::GetCapturedStdout();
        return count;
    }
    std::string mLog;
};

std::set<std::string> fileNames(const std::vector<RomRow>& rows) {
    std::set<std::string> names;
    for (const RomRow& row : rows) names.insert(row.path.substr(row.path.rfind('/') + 1));
    return names;
}

TEST_F(ScanTest, SkipRulesDecideWhichFilesAreListed) {
    // name; listed by an emulator with no extlist, by one that hides BIOS
    // files, and by one whose extlist is zip, cue and bin.
    struct Case {
        const char* name;
        bool plain, hidesBios, zipCueBin;
    } cases[] = {
        {"[BIOS] neogeo.zip", true, false, true},  // 1: hidebios
        {"neogeo.zip", false, false, false},       // 2
        {"neogeo.zip.bak", false, false, false},   // 2: beginnings are compared
        {"gngeo_data.zip", false, false, false},   // 3
        {"COPYING.txt", false, false, false},      // 4
        {"copying.txt", true, true, false},        // 4 keeps case
        {"license.txt", false, false, false},      // 5 in any case
        {"LICENSE", false, false, false},          //
        {"slot.sav", false, false, false},         // 6
        {"x.dbx", false, false, false},            // 6: the extension begins with .db
        {"s.svs", false, false, false},            //
        {"a.gz", false, false, false},             //
        {"a.gqs", false, false, false},            //
        {"upper.SAV", true, true, false},          // 6 keeps case
        {"game.bin", false, false, false},         // 7: beside game.cue
        {"game.cue", true, true, true},            //
        {"solo.bin", true, true, true},            // 7: no cue beside it
        {"a.ZIP", true, true, true},               // 8: extlist without case
        {"a.zipx", true, true, true},              // 8: entries are beginnings
        {"a.z", true, true, false},                //
        {"README", true, true, true},              // no '.': rules 6 to 8 pass
        {"README.md", true, true, false},          //
        {".hidden.zip", true, true, true},         // files starting with '.' are files
    };
    struct Folder {
        std::string path;
        EmuItem emu;
        bool Case::*listed;
    } folders[] = {
        {std::string(kRoms) + "/plain", {}, &Case::plain},
        {std::string(kRoms) + "/bios", {}, &Case::hidesBios},
        {std::string(kRoms) + "/zcb", {}, &Case::zipCueBin},
    };
    folders[0].emu = romfix::emulator(folders[0].path);
    folders[1].emu = romfix::emulator(folders[1].path);
    folders[1].emu.hidebios = 1;
    folders[2].emu = romfix::emulator(folders[2].path, {"zip", "cue", "bin"});
    for (Folder& folder : folders) {
        std::set<std::string> expected;
        for (const Case& c : cases) {
            romfix::touch(folder.path + "/" + c.name);
            if (c.*folder.listed) expected.insert(c.name);
        }
        SCOPED_TRACE(folder.path);
        EXPECT_EQ(list(folder.emu), static_cast<int>(expected.size()));
        EXPECT_EQ(fileNames(romfix::rows(folder.path)), expected);
        EXPECT_EQ(folder.emu.romcount, static_cast<int>(expected.size()));
    }
    EXPECT_NE(mLog.find(folders[2].path + "/game.cue exists, hide " + folders[2].path + "/game.bin"),
              std::string::npos);
}

TEST_F(ScanTest, ExactRowsOfTopFolderSubfolderAndTableLayout) {
    std::string root = std::string(kRoms) + "/FC";
    EmuItem emu = romfix::emulator(root + "/", {"zip", "nes"});
    romfix::touch(root + "/Mario.nes");
    romfix::touch(root + "/Hacks/Mario Hack.zip");
    romfix::touch(root + "/Hacks/Deeper/never.zip");  // two levels down
    romfix::touch(root + "/Empty/notes.txt");         // no admitted file: no folder row
    romfix::touch(root + "/.hidden/never.zip");       // not walked
    EXPECT_EQ(list(emu), 2);
    EXPECT_EQ(romfix::tableSql(root), std::string("CREATE TABLE \"FC_roms\"") + kRomTableColumns);
    std::vector<RomRow> rows = romfix::rows(root);
    ASSERT_EQ(rows.size(), 3u);
    std::map<std::string, RomRow> byName;
    for (const RomRow& row : rows) byName[row.disp] = row;
    const RomRow& mario = byName["Mario"];
    EXPECT_EQ(mario.path, root + "//Mario.nes");
    EXPECT_EQ(mario.imgpath, root + "//Imgs/Mario.png");
    EXPECT_EQ(mario.type, kRowRom);
    EXPECT_EQ(mario.ppath, ".");
    EXPECT_EQ(mario.pinyin, "Mario");
    EXPECT_EQ(mario.cpinyin, "Mario");
    EXPECT_EQ(mario.opinyin, "Mario");
    const RomRow& hack = byName["Mario Hack"];
    EXPECT_EQ(hack.path, root + "//Hacks/Mario Hack.zip");
    EXPECT_EQ(hack.imgpath, root + "//Imgs/Mario Hack.png");  // the image folder itself
    EXPECT_EQ(hack.ppath, "Hacks");
    const RomRow& folder = byName["Hacks"];
    EXPECT_EQ(folder.type, kRowFolder);
    EXPECT_EQ(folder.path, root + "//Hacks");
    EXPECT_EQ(folder.imgpath, root + "//Hacks");
    EXPECT_EQ(folder.ppath, ".");
    EXPECT_EQ(folder.pinyin + folder.cpinyin + folder.opinyin, "");
    EXPECT_EQ(emu.romcount, 2);
    EXPECT_EQ(sScanningCount.load(), 2);
    EXPECT_EQ(sTotalCount.load(), 5);  // Mario; the hack, never.zip, Deeper and Hacks
    EmuItem again = romfix::emulator(root, {"zip", "nes"});
    EXPECT_EQ(list(again, "Hacks"), 1);  // the same database without the trailing '/'
}

TEST_F(ScanTest, HostileNamesAreStoredAndFoundAsTheyAre) {
    std::string root = std::string(kRoms) + "/My \"Quoted\" Games";
    EmuItem emu = romfix::emulator(root);
    const char* names[] = {"it's.zip", "100% real.zip", "  blank  .zip", "a_b.zip", "x'); DROP TABLE t; --.zip"};
    for (const char* name : names) romfix::touch(root + "/" + name);
    EXPECT_EQ(list(emu), 5);
    EXPECT_EQ(romfix::tableSql(root), std::string("CREATE TABLE \"My \"\"Quoted\"\" Games_roms\"") + kRomTableColumns);
    EXPECT_EQ(romfix::sortedNames(romfix::rows(root)),
              (std::vector<std::string>{"  blank  ", "100% real", "a_b", "it's", "x'); DROP TABLE t; --"}));
    struct Case {
        const char* search;
        int count;
    } searches[] = {{"it'", 1}, {"0% r", 1}, {"%", 5}, {"_", 5}, {"BLANK", 1}, {"nothing", 0}};
    for (const Case& c : searches) {
        SCOPED_TRACE(c.search);
        EXPECT_EQ(list(emu, "", c.search), c.count);
    }
    EXPECT_EQ(romfix::rows(root).size(), 5u);  // searches change nothing
}

TEST_F(ScanTest, DisplayNamesAreCutOnCharacterBoundaries) {
    std::string root = std::string(kRoms) + "/long";
    EmuItem emu = romfix::emulator(root);
    std::string chinese = std::string(125, 'a') + "\xE4\xB8\xAD" + ".zip";  // the character spans bytes 125-127
    std::string dotted = "a.b" + std::string(196, 'c') + ".zip";            // 203 bytes, cut inside
    romfix::touch(root + "/" + chinese);
    romfix::touch(root + "/" + dotted);
    romfix::touch(root + "/" + std::string(150, 'L') + ".zip");
    romfix::touch(root + "/\xE4\xB8\xAD\xE5\x9B\xBD 2.zip");
    EXPECT_EQ(list(emu), 4);
    EXPECT_EQ(
        romfix::sortedNames(romfix::rows(root)),
        (std::vector<std::string>{std::string(127, 'L'), "a", std::string(125, 'a'), "\xE4\xB8\xAD\xE5\x9B\xBD 2"}));
    EXPECT_EQ(romfix::rows(root, "opinyin LIKE 'zg%'").size(), 1u);  // initials of the Chinese name
    EXPECT_EQ(list(emu, "", "ZG 2"), 1);
}

TEST_F(ScanTest, ArcadeSetNamesAreSearchedByTheirTitles) {
    std::string root = std::string(kRoms) + "/ARCADE";
    EmuItem emu = romfix::emulator(root, {"zip"});
    emu.shortname = 1;
    romfix::touch(root + "/sf2.zip");
    romfix::touch(root + "/unknownset.zip");
    EXPECT_EQ(list(emu), 2);
    std::map<std::string, RomRow> byName;
    for (const RomRow& row : romfix::rows(root)) byName[row.disp] = row;
    EXPECT_EQ(byName["sf2"].pinyin, "Street Fighter II: The World Warrior (World 910522)");
    EXPECT_EQ(byName["sf2"].cpinyin, byName["sf2"].pinyin);  // no Chinese title: the English one
    EXPECT_EQ(byName["sf2"].opinyin, "sf2");
    EXPECT_EQ(byName["unknownset"].pinyin, "unknownset");
    EXPECT_EQ(list(emu, "", "fighter"), 1);
}

TEST_F(ScanTest, WhenAListingBuildsAgain) {
    std::string root = std::string(kRoms) + "/GB";
    EmuItem emu = romfix::emulator(root, {"gb"});
    devsim::makeFolders(root);
    EXPECT_EQ(list(emu), 0);  // an empty folder keeps an empty table ...
    romfix::touch(root + "/Tetris.gb");
    EXPECT_EQ(list(emu, "", "tet"), 0);  // ... a search never builds ...
    EXPECT_EQ(list(emu), 1);             // ... the next listing walks again
    romfix::touch(root + "/Later.gb");
    EXPECT_EQ(list(emu), 1);  // rows found: no walk
    EXPECT_EQ(list(emu, "NoSuchFolder"), 0);
    EXPECT_EQ(romfix::rows(root).size(), 2u);  // that listing rebuilt the table
    EXPECT_EQ(emu.romcount, 2);
}

TEST_F(ScanTest, DamagedCacheFilesAreBuiltAgain) {
    std::string root = std::string(kRoms) + "/MD";
    EmuItem emu = romfix::emulator(root);
    for (int i = 0; i < 300; ++i) romfix::touch(root + "/game " + std::to_string(i) + ".md");
    devsim::writeFile(romDbPath(root), std::string(8192, 'x'));
    EXPECT_EQ(list(emu), 300);
    EXPECT_NE(mLog.find("open db " + romDbPath(root) + " fail"), std::string::npos);
    // Pages after the first overwritten: the schema reads, the table does not.
    std::string file = devsim::readFile(romDbPath(root));
    ASSERT_GT(file.size(), 8192u);
    devsim::writeFile(romDbPath(root), file.substr(0, 4096) + std::string(file.size() - 4096, '\xff'));
    EXPECT_EQ(list(emu), 300);
    EXPECT_EQ(romfix::rows(root).size(), 300u);
}

TEST(CountNumber, CountsEveryDepthFollowsLinksAndNeverLoops) {
    const std::string root = "/mnt/SDCARD/Roms/count";
    devsim::removePath(root);
    romfix::touch(root + "/a/b/deep.zip");  // 1 file, 2 non-empty levels
    EXPECT_EQ(CountNumber(root), 3);
    romfix::touch(root + "/Mario.nes");
    romfix::touch(root + "/[BIOS] Neo.zip");
    romfix::touch(root + "/neogeo.zip");
    romfix::touch(root + "/game");
    romfix::touch(root + "/Game.ZIP");
    romfix::touch(root + "/game.zipx");
    romfix::touch(root + "/.hidden/x.zip");
    romfix::touch("/mnt/SDCARD/Roms/elsewhere/y.zip");
    ASSERT_EQ(symlink("/mnt/SDCARD/Roms/elsewhere", (root + "/linked").c_str()), 0);
    ASSERT_EQ(symlink(root.c_str(), (root + "/a/up").c_str()), 0);  // a loop back to the top
    ASSERT_EQ(symlink("/mnt/SDCARD/Roms/elsewhere/y.zip", (root + "/y.zip").c_str()), 0);
    ASSERT_EQ(symlink("/mnt/SDCARD/Roms/gone.zip", (root + "/gone.zip").c_str()), 0);  // dangling: skipped
    EXPECT_EQ(CountNumber(root), 3 + 4 + 2);
    EXPECT_EQ(CountNumber("/mnt/SDCARD/Roms/none"), 0);
}

}  // namespace
