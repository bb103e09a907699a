// The file browser's row action: folders, zone files, upgrade packages and
// ROMs.
#include "file_action.h"
#include "catalogue_lists.h"
#include "devsim.h"
#include "dirdata.h"
#include "launch_handoff.h"
#include "launch_recorder.h"
#include "launcher_key_shm.h"
#include "list_rows.h"
#include "notify_window.h"
#include "shared_files.h"
#include "system_state.h"
#include "text_ids.h"
#include "theme_fixture.h"
#include "ui_test_support.h"
#include "zorvik_dialog.h"
#include "zorvik_event.h"
#include "zorvik_window.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

namespace {

const std::vector<uitest::SolidPicture> kPictures = {
    {"skin/bg.png", 1280, 720, 0xFF000000},
    {"skin/pop-bg.png", 800, 420, 0xFF303840},
};

// Runs the row's action with a stack standing in for the loop's.
int choose(const std::string& path, int kind, std::vector<ZorvisWindow*>& stack) {
    FileAction action(path, kind);
    // The label is the part after the last slash. For a path without one, rfind gives npos, which
    // wraps to 0 when 1 is added, so the whole path becomes the label.
    TextMenuItem row(path.substr(path.rfind('/') + 1).c_str(), &action, false);
    // Windows the action opens land in the caller's stack, which has to free them; the former
    // stack is put back before returning.
    std::vector<ZorvisWindow*>* running = gWinList;
    gWinList = &stack;
    int result = action.dowork(&row);
    gWinList = running;
    return result;
}

// The hand-off file starts as "previous", so a test can show that nothing was launched by finding
// that text still there. Windows left on the stack are freed in TearDown, also when an assertion
// ends a test early.
class FileActions : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(uitest::startSolidTheme("/tmp/fileaction", kPictures));
        ASSERT_GE(InitKeyShm(launcherKeyShm()), 0);
    }
    void SetUp() override {
        // Leftover events would be polled first in the folder test, which expects its own event at
        // once.
        uitest::drainEvents();
        gLaunchHooks = LaunchHooks{};
        devsim::writeFile(kLaunchHandOff, "previous");
    }
    void TearDown() override {
        freeWindows(stack);
        gLaunchHooks = LaunchHooks{};
    }
    std::vector<ZorvisWindow*> stack;
};

TEST_F(FileActions, AFolderAsksTheBrowserToOpenIt) {
    FileAction action("/mnt/SDCARD/Roms", FILE_ROW_FOLDER);
    EXPECT_EQ(action.dowork(nullptr), 0);
    SDL_Event event;
    ASSERT_EQ(SDL_PollEvent(&event), 1);
    EXPECT_EQ(event.type, SDL_USEREVENT);
    EXPECT_EQ(event.user.code, EVENT_CHDIR);
    action.mPath.clear();                                // the row goes away with its action
    EXPECT_EQ(takePendingFolder(), "/mnt/SDCARD/Roms");  // a copy waits for the browser
    // Taking the folder uses it up: a second call gets an empty string.
    EXPECT_EQ(takePendingFolder(), "");
    EXPECT_EQ(devsim::readFile(kLaunchHandOff), "previous");
}

TEST_F(FileActions, AZoneFileClosesItsPage) {
    EXPECT_EQ(choose("/usr/share/zoneinfo/Europe/Paris", FILE_ROW_FILE, stack), EVENT_CLOSE_WINDOW);
    char target[PATH_MAX] = {};
    // readlink writes no terminating zero. The zeroed buffer and the one byte held back keep
    // target a valid string.
    ASSERT_GT(readlink("/tmp/localtime", target, sizeof target - 1), 0);
    EXPECT_STREQ(target, "/usr/share/zoneinfo/Europe/Paris");
    EXPECT_STREQ(getTimeZone(), "Europe/Paris");
    // An unknown zone closes the page too, but the zone set before stays in force.
    EXPECT_EQ(choose("/usr/share/zoneinfo/Nowhere", FILE_ROW_FILE, stack), EVENT_CLOSE_WINDOW);
    EXPECT_STREQ(getTimeZone(), "Europe/Paris");
}

