// The game detail window: the name's lines, the saved keys, stepping
// through the page below it, the launches by row type and the codes it
// hands up.
#include "detail_window.h"
#include "app_action.h"
#include "catalogue_lists.h"
#include "devsim.h"
#include "emu_action.h"
#include "launch_handoff.h"
#include "launch_recorder.h"
#include "list_rows.h"
#include "page_factory.h"
#include "page_window.h"
#include "recent_list.h"
#include "row_windows.h"
#include "shared_files.h"
#include "text_ids.h"
#include "text_menu.h"
#include "theme_fixture.h"
#include "ui_test_support.h"
#include "window_types.h"
#include "zorvik_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Older events are drained first, and the sentinel SDL queues while it polls is flushed, so the
// eventHandling call that follows reads exactly this code and nothing left from an earlier step.
void press(int code) {
    uitest::drainEvents();
    uitest::pushCode(code);
    SDL_FlushEvent(SDL_POLLSENTINEL);
}

// Three ROMs; the second a favourite with a picture that does not load.
ListMenu* romPage(MenuWindow* window) {
    auto* page = new TextMenu(nullptr, nullptr, 5, 0);
    const char* names[] = {"Alpha", "Beta", "Gamma"};
    for (int i = 0; i < 3; ++i) {
        std::string rom = std::string("/mnt/SDCARD/Roms/FC/") + names[i] + ".nes";
        auto* row = new TextMenuItem(
            names[i],
            new EmuAction(window->emu(), names[i], rom.c_str(), i == 1 ? "/none.png" : "", MENU_EMU_ROMS, true, 0, -1),
            true);
        // Row 1 alone has the mark, so a step onto it must set the detail window's favourite flag
        // and star. The empty picture paths of the other two rows end as kDefaultThumb.
        row->favourite = i == 1;
        page->mItemList.push_back(row);
    }
    return page;
}

// Every test starts with one emulator, FC, and one app, Music, both pushed before a window takes a
// pointer into those lists. gWinList points at mStack, so windows opened by a key land where the
// test can look at them.
class DetailWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(uitest::startThemedScreen("/tmp/detailwindow")); }
    void SetUp() override {
        gEmuList.clear();
        EmuItem emu;
        emu.label = "FC";
        emu.launch = "/mnt/SDCARD/Emus/FC/launch.sh";
        emu.rompath = "/mnt/SDCARD/Roms/FC";
        gEmuList.push_back(emu);
        gAppList.clear();
        AppItem app;
        app.label = "Music";
        app.launch = "/mnt/SDCARD/Apps/Music/launch.sh";
        gAppList.push_back(app);
        // The two record paths differ, so LaunchesByTheRowType can tell which of the launch files
        // the hand-off ran.
        launchtest::writeRecorder(emu.launch, "/tmp/started-fc");
        launchtest::writeRecorder(app.launch, "/tmp/started-music");
        devsim::removePath(kLaunchHandOff);
        gRecentList.clear();
        clearPageRegistry();
        registerPage(MENU_EMU_ROMS, romPage);
        // This hook is how the page opens the detail window on KEY_RIGHT; TearDown resets it
        // together with the other row windows.
        gRowWindows.openGameDetail = openGameDetail;
        gWinList = &mStack;
    }
    void TearDown() override {
        // The windows are freed while gWinList still points at their stack. The pointer is cleared
        // afterwards because mStack ends with the fixture.
        freeWindows(mStack);
        gWinList = nullptr;
        clearPageRegistry();
        gRecentList.clear();
        gRowWindows = RowWindows{};
    }
    std::vector<ZorvisWindow*> mStack;
};

// Sets the name directly and splits it, so the result depends on splitNames alone, without a row,
// a page or a saved state.
std::vector<std::string> linesOf(const std::string& name) {
    GameDetailWindow window(STRING_GAMEINFO, MENU_GAME_INFO);
    window.mGameName = name;
    window.splitNames();
    return window.mNameLines;
}

