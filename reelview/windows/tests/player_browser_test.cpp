// The player's browser driven by keys in-process, on a clock the test
// sets: UP and DOWN held page by six rows after ten repeats, X runs the
// row's second action (the player's rows have none) and never leaves the
// folder.
#include "player_browser.h"
#include "devsim.h"
#include "ui_hooks.h"
#include "ui_test_support.h"
#include "zorvik_event.h"
#include "zorvik_listmenu.h"
#include "zorvik_logger.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kRoot = "/tmp/playerbrowser/mnt";
const std::string kVideos = kRoot + "/Videos";

unsigned long sNow = 1000000;
unsigned long fakeClock() { return sNow; }

class PlayerBrowser : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        uitest::startScreen();
        gUiHooks.makeFileAction = makePlayerFileAction;
        gUiHooks.fileFilter = file_filter;
        devsim::removePath(kRoot);
        // "..", the folder "more" and 24 videos.
        devsim::makeFolders(kVideos + "/more");
        for (int i = 10; i < 34; ++i) devsim::writeFile(kVideos + "/v" + std::to_string(i) + ".mp4", "");
    }
    static void TearDownTestSuite() {
        gUiHooks.makeFileAction = nullptr;
        gUiHooks.fileFilter = nullptr;
    }
    void SetUp() override {
        uitest::drainEvents();
        gListKeyClock = fakeClock;
        mMenu.loadStartFolder();
        ASSERT_EQ(mMenu.getListNum(), 26);
    }
    void TearDown() override { gListKeyClock = systemms; }

    int press(int code, unsigned long msApart) {
        sNow += msApart;
        uitest::drainEvents();
        uitest::pushCode(code);
        return mMenu.eventHandling();
    }

    PlayerFileBrowserMenu mMenu{kRoot.c_str(), kVideos.c_str(), nullptr};
};

TEST_F(PlayerBrowser, HeldUpAndDownPageBySixRows) {
    struct Step {
        int code;
        unsigned long msApart;
        int repeats;
        int cursor;  // after the step
    };
    const Step steps[] = {
        {KEY_DOWN, 1000, 1, 1},   // the press
        {KEY_DOWN, 150, 10, 11},  // ten repeats: a row each
        {KEY_DOWN, 150, 1, 17},   // the eleventh: a page
        {KEY_DOWN, 150, 2, 25},   // a page, then the last row (no wrap)
        {KEY_DOWN, 200, 1, 0},    // after a pause one row again: round to the first
        {KEY_UP, 300, 1, 25},     // round to the last
        {KEY_UP, 199, 11, 9},     // ten rows, then a page
    };
    for (const Step& step : steps) {
        for (int i = 0; i < step.repeats; ++i) EXPECT_EQ(press(step.code, step.msApart), -1);
        EXPECT_EQ(mMenu.mCurrentPos, step.cursor) << step.code << " " << step.msApart << " x" << step.repeats;
    }
}

TEST_F(PlayerBrowser, XStaysInTheFolderAndPlaysNothing) {
    mMenu.mCurrentPos = 1;  // the folder "more"
    EXPECT_EQ(press(KEY_X, 1000), 0);
    mMenu.mCurrentPos = 5;  // a video
    EXPECT_EQ(press(KEY_X, 1000), 0);
    EXPECT_EQ(mMenu.getCurrentDir(), kVideos);
    EXPECT_EQ(mMenu.mCurrentPos, 5);
    EXPECT_EQ(takeChosenVideo(), "");
    SDL_Event event;
    EXPECT_EQ(SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_USEREVENT, SDL_USEREVENT), 0) << "no play, no folder change";

    // B goes up; at the root X still closes nothing.
    EXPECT_EQ(press(KEY_B, 1000), -1);
    EXPECT_EQ(mMenu.getCurrentDir(), kRoot);
    EXPECT_EQ(press(KEY_X, 1000), 0);
    EXPECT_EQ(press(KEY_B, 1000), EVENT_CLOSE_WINDOW);
}

}  // namespace
