// The actions of ROM, folder and app rows: what A, X and RIGHT open or
// launch, with the window openings other parts fill as recording hooks.
#include "app_action.h"
#include "catalogue_lists.h"
#include "devsim.h"
#include "emu_action.h"
#include "launch_handoff.h"
#include "launch_recorder.h"
#include "list_rows.h"
#include "popup_window.h"
#include "recent_list.h"
#include "row_windows.h"
#include "screenwrapper.h"
#include "shared_files.h"
#include "text_menu.h"
#include "theme_fixture.h"
#include "ui_test_support.h"
#include "window_types.h"
#include "zorvik_event.h"
#include "zorvik_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char kRecord[] = "/tmp/started";
// A harmless command: when a launch is refused, running the hand-off just echoes, and the record
// of arguments stays empty.
const char kPrevious[] = "echo previous";

// Frames of the launch-list pop-up told apart by their heights.
const std::vector<uitest::SolidPicture> kPictures = {
    {"skin/bg.png", 1280, 720, 0xFF000000},        {"skin/bg-menu-item.png", 604, 60, 0xFF406080},
    {"skin/bg-menu-02.png", 604, 101, 0xFF604020}, {"skin/bg-menu-04.png", 604, 104, 0xFF604020},
    {"skin/bg-menu-09.png", 604, 109, 0xFF604020},
};

// The openings in the order they happened, one line of text each; SetUp empties it.
std::vector<std::string> sOpened;

// Joins the arguments with spaces, such as "folder Hacks 23 FC Hacks": title, type number,
// emulator label and folder key. A null emulator is written as "none".
void recordFolderPage(const std::string& title, int type, EmuItem* emu, const std::string& folderKey) {
    sOpened.push_back("folder " + title + " " + std::to_string(type) + " " + (emu ? emu->label : "none") + " " +
                      folderKey);
}

// A copy of the last request, so its fields can be read after the call. SetUp does not reset it:
// read it only after a showdetail that opened something.
GameDetailRequest sDetail;
void recordDetail(const GameDetailRequest& request) {
    sOpened.push_back("detail " + request.name);
    sDetail = request;
}

// Gives each test an emulator "FC" with a recording launch script and ten launch-list entries, and
// recording hooks in place of the windows. The global lists and hooks are reset on both sides of a
// test, because they outlive it.
class RowActions : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(uitest::startSolidTheme("/tmp/rowactions", kPictures)); }

    void SetUp() override {
        sOpened.clear();
        gRecentList.clear();
        gBuiltInEmuList.clear();
        gLaunchHooks = LaunchHooks{};
        gRowWindows = RowWindows{recordFolderPage, recordDetail};
        devsim::writeFile(kLaunchHandOff, kPrevious);
        launchtest::recordFrontEnd(kRecord);
        emu.label = "FC";
        emu.launch = "/mnt/SDCARD/Emus/FC/launch.sh";
        emu.background = "/mnt/SDCARD/Emus/FC/bg.png";
        emu.themecolor = "00FF00";
        emu.effectsh = "/mnt/SDCARD/Emus/FC/fx.sh";
        launchtest::writeRecorder(emu.launch, kRecord);
        // Every entry records to a file of its own, entry 3 to /tmp/entry3, so a test can tell
        // which script ran.
        for (int i = 0; i < 10; ++i) {
            std::string script = "/mnt/SDCARD/Emus/FC/entry" + std::to_string(i) + ".sh";
            emu.launchlist.push_back({"entry " + std::to_string(i), script});
            launchtest::writeRecorder(script, "/tmp/entry" + std::to_string(i));
        }
    }
    void TearDown() override {
        devsim::clearCanned("retroarch");
        gRowWindows = RowWindows{};
        gBuiltInEmuList.clear();
        gRecentList.clear();
    }

    // Runs dowork2 with a stack standing in for the loop's; the pop-up it pushed, owned by the caller.
    PopUpWindow* launchListOf(EmuAction& action) {
        std::vector<ZorvisWindow*> stack;
        std::vector<ZorvisWindow*>* running = gWinList;
        gWinList = &stack;
        EXPECT_EQ(action.dowork2(nullptr), 0);
        gWinList = running;
        // Null means that no window was pushed, or more than one; the windows of such a stack are
        // freed here, since the caller never sees them.
        if (stack.size() != 1) {
            freeWindows(stack);
            return nullptr;
        }
        return dynamic_cast<PopUpWindow*>(stack[0]);
    }

    EmuItem emu;
};