// A line holds 15 bytes. "Street Fighters" is exactly 15, so the rest moves down with its leading
// blank and the first line gets a "-". "Abcdefghijklmn " also fills 15 but ends on a blank, so it
// gets no "-". A name of exactly 15 stays whole.
TEST_F(DetailWindow, NameLines) {
    EXPECT_EQ(linesOf("Street Fighters II"), (std::vector<std::string>{"Street Fighters-", " II"}));
    EXPECT_EQ(linesOf("Abcdefghijklmno"), (std::vector<std::string>{"Abcdefghijklmno"}));
    EXPECT_EQ(linesOf("Abcdefghijklmnop"), (std::vector<std::string>{"Abcdefghijklmno-", "p"}));
    EXPECT_EQ(linesOf("The Legend of Zelda"), (std::vector<std::string>{"The Legend of Z-", "elda"}));
    EXPECT_EQ(linesOf("Abcdefghijklmn Opq"), (std::vector<std::string>{"Abcdefghijklmn ", "Opq"}));
    // 3-byte characters: a line ends on a character, never inside one.
    const std::string han = "\xe8\xa1\x97\xe5\xa4\xb4\xe9\x9c\xb8\xe7\x8e\x8b\xe4\xba\x8c\xe4\xbb\xa3";
    // Six characters of 3 bytes make 18 bytes: the fifth ends at byte 15, so the sixth goes to the
    // second line.
    EXPECT_EQ(linesOf(han), (std::vector<std::string>{han.substr(0, 15) + "-", han.substr(15)}));
    // 80 characters: four lines of 15, the last with "...".
    std::vector<std::string> long80 = linesOf(std::string(80, 'a'));
    // Four lines show 60 of the 80 characters; the other 20 are dropped. The size is asserted
    // because the checks below index the vector.
    ASSERT_EQ(long80.size(), 4u);
    EXPECT_EQ(long80[0], std::string(15, 'a') + "-");
    EXPECT_EQ(long80[3], std::string(15, 'a') + "...");
}

TEST_F(DetailWindow, SavedKeysComeBack) {
    GameDetailWindow window(STRING_GAMEINFO, MENU_GAME_INFO);
    window.take({"Beta", "/mnt/SDCARD/Roms/FC/Beta.nes", "/none.png", 1, MENU_EMU_ROMS, true, "bg", "", ""});
    cJSON* saved = cJSON_CreateObject();
    window.saveState(saved);
    GameDetailWindow restored(STRING_GAMEINFO, MENU_GAME_INFO);
    restored.restoreState(saved);
    // The tree is freed before the checks, so the restored fields must hold their own copies and
    // not point into the JSON.
    cJSON_Delete(saved);
    EXPECT_EQ(restored.mGameName, "Beta");
    EXPECT_EQ(restored.mGamePath, "/mnt/SDCARD/Roms/FC/Beta.nes");
    EXPECT_EQ(restored.mThumbPath, "/none.png");
    EXPECT_EQ(restored.mGameIdx, 1);
    EXPECT_EQ(restored.mGameType, MENU_EMU_ROMS);
    EXPECT_TRUE(restored.mFavourite);
    EXPECT_TRUE(restored.mBackground.empty());  // not part of the saved keys
    // With the favourite key absent, the flag must come out false.
    GameDetailWindow bare(STRING_GAMEINFO, MENU_GAME_INFO);
    cJSON* empty = cJSON_Parse(R"({"gamename":"X"})");
    bare.restoreState(empty);
    cJSON_Delete(empty);
    EXPECT_FALSE(bare.mFavourite);
}