TEST_F(FileActions, NamesWithoutAnExtensionDoNothing) {
    // No extension gives -1, while an extension that nothing handles gives 0. Neither opens a
    // window or writes a hand-off.
    EXPECT_EQ(choose("/mnt/SDCARD/README", FILE_ROW_FILE, stack), -1);
    EXPECT_EQ(choose("/mnt/SDCARD/notes.txt", FILE_ROW_FILE, stack), 0);
    EXPECT_TRUE(stack.empty());
    EXPECT_EQ(devsim::readFile(kLaunchHandOff), "previous");
}

TEST_F(FileActions, AnUpgradePackageAsksFirstWhenTheCardHasRoom) {
    // The card's size decides; a fresh file system of each size stands in.
    struct Case {
        const char* size;
        bool dialog;
        const char* notice;
    };
    // 300m is already too little and 600m is enough. The notice does not always show the card's
    // real size: 300m reads as 300M left, but 100m as 0M.
    for (const Case& c : {Case{"600m", true, ""}, Case{"300m", false, "SD space low\n300M left"},
                          Case{"100m", false, "SD space low\n0M left"}}) {
        // Mounting needs root rights. The new file system hides whatever lies under /mnt/SDCARD
        // until the umount at the end of the round.
        ASSERT_EQ(mount("card", "/mnt/SDCARD", "tmpfs", 0, (std::string("size=") + c.size).c_str()), 0) << c.size;
        // Any letter case, any extension: zorvik_x.nes is a package, not an FC game.
        EXPECT_EQ(choose("/mnt/SDCARD/Zorvik_x.nes", FILE_ROW_FILE, stack), 0) << c.size;
        ASSERT_EQ(stack.size(), 1u) << c.size;
        if (c.dialog) {
            auto* dialog = dynamic_cast<DialogWindow*>(stack[0]);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->mDialogTitleStrIdx, STRING_UPGRADE);
            EXPECT_EQ(dialog->mTextStrIdx, STRING_UPDATE_SYSTEM_PROMPT);
            EXPECT_NE(dialog->mBackground, nullptr);
            // After OK the main loop ends, and the upgrade file holds the package's path in its
            // own letter case, although the name was matched without regard to case.
            EXPECT_EQ(dialog->mOKAction->dowork(nullptr), EVENT_QUIT_MAINUI);
            EXPECT_EQ(devsim::readFile("/tmp/.try_upgrade_file"), "/mnt/SDCARD/Zorvik_x.nes");
        } else {
            auto* notice = dynamic_cast<NotifyWindow*>(stack[0]);
            ASSERT_NE(notice, nullptr);
            EXPECT_EQ(notice->mText, c.notice);
            EXPECT_EQ(notice->mBtnText, "OK");
        }
        // The next round expects exactly one window, so this one's must be gone by then.
        freeWindows(stack);
        ASSERT_EQ(umount("/mnt/SDCARD"), 0);
    }
    EXPECT_EQ(devsim::readFile(kLaunchHandOff), "previous");
}

TEST_F(FileActions, ARomStartsWithItsSystem) {
    launchtest::recordFrontEnd("/tmp/started");
    // Nothing but the path is given: the system and its core follow from the ROM lying in Roms/FC.
    // The hand-off is then run with a recorder in place of the front end, which shows the
    // arguments it would get.
    EXPECT_EQ(choose("/mnt/SDCARD/Roms/FC/Hero.nes", FILE_ROW_FILE, stack), EVENT_QUIT_MAINUI);
    EXPECT_EQ(launchtest::runHandOff("/tmp/started").args,
              (std::vector<std::string>{"-L", "/usr/zorvik/bin/fceumm_libretro.so", "/mnt/SDCARD/Roms/FC/Hero.nes"}));
    EXPECT_EQ(choose("/mnt/SDCARD/Roms/GBA/Hero.gba", FILE_ROW_FILE, stack), -1);  // no core, no emulator
    devsim::clearCanned("retroarch");
}

}  // namespace
