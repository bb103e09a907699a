// gameList imports from fixture files: the rows written, where an import
// ends, and malformed files, which import nothing and end the transaction.
// Every import runs on a thread with the stack a scanning thread gets.
#include "gamelist_import.h"
#include "pinyin.h"
#include "rom_db_build.h"
#include "rom_fixture.h"
#include "scan_state.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>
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

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// `levels` elements, each inside the one before.
std::string nested(int levels) { return repeated("<x>", levels) + repeated("</x>", levels); }

// Runs body on a thread with the stack size SDL gives a scanning thread:
// the process's default, named here so that the import is held to it.
void onScanningStack(const std::function<void()>& body) {
    pthread_attr_t defaults;
    size_t stackSize = 0;
    ASSERT_EQ(pthread_getattr_default_np(&defaults), 0);
    ASSERT_EQ(pthread_attr_getstacksize(&defaults, &stackSize), 0);
    pthread_attr_destroy(&defaults);
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    ASSERT_EQ(pthread_attr_setstacksize(&attr, stackSize), 0);
    auto run = [](void* arg) -> void* {
        (*static_cast<const std::function<void()>*>(arg))();
        return nullptr;
    };
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&body)), 0);
    pthread_attr_destroy(&attr);
    pthread_join(thread, nullptr);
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
        int rows = -1;
        onScanningStack([&] { rows = readFromXML(kList, "GL", db); });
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

// A list needs three levels; one nested far deeper would exhaust the stack
// of a recursive parser, so it is refused before parsing, as malformed.
TEST_F(GameListTest, AFileNestedTooDeeplyImportsNothing) {
    const std::string mario = "<game><path>roms/Mario.nes</path><name>Mario</name><image>i.png</image>";
    const std::string cases[] = {
        gameList(mario + nested(100000) + "</game>"),  // well-formed, some 700 kB
        gameList(mario + repeated("<x>", 100000)),     // never closed
        gameList(mario + nested(31) + "</game>"),      // one level past the bound
        gameList(mario + repeated("<x a='/>'>", 40)),  // a quoted "/>" closes nothing
    };
    for (const std::string& xml : cases) {
        SCOPED_TRACE(xml.substr(0, 200));
        EXPECT_EQ(import(xml, mDb), 0);
        EXPECT_NE(mLog.find("parse " + std::string(kList) + " fail: elements nested deeper than 32 levels\n"),
                  std::string::npos)
            << mLog;
        EXPECT_TRUE(autocommit());
        EXPECT_EQ(romfix::tableSql(kRoot), std::string("CREATE TABLE \"GL_roms\"") + kRomTableColumns);
        EXPECT_TRUE(romfix::rows(kRoot).empty());
    }
}

// Only elements count towards the bound: markup inside comments, CDATA,
// processing instructions, the document type or attribute values does not,
// nor do elements that close themselves.
TEST_F(GameListTest, OnlyOpenElementsCountTowardsTheNestingBound) {
    const std::string deep = repeated("<x>", 40);
    const std::string cases[] = {
        nested(30),  // with gameList and game, exactly at the bound
        "<!-- " + deep + " -->",
        "<note><![CDATA[" + deep + "]]></note>",
        "<?note " + deep + " ?>",
        repeated("<x/><x a=\"1\" />", 40),
        repeated("<x a=\"b>c\" d='/>'/>", 40),
    };
    for (const std::string& extra : cases) {
        SCOPED_TRACE(extra);
        const std::string xml =
            "<?xml version=\"1.0\"?>\n<!DOCTYPE gameList [ <!ENTITY a \"<x>\"> ]>\n"
            "<gameList><game><path>roms/Mario.nes</path><name>Mario</name>"
            "<image>i.png</image>" +
            extra + "</game></gameList>";
        EXPECT_EQ(import(xml, mDb), 1) << mLog;
    }
}

TEST_F(GameListTest, WithoutConnectionOrFile) {
    EXPECT_EQ(import(gameList(game("roms/Mario.nes", "Mario") + game("roms/Zelda.ZIP", "Z")), nullptr), 0);
    EXPECT_EQ(sScanningCount.load(), 2);  // the file is read all the same
    devsim::removePath(kList);
    testing::internal::CaptureStdout();
    int rows = -1;
    onScanningStack([&] { rows = readFromXML(kList, "GL", mDb); });
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(rows, 0);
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
    testing::internal::GetCapturedStdout();
    // Malformed, or nested too deeply: the build walks the folder.
    for (const std::string& refused : {std::string("<gameList><game>"), gameList(repeated("<x>", 100000))}) {
        devsim::writeFile(kList, refused);
        devsim::removePath(romDbPath(kRoot));
        testing::internal::CaptureStdout();
        int rows = -1;
        onScanningStack([&] { rows = create_rom_db(&emu, "", ""); });
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(rows, 1);  // the folder row "meta"
        EXPECT_EQ(romfix::sortedNames(romfix::rows(kRoot)), (std::vector<std::string>{"gamelist", "meta"}));
    }
}

}  // namespace