TEST_F(RowActions, AFolderRowOpensItsPage) {
    EmuAction folder(&emu, "Hacks", "/mnt/SDCARD/Roms/FC/Hacks", "", MENU_EMU_ROMS, false, 1, -1);
    // This becomes the folder key, the last word of the recorded line.
    folder.mFolderName = "Hacks";
    TextMenuItem row("Hacks", &folder, false);
    EXPECT_EQ(folder.dowork(&row), 0);
    EXPECT_EQ(sOpened, (std::vector<std::string>{"folder Hacks 23 FC Hacks"}));
    EXPECT_EQ(devsim::readFile(kLaunchHandOff), kPrevious);
    EXPECT_FALSE(folder.showmenu());
    EXPECT_EQ(folder.showdetail(&row, 0), -1);
    EXPECT_EQ(folder.dowork2(&row), 0);  // no launch list for a folder
    gRowWindows = RowWindows{};
    EXPECT_EQ(folder.dowork(&row), 0);  // no page yet: nothing opens
}

TEST_F(RowActions, ARomLaunchesByItsListType) {
    const std::string rom = "/mnt/SDCARD/Roms/FC/Hero.nes";
    // Without ownScript the emulator's launch script is emptied. Empty args mean that nothing was
    // started.
    struct Case {
        int type;
        bool ownScript;
        int result;
        std::vector<std::string> args;
    };
    // The first three types run the emulator's script, which gets the ROM path alone. MENU_FC
    // starts its core with -L although the emulator has a script, and MENU_GBA is refused in spite
    // of one.
    const std::vector<Case> cases = {
        {MENU_EMU_ROMS, true, kLaunchStarted, {rom}},
        {MENU_SEARCH_EMU, true, kLaunchStarted, {rom}},
        {MENU_SEARCH_ALL, true, kLaunchStarted, {rom}},
        {MENU_FC, true, kLaunchStarted, {"-L", "/usr/zorvik/bin/fceumm_libretro.so", rom}},
        {MENU_SEARCH_ALL, false, -1, {}},  // no launch script and no built-in system: refused
        {MENU_GBA, true, -1, {}},
    };
    for (const Case& c : cases) {
        // A copy, so that emptying the script does not reach the fixture's emulator and the cases
        // after it.
        EmuItem target = emu;
        if (!c.ownScript) target.launch.clear();
        EmuAction action(&target, "Hero", rom.c_str(), "", c.type, true, 0, -1);
        TextMenuItem row("Hero", &action, false);
        // An earlier case may have left its launch here, and a refused case would then run that
        // one and record its arguments.
        devsim::writeFile(kLaunchHandOff, kPrevious);
        EXPECT_EQ(action.dowork(&row), c.result) << c.type;
        launchtest::Started started = launchtest::runHandOff(kRecord);
        EXPECT_EQ(started.args, c.args) << c.type;
        EXPECT_TRUE(action.showmenu());
    }
    // A built-in system that the search over all lists finds by its ROM folder.
    gBuiltInEmuList.resize(3);
    // The same kind of row was refused in the table above, when this list was empty. Now entry 2
    // names the folder the ROM lies in, so it launches, and the recent entry gets that system's
    // MENU_FC instead of the row's MENU_SEARCH_ALL.
    gBuiltInEmuList[2].rompath = "/mnt/SDCARD/Roms/FC";
    EmuItem noScript = emu;
    noScript.launch.clear();
    EmuAction found(&noScript, "Hero", rom.c_str(), "", MENU_SEARCH_ALL, true, 0, -1);
    EXPECT_EQ(found.dowork(nullptr), kLaunchStarted);
    EXPECT_EQ(gRecentList.front().type, MENU_FC);
}

TEST_F(RowActions, TheLaunchListPopUp) {
    struct Case {
        int entries;
        int y, height, rows, frameHeight;
    };
    // Rows are 60 high and at most 8 show, so 10 entries give 8 * 60 = 480. The menu is centred on
    // the 1280 by 720 screen: x is (1280 - 604) / 2 = 338, and y for 3 entries is (720 - 180) / 2
    // = 270. The frame picture's number is the rows shown plus one: 1 row takes bg-menu-02 (height
    // 101), 3 take bg-menu-04 (104) and 8 take bg-menu-09 (109).
    for (const Case& c : {Case{1, 330, 60, 1, 101}, Case{3, 270, 180, 3, 104}, Case{10, 120, 480, 8, 109}}) {
        EmuItem target = emu;
        target.launchlist.resize(c.entries);
        EmuAction action(&target, "Hero", "/mnt/SDCARD/Roms/FC/Hero.nes", "", MENU_EMU_ROMS, true, 0, -1);
        PopUpWindow* popup = launchListOf(action);
        ASSERT_NE(popup, nullptr) << c.entries;
        EXPECT_EQ(popup->mType, MENU_FLOAT);
        TextMenu* menu = popup->mMenu;
        EXPECT_EQ(menu->getListNum(), c.entries);
        EXPECT_EQ((std::vector<int>{menu->mRect.x, menu->mRect.y, menu->mRect.w, menu->mRect.h}),
                  (std::vector<int>{338, c.y, 604, c.height}))
            << c.entries;
        EXPECT_EQ(menu->mItemNumPerPage, c.rows);
        EXPECT_EQ(menu->mItemHeight, 60);
        EXPECT_FALSE(menu->mDrawListNum || menu->mDrawStatThumb || menu->mDrawStatListNum);
        ASSERT_NE(popup->mFrameBG, nullptr);
        EXPECT_EQ(popup->mFrameBG->getHeight(), c.frameHeight) << c.entries;
        // Each entry runs its own launch script, from any list that launches with the emulator's scripts.
        auto* second = static_cast<TextMenuItem*>(menu->getItemByIndex(c.entries > 1 ? 1 : 0));
        EXPECT_EQ(second->getLabel(), c.entries > 1 ? "entry 1" : "entry 0");
        EXPECT_EQ(second->getAction()->showdetail(second, 0), -1);
        EXPECT_EQ(second->getAction()->dowork(second), kLaunchStarted);
        EXPECT_TRUE(launchtest::runHandOff(c.entries > 1 ? "/tmp/entry1" : "/tmp/entry0").ran);
        delete popup;
    }
    EmuItem none = emu;
    none.launchlist.clear();
    EmuAction noList(&none, "Hero", "/r/Hero.nes", "", MENU_EMU_ROMS, true, 0, -1);
    // With an empty launch list dowork2 still returns 0, which launchListOf checks, but pushes no
    // window.
    EXPECT_EQ(launchListOf(noList), nullptr);
}

