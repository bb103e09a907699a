// gameList imports from fixture files: the rows written, where an import
// ends, and malformed files, which import nothing and end the transaction.
#include "gamelist_import.h"
#include "pinyin.h"
#include "rom_db_build.h"
#include "rom_fixture.h"
#include "scan_state.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char kRoot[] = "/mnt/SDCARD/Roms/GL";
const char kList[] = "/mnt/SDCARD/Roms/GL/meta/gamelist.xml";  // paths are relative to meta/

std::string game(const std::string& path, const std::string& name, const std::string& image = "img/x.png") {
    return "<game><path>" + path + "</path><name>" + name + "</name><image>" + image + "</image></game>";
}

std::string gameList(const std::string& games) {
    return "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<gameList>\n" + games + "\n</gameList>\n";
}

class GameListTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitPinYinMap(); }
    void SetUp() override {
        devsim::removePath(kRoot);
        romfix::touch(std::string(kRoot) + "/meta/roms/Zelda.ZIP");
        romfix::touch(std::string(kRoot) + "/meta/roms/Mario.nes");
        romfix::touch(std::string(kRoot) + "/meta/roms/notes.txt");
        sScanningCount = 0;
        mDb = openRomDb(romDbPath(kRoot), RomDbUse::Build);
        ASSERT_NE(mDb, nullptr);
    }
    void TearDown() override { closeRomDb(mDb); }
    int import(const std::string& xml, sqlite3* db) {
        devsim::writeFile(kList, xml);
        testing::internal::CaptureStdout();
        int rows = readFromXML(kList, "GL", db);
        mLog = testing::internal::GetCapturedStdout();
        return rows;
    }
    // True when no transaction was left open on the connection.
    bool autocommit() const { return sqlite3_get_autocommit(mDb) != 0; }
    sqlite3* mDb = nullptr;
    std::string mLog;
};

TEST_F(GameListTest, RowsOfPresentRomsWithKnownExtensions) {
    std::string games = game("roms/Zelda.ZIP", "Zelda's &amp; \xE4\xB8\xAD", "img/zelda.png") +  //
                        game("./roms/Mario.nes", " Mario ") +                                    //
                        game("roms/notes.txt", "skipped") +                                      //
                        game("roms/Missing.nes", "absent") +                                     //
                        game("roms/Mario.nes", "") +                                             //
                        "<folder><path>roms</path></folder>" +                                   //
                        game("roms/Mario.nes", "Twice");
    EXPECT_EQ(import(gameList(games), mDb), 3);
    std::vector<RomRow> rows = romfix::rows(kRoot);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].disp, "Zelda's & \xE4\xB8\xAD");
    EXPECT_EQ(rows[0].path, "/mnt/SDCARD/Roms/GL/meta/roms/Zelda.ZIP");
    EXPECT_EQ(rows[0].imgpath, "/mnt/SDCARD/Roms/GL/meta/img/zelda.png");
    EXPECT_EQ(rows[0].pinyin, "Zelda's & z");
    EXPECT_EQ(rows[0].cpinyin, rows[0].pinyin);
    EXPECT_EQ(rows[0].opinyin, rows[0].pinyin);
    EXPECT_EQ(rows[1].disp, " Mario ");  // white space kept
    EXPECT_EQ(rows[1].path, "/mnt/SDCARD/Roms/GL/meta/./roms/Mario.nes");
    EXPECT_EQ(rows[2].disp, "Twice");  // duplicates are not detected
    for (const RomRow& row : rows) {
        EXPECT_EQ(row.type, kRowRom);
        EXPECT_EQ(row.ppath, ".");
    }
    EXPECT_EQ(sScanningCount.load(), 3);  // the missing ROM and the empty name are not counted
    EXPECT_TRUE(autocommit());
}

TEST_F(GameListTest, AnEntryWithoutAChildEndsTheImport) {
    struct Case {
        const char* missing;
        std::string entry;
    } cases[] = {
        {"image", "<game><path>roms/Mario.nes</path><name>M</name></game>"},
        {"name", "<game><path>roms/Mario.nes</path><image>i.png</image></game>"},
        {"path", "<game><name>M</name><image>i.png</image></game>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        // An unknown extension is skipped before its children are looked at.
        std::string games = "<game><path>roms/notes.txt</path></game>" + game("roms/Zelda.ZIP", "Zelda") + c.entry +
                            game("roms/Mario.nes", "After");
        EXPECT_EQ(import(gameList(games), mDb), 1);
        EXPECT_NE(mLog.find(std::string("no '") + c.missing + "' in xml"), std::string::npos);
        EXPECT_EQ(romfix::sortedNames(romfix::rows(kRoot)), std::vector<std::string>{"Zelda"});
        EXPECT_TRUE(autocommit());
    }
}

TEST_F(GameListTest, MalformedOrForeignFilesImportNothing) {
    const std::string good = game("roms/Mario.nes", "Mario");
    const std::string cases[] = {
        gameList(good).substr(0, 60),                          // cut short
        "<gameList>" + good + "</gamelist>",                   // mismatched end tag
        "<gameList><game><path>roms/Mario.nes</path>&bogus;",  // unknown entity
        "<gamelist>" + good + "</gamelist>",                   // the root's name is exact
        "<root><gameList>" + good + "</gameList></root>",      // not at the top
        std::string("\0\1\2 binary", 10),                      //
        "",                                                    // empty file
    };
    for (const std::string& xml : cases) {
        SCOPED_TRACE(xml);
        EXPECT_EQ(import(xml, mDb), 0);
        EXPECT_TRUE(autocommit());
        EXPECT_EQ(romfix::tableSql(kRoot), std::string("CREATE TABLE \"GL_roms\"") + kRomTableColumns);
        EXPECT_TRUE(romfix::rows(kRoot).empty());
    }
}

TEST_F(GameListTest, WithoutConnectionOrFile) {
    EXPECT_EQ(import(gameList(game("roms/Mario.nes", "Mario") + game("roms/Zelda.ZIP", "Z")), nullptr), 0);
    EXPECT_EQ(sScanningCount.load(), 2);  // the file is read all the same
    devsim::removePath(kList);
    testing::internal::CaptureStdout();
    EXPECT_EQ(readFromXML(kList, "GL", mDb), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(romfix::tableSql(kRoot), std::string("CREATE TABLE \"GL_roms\"") + kRomTableColumns);
}

TEST_F(GameListTest, ABuildUsesTheListAndFallsBackToTheFolder) {
    EmuItem emu = romfix::emulator(kRoot);
    emu.gamelist = kList;
    devsim::writeFile(kList, gameList(game("roms/Mario.nes", "Mario")));
    testing::internal::CaptureStdout();
    EXPECT_EQ(create_rom_db(&emu, "", ""), 1);
    EXPECT_EQ(create_rom_db(&emu, "meta", ""), 0);  // imported rows all have the key "."
    EXPECT_EQ(romfix::rows(kRoot).size(), 1u);
    devsim::writeFile(kList, "<gameList><game>");  // malformed: the build walks the folder
    devsim::removePath(romDbPath(kRoot));
    EXPECT_EQ(create_rom_db(&emu, "", ""), 1);  // the folder row "meta"
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(romfix::sortedNames(romfix::rows(kRoot)), (std::vector<std::string>{"gamelist", "meta"}));
}

}  // namespace
