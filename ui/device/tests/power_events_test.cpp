// The power-off reactions in the device: the power key held down (key
// events with their repeat flag and time stamps), the key monitor's flag
// file, the power-off job behind both dialogs with the "poweroff"
// stand-in recording each call, and the countdown of event 22.
#include "device_events.h"
#include "devsim.h"
#include "langutil.h"
#include "menu_actions.h"
#include "notify_window.h"
#include "progress_dialog.h"
#include "theme_fixture.h"
#include "ui_hooks.h"
#include "ui_test_support.h"
#include "zorvik_dialog.h"
#include "zorvik_event.h"
#include "zorvik_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::vector<uitest::SolidPicture> kPictures = {
    {"skin/bg.png", 1280, 720, 0xFF000000},
    {"skin/pop-bg.png", 800, 420, 0xFF303840},
    {"skin/btn-bg-f.png", 200, 60, 0xFF20A040},
    {"skin/btn-bg-n.png", 200, 60, 0xFF404040},
};

const char* const kFlag = "/tmp/poweroff_flag";

// Queues a Power key-down as SDL delivers it: time stamp and repeat flag kept.
void powerKey(Uint32 timestamp, bool repeat) {
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_KEYDOWN;
    event.key.timestamp = timestamp;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = SDLK_POWER;
    SDL_PeepEvents(&event, 1, SDL_ADDEVENT, 0, 0);
}

size_t poweroffCalls() { return devsim::callsOf("poweroff").size(); }

// The page under the dialogs: records its codes, MENU ends the run.
class Page : public ZorvisWindow {
public:
    Page() : ZorvisWindow(-1, 0) {}
    int eventHandling() override {
        const int code = wait_event(nullptr);
        if (code != KEY_NONE) mCodes.push_back(code);
        return code == KEY_MENU_KEY ? EVENT_POP_WINDOW : code;
    }
    void draw() override { uitest::clearScreen(0xFF2060A0); }
    void quit() override {}
    void init() override {}
    void saveState(cJSON*) override {}
    int restoreState(cJSON*) override { return 0; }
    void refresh() override {}
    std::vector<int> mCodes;
};

class PowerEvents : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(uitest::startSolidTheme("/tmp/powerevents", kPictures));
        initLang();
        installDeviceEventHooks();
        gUiHooks.audioDeviceChanged = nullptr;  // the audio has its own test
        gPoweroffWaitMs = 150;
    }
    void SetUp() override {
        uitest::drainEvents();
        devsim::removePath(kFlag);
        devsim::clearCalls();
        sPoweroffdialogshow.store(false);
        gWinList = &mWindows;
    }
    void TearDown() override {
        freeWindows(mWindows);
        gWinList = nullptr;
        add2PopupList(nullptr);
    }
    // What wait_event made of the queued key and user events, one code
    // each; the video and audio drivers' own events are dropped.
    static std::vector<int> mapped(size_t count) {
        std::vector<int> codes;
        SDL_Event event;
        while (codes.size() < count && SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
            if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_USEREVENT) {
                // A poll of an earlier call left its end mark in front, where
                // a peek does not see it.
                SDL_FlushEvent(SDL_POLLSENTINEL);
                codes.push_back(wait_event(nullptr));
            } else {
                SDL_PollEvent(&event);
            }
        }
        return codes;
    }
    std::vector<ZorvisWindow*> mWindows;
};

TEST_F(PowerEvents, HeldPowerKeyOpensTheDialogOnceAfterOneAndAHalfSeconds) {
    struct Case {
        const char* what;
        std::vector<std::pair<Uint32, bool>> keys;  // time stamp, repeat
        std::vector<int> codes;
    };
    const Case kCases[] = {
        {"a short press", {{1000, false}, {1400, true}, {2500, true}}, {0, 0, 0}},
        {"held", {{1000, false}, {2000, true}, {2501, true}, {2600, true}, {9000, true}}, {0, 0, 25, 0, 0}},
        {"a new press starts again",
         {{1000, false}, {2400, true}, {2450, false}, {3900, true}, {3951, true}},
         {0, 0, 0, 0, 25}},
        {"across the clock's wrap", {{0xFFFFFF00u, false}, {0x5F0, true}}, {0, 25}},
    };
    for (const Case& c : kCases) {
        sPoweroffdialogshow.store(false);
        freeWindows(mWindows);
        for (const auto& key : c.keys) powerKey(key.first, key.second);
        EXPECT_EQ(mapped(c.keys.size()), c.codes) << c.what;
        const bool opened = std::find(c.codes.begin(), c.codes.end(), EVENT_REFRESH) != c.codes.end();
        ASSERT_EQ(mWindows.size(), opened ? 1u : 0u) << c.what;
        EXPECT_EQ(sPoweroffdialogshow.load(), opened) << c.what;
    }
    auto* dialog = dynamic_cast<DialogWindow*>(mWindows.back());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mDialogTitleStrIdx, STRING_POWER_OFF);
    EXPECT_EQ(dialog->mTextStrIdx, STRING_POWER_OFF);
    EXPECT_EQ(dialog->mCancel, poweroff2_cancel);
    auto* ok = dynamic_cast<PopupProgressAction*>(dialog->mOKAction);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->mTitleStrIdx, STRING_POWER_OFF);
    EXPECT_TRUE(ok->mFreeAction);

    // Cancelled, the key works again.
    uitest::drainEvents();
    uitest::pushCode(KEY_B);
    EXPECT_EQ(dialog->eventHandling(), EVENT_CLOSE_WINDOW);
    EXPECT_FALSE(sPoweroffdialogshow.load());
    powerKey(20000, false);
    powerKey(21600, true);
    EXPECT_EQ(mapped(2), (std::vector<int>{0, 25}));
    EXPECT_EQ(poweroffCalls(), 0u) << "nothing before OK";
}