TEST_F(RowActions, RightOpensTheGameDetails) {
    // The picture of a ROM in Roms/FC is looked for in Imgs/FC under the same base name: Hero.nes
    // finds Hero.png.
    devsim::writeFile("/mnt/SDCARD/Imgs/FC/Hero.png", "png");
    EmuAction action(&emu, "Hero", "/mnt/SDCARD/Roms/FC/Hero.nes", "", MENU_EMU_ROMS, true, 0, -1);
    TextMenuItem row("Hero", &action, false);
    // The star in the request comes from the row, while the background and effect script come from
    // the emulator.
    row.favourite = true;
    EXPECT_EQ(action.showdetail(&row, 4), 0);
    EXPECT_EQ(sDetail.name, "Hero");
    EXPECT_EQ(sDetail.thumb, "/mnt/SDCARD/Imgs/FC/Hero.png");
    EXPECT_EQ(sDetail.index, 4);
    EXPECT_EQ(sDetail.type, MENU_EMU_ROMS);
    EXPECT_TRUE(sDetail.favourite);
    EXPECT_EQ(sDetail.background, emu.background);
    EXPECT_EQ(sDetail.effectsh, emu.effectsh);
    // A picture of the action's own wins over the one in Imgs/FC, and is passed on although no
    // such file was made here.
    EmuAction withPicture(&emu, "Hero", "/mnt/SDCARD/Roms/FC/Hero.nes", "/i/own.png", MENU_EMU_ROMS, true, 0, -1);
    withPicture.showdetail(nullptr, 0);
    EXPECT_EQ(sDetail.thumb, "/i/own.png");
    // With no picture given and none in Imgs/FC, the default one is used. These last calls also
    // show that a null row is accepted.
    EmuAction missing(&emu, "Gone", "/mnt/SDCARD/Roms/FC/Gone.nes", "", MENU_EMU_ROMS, true, 0, -1);
    missing.showdetail(nullptr, 0);
    EXPECT_EQ(sDetail.thumb, kDefaultThumb);
}

TEST_F(RowActions, AppRows) {
    AppItem app;
    app.label = "Files";
    app.launch = "/mnt/SDCARD/Apps/files/run.sh";
    app.iconsel = "/mnt/SDCARD/Apps/files/sel.png";
    launchtest::writeRecorder(app.launch, kRecord);
    // The last argument decides about details: with false showdetail returns -1, with true, as
    // below, it opens them.
    AppAction action(MENU_PORTS, &app, false);
    TextMenuItem row("Files", &action, false);
    EXPECT_TRUE(action.showmenu());
    EXPECT_EQ(action.showdetail(&row, 0), -1);
    EXPECT_EQ(action.dowork2(&row), 0);
    EXPECT_EQ(action.dowork(&row), kLaunchStarted);
    // The app runs from the folder of its launch script.
    EXPECT_EQ(launchtest::runHandOff(kRecord).pwd, "/mnt/SDCARD/Apps/files");
    EXPECT_EQ(gRecentList.front().type, MENU_PORTS);
    AppAction detailed(MENU_APPS, &app, true);
    EXPECT_EQ(detailed.showdetail(&row, 2), 0);
    EXPECT_EQ(sDetail.thumb, app.iconsel);
    EXPECT_EQ(sDetail.path, app.launch);
    // The action made earlier sees this change, so it reads the app's fields at launch time and
    // the AppItem must outlive it. A launch path without a folder is refused.
    app.launch = "run.sh";
    EXPECT_EQ(action.dowork(&row), -1);  // refused: the page stays
}

}  // namespace