TEST_F(DetailWindow, StepsThroughThePageBelow) {
    mStack.push_back(new MenuWindow("tabs", MENU_DEVICE_INFO, nullptr));
    auto* page = new MenuWindow("FC", MENU_EMU_ROMS, &gEmuList[0]);
    // init builds the rows through romPage. It has to run before the key press, which opens the
    // detail window for the current row.
    page->init();
    mStack.push_back(page);
    press(KEY_RIGHT);  // the page opens the detail window of row 0
    page->eventHandling();
    ASSERT_EQ(mStack.size(), 3u);
    auto* detail = dynamic_cast<GameDetailWindow*>(mStack.back());
    ASSERT_NE(detail, nullptr);
    detail->refresh();
    EXPECT_EQ(detail->mGameName, "Alpha");
    EXPECT_FALSE(detail->mFavourite);
    // The key goes to the detail window, yet it moves the current row of the page below: the two
    // share one position, so closing the detail window leaves the page on the game last shown.
    press(KEY_DOWN);
    EXPECT_EQ(detail->eventHandling(), -1);
    EXPECT_EQ(page->mMenu->mCurrentPos, 1);
    EXPECT_EQ(detail->mGameName, "Beta");
    EXPECT_TRUE(detail->mFavourite);
    EXPECT_NE(detail->mStar, nullptr);
    // Its picture failed; the next row's still loads (seen in the log: a
    // new picture may well take the freed one's address).
    {
        // The capture opens before the key is handled, so the load message of this step falls
        // inside it.
        uitest::LogCapture log;
        press(KEY_DOWN);
        detail->eventHandling();
        EXPECT_NE(log.text().find(std::string("Gamedetail load thumbnail ") + kDefaultThumb), std::string::npos)
            << log.text();
    }
    EXPECT_EQ(detail->mGameName, "Gamma");
    EXPECT_NE(detail->mThumb, nullptr);
    EXPECT_EQ(detail->mThumbPath, kDefaultThumb);
    press(KEY_DOWN);  // past the last row: the first
    detail->eventHandling();
    EXPECT_EQ(detail->mGameName, "Alpha");
    EXPECT_EQ(detail->mGameIdx, 0);
    // Card and disk events are not used up here: the window returns the same code to its caller.
    for (int code : {EVENT_REFRESH, EVENT_SDCARD_MOUNTED, EVENT_SDCARD_UMOUNTED, EVENT_EXTUDISK_MOUNTED,
                     EVENT_EXTUDISK_UMOUNTED}) {
        press(code);
        EXPECT_EQ(detail->eventHandling(), code);
    }
    // The window only returns the close code and does not take itself off the stack, so one detail
    // window serves all three keys and TearDown frees it.
    for (int code : {KEY_B, KEY_X, KEY_LEFT}) {
        press(code);
        EXPECT_EQ(detail->eventHandling(), EVENT_CLOSE_WINDOW);
    }
    press(KEY_RIGHT);
    EXPECT_EQ(detail->eventHandling(), -1);
}

TEST_F(DetailWindow, LaunchesByTheRowType) {
    // A ROM type finds its emulator by the folder: Roms/FC is the rompath of FC, while Roms/GONE
    // belongs to no emulator and gives -1. The last two cases share one path, so only the type
    // decides that the app starts and the port does not.
    struct Case {
        int type;
        const char* path;
        int result;
        const char* record;
    } cases[] = {
        {MENU_EMU_ROMS, "/mnt/SDCARD/Roms/FC/Alpha.nes", kLaunchStarted, "/tmp/started-fc"},
        {MENU_SEARCH_EMU, "/mnt/SDCARD/Roms/FC/Alpha.nes", kLaunchStarted, "/tmp/started-fc"},
        {MENU_EMU_ROMS, "/mnt/SDCARD/Roms/GONE/Alpha.nes", -1, nullptr},
        {MENU_APPS, "/mnt/SDCARD/Apps/Music/launch.sh", kLaunchStarted, "/tmp/started-music"},
        {MENU_PORTS, "/mnt/SDCARD/Apps/Music/launch.sh", -1, nullptr},
    };
    for (const Case& c : cases) {
        // Removed for each case, since the hand-off of a started case would otherwise still be
        // there when the next one expects no file.
        devsim::removePath(kLaunchHandOff);
        GameDetailWindow window(STRING_GAMEINFO, MENU_GAME_INFO);
        window.take({"Alpha", c.path, "", 0, c.type, false, "", "", ""});
        press(KEY_A);
        EXPECT_EQ(window.eventHandling(), c.result) << c.type << " " << c.path;
        if (c.record) {
            EXPECT_TRUE(launchtest::runHandOff(c.record).ran) << c.type;
        } else {
            EXPECT_FALSE(devsim::fileExists(kLaunchHandOff));
        }
    }
}

}  // namespace