TEST_F(PowerEvents, OkOnTheDialogPowersOffOnceThroughTheLoop) {
    gWinList = nullptr;
    auto* page = new Page();
    std::vector<ZorvisWindow*> windows = {page};
    powerKey(1000, false);
    powerKey(2600, true);     // the dialog opens
    uitest::pushCode(KEY_A);  // OK: the progress dialog runs the job
    uitest::pushCode(KEY_MENU_KEY);
    uitest::LogCapture log;
    runWindows(windows);
    const std::string out = log.text();
    EXPECT_EQ(poweroffCalls(), 1u) << out;
    EXPECT_FALSE(sPoweroffdialogshow.load());
    EXPECT_NE(out.find("show poweroff dialog\n"), std::string::npos);
    EXPECT_NE(out.find("progress dialog thread end\n"), std::string::npos);
    EXPECT_TRUE(windows.empty());
}

TEST_F(PowerEvents, TheJobLeavesThePoweroffToTheKeyMonitorWhenItsFlagExists) {
    for (bool flag : {false, true}) {
        devsim::clearCalls();
        if (flag) devsim::writeFile(kFlag, "");
        sPoweroffdialogshow.store(true);
        EXPECT_EQ(poweroff2(nullptr), EVENT_CLOSE_WINDOW);
        EXPECT_FALSE(sPoweroffdialogshow.load());
        EXPECT_EQ(poweroffCalls(), flag ? 0u : 1u) << (flag ? "flag" : "no flag");
    }
    devsim::clearCalls();
    poweroff();
    EXPECT_EQ(devsim::callsOf("poweroff"), (std::vector<devsim::Call>{{"poweroff"}})) << "no arguments, no shell";
}

TEST_F(PowerEvents, TheFlagOpensOneProgressDialogAtATime) {
    checkPoweroffFlag();
    EXPECT_TRUE(mWindows.empty()) << "no flag";
    devsim::writeFile(kFlag, "");
    sPoweroffdialogshow.store(true);  // the power key's dialog is open
    checkPoweroffFlag();
    EXPECT_TRUE(mWindows.empty());

    sPoweroffdialogshow.store(false);
    // The job must outlast the second check, also when the first dialog's
    // screen picture is slow (a sanitizer build under load).
    const Uint32 wait = gPoweroffWaitMs;
    gPoweroffWaitMs = 3000;
    checkPoweroffFlag();
    checkPoweroffFlag();
    ASSERT_EQ(mWindows.size(), 1u);
    auto* dialog = dynamic_cast<ProgressDialog*>(mWindows[0]);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mDialogTitleStrIdx, STRING_POWER_OFF);
    EXPECT_TRUE(dialog->mFreeAction);
    EXPECT_NE(dialog->mBackground, nullptr) << "drawn over the screen as it was";
    dialog->quit();  // the job has ended
    gPoweroffWaitMs = wait;
    EXPECT_FALSE(sPoweroffdialogshow.load());
    EXPECT_EQ(poweroffCalls(), 0u);
}

TEST_F(PowerEvents, WhileTheFlagExistsTheLoopShowsThePoweroffAndNeverRunsIt) {
    gWinList = nullptr;
    std::vector<ZorvisWindow*> windows = {new Page()};
    devsim::writeFile(kFlag, "");
    uitest::pushCode(KEY_MENU_KEY);
    // The key monitor would power off now; here its flag goes while the
    // dialog's job waits, long after the job has looked at it. (Taken away
    // at a fixed time instead, it could go between the loop's look and the
    // job's, which rightly powers off then.)
    const int wait = gPoweroffWaitMs;
    gPoweroffWaitMs = 1500;
    std::thread monitor([] {
        devsim::waitFor([] { return sPoweroffdialogshow.load(); });
        SDL_Delay(500);
        devsim::removePath(kFlag);
    });
    uitest::LogCapture log;
    runWindows(windows);
    monitor.join();
    gPoweroffWaitMs = wait;
    const std::string out = log.text();
    EXPECT_EQ(poweroffCalls(), 0u) << out;
    EXPECT_NE(out.find("progress dialog thread end\n"), std::string::npos) << out;
    EXPECT_FALSE(sPoweroffdialogshow.load());
}

TEST_F(PowerEvents, EventTwentyTwoQueuesTheCountdownInPlaceOfAnyPopup) {
    add2PopupList(new NotifyWindow("waiting", "OK", nullptr));
    uitest::pushCode(EVENT_POWEROFF);
    EXPECT_EQ(mapped(1), (std::vector<int>{EVENT_POWEROFF}));
    ASSERT_EQ(gPopupList.size(), 1u);
    auto* countdown = dynamic_cast<CountDownWindow*>(gPopupList[0]);
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->mTextStrIdx, STRING_POWER_OFF_COUNTDOWN_FMT);
    EXPECT_EQ(countdown->mSeconds, 10);
    EXPECT_EQ(countdown->mBtnText, "Cancel");
    EXPECT_EQ(countdown->mText, "");
    EXPECT_EQ(countdown->mTimeoutCb, poweroff);
    EXPECT_EQ(countdown->mCancelCb, reset_poweroff_timer);
}

}  // namespace
