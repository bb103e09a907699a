// The progress dialog's thread and the busy flag: raised before the work
// starts, the animation held until the dialog's own work is done, quit
// joining the thread, and who deletes the action.
#include "progress_dialog.h"
#include "cache.h"
#include "langutil.h"
#include "scan_state.h"
#include "skin.h"
#include "text_draw.h"
#include "theme_fixture.h"
#include "ui_test_support.h"
#include "zorvik_action.h"
#include "zorvik_event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr uint32_t kPage = 0xFF2060A0;
constexpr uint32_t kPanel = 0xFF303840;

// The half-transparent black mask is what lets the first test expect every channel of the page at
// half its value.
const std::vector<uitest::SolidPicture> kPictures = {
    {"skin/bg.png", 1280, 720, 0xFF000000},          {"skin/float-win-mask.png", 1280, 720, 0x80000000},
    {"skin/pop-bg.png", 800, 420, kPanel},           {"skin/progress-dot1.png", 120, 20, 0xFFFFFF01},
    {"skin/progress-dot2.png", 120, 20, 0xFFFFFF02}, {"skin/progress-dot3.png", 120, 20, 0xFFFFFF03},
    {"skin/progress-dot4.png", 120, 20, 0xFFFFFF04},
};

// Work that runs until the test opens its gate.
class GatedAction : public Action {
public:
    // The counter belongs to the test, so it can still be read after the action has been deleted.
    explicit GatedAction(std::atomic<int>* deleted = nullptr) : Action(-1), mDeleted(deleted) {}
    ~GatedAction() override {
        if (mDeleted) ++*mDeleted;
    }
    int dowork(void*) override {
        // Raised before the wait, so helper threads can time themselves from the real start of the
        // work. mRuns goes up only after the gate, so a count of 1 means that the work has
        // finished.
        mStarted = true;
        while (!mGate) SDL_Delay(2);
        ++mRuns;
        return 0;
    }
    std::atomic<bool> mStarted{false};
    std::atomic<bool> mGate{false};
    std::atomic<int> mRuns{0};
    std::atomic<int>* mDeleted;
};

long msSince(std::chrono::steady_clock::time_point start) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

class Progress : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(uitest::startSolidTheme("/tmp/progress", kPictures));
        initLang();
    }
    void SetUp() override {
        uitest::clearScreen(kPage);
        clearTextCache();
        // The flag is global and the dialogs wait on it, so a value left raised by an earlier test
        // would hold draw for ever.
        sScanning = false;
    }
};

TEST_F(Progress, AnimatesUntilTheWorkIsDoneThenCloses) {
    // Declared before the dialog and therefore destroyed after it: the dialog's destructor joins
    // the thread while the action still exists. The other tests here keep the same order.
    GatedAction work;
    ProgressDialog dialog(STRING_REFRESH, &work, false);
    EXPECT_TRUE(sScanning.load());  // before the thread has had a chance to run
    dialog.init();
    // draw blocks the test's thread until the work is done, so the gate has to be opened from
    // another one.
    std::thread opener([&] {
        while (!work.mStarted) SDL_Delay(2);
        SDL_Delay(350);
        work.mGate = true;
    });
    const auto start = std::chrono::steady_clock::now();
    dialog.draw();
    // The gate opens 350 ms after the work starts, but the clock may start a little later than the
    // work, so 50 ms of slack is left.
    EXPECT_GE(msSince(start), 300);
    opener.join();
    EXPECT_FALSE(sScanning.load());
    EXPECT_EQ(work.mRuns, 1);
    // The last frame: panel and text over the page, which the half-black
    // mask dims to half its light.
    const uint32_t page = uitest::pixelAt(5, 5);
    // The shifts pick blue, green and red in turn: 0xA0, 0x60 and 0x20 must come out near 0x50,
    // 0x30 and 0x10.
    for (int shift : {0, 8, 16}) EXPECT_NEAR((page >> shift) & 0xFF, ((kPage >> shift) & 0xFF) / 2, 2) << shift;
    EXPECT_EQ(uitest::pixelAt(240, 150) & 0xFFFFFF, kPanel & 0xFFFFFF);
    EXPECT_TRUE(uitest::drewText(gPopupFontTxt, "Refresh", gPopupColorTxt));
    uitest::drainEvents();
    // A key is waiting, but the dialog must close without looking at it.
    uitest::pushCode(KEY_A);
    EXPECT_EQ(dialog.eventHandling(), EVENT_CLOSE_WINDOW);
    dialog.quit();
}

TEST_F(Progress, WorkDoneBeforeTheFirstDrawDrawsNothing) {
    GatedAction work;
    // The gate is open before the thread exists. The constructor raises sScanning itself, so the
    // loop below cannot slip through before the work has run; mWorkDone is set before the flag
    // falls, so busy() is false once the loop ends.
    work.mGate = true;
    ProgressDialog dialog(STRING_REFRESH, &work, false);
    while (sScanning.load()) SDL_Delay(2);
    dialog.init();
    uitest::clearScreen(0xFF000000);
    const auto start = std::chrono::steady_clock::now();
    dialog.draw();
    // Shorter than one 100 ms frame, and the black pixel below shows that nothing was painted.
    EXPECT_LT(msSince(start), 100);
    EXPECT_EQ(uitest::pixelAt(640, 360) & 0xFFFFFF, 0u);
    EXPECT_EQ(dialog.eventHandling(), EVENT_CLOSE_WINDOW);
    dialog.quit();
    EXPECT_EQ(work.mRuns, 1);
}

TEST_F(Progress, AnotherJobClearingTheFlagDoesNotEndTheAnimation) {
    GatedAction work;
    ProgressDialog dialog(STRING_REFRESH, &work, false);
    dialog.init();
    // Lowers the shared flag after 50 ms but keeps the gate shut for 300 more. If busy() looked at
    // the flag alone, draw would return at about 50 ms and fail the time check below.
    std::thread other([&] {
        while (!work.mStarted) SDL_Delay(2);
        SDL_Delay(50);
        sScanning = false;  // a scan that finished meanwhile
        SDL_Delay(300);
        work.mGate = true;
    });
    const auto start = std::chrono::steady_clock::now();
    dialog.draw();
    EXPECT_GE(msSince(start), 300);
    EXPECT_EQ(work.mRuns, 1);
    other.join();
    dialog.quit();
}

TEST_F(Progress, TextIdsOutOfRange) {
    struct Case {
        int id;
        const char* text;
    };
    // An id of -1 gives an empty text, and one past the table gives the fixed word.
    for (const Case& c : {Case{-1, ""}, Case{500, "wrongbeef"}}) {
        clearTextCache();
        GatedAction work;
        ProgressDialog dialog(c.id, &work, false);
        dialog.init();
        std::thread opener([&] {
            // Keeps the work going long enough for draw to find the dialog busy and paint at least
            // one frame; with the work already done there would be no text to check.
            SDL_Delay(150);
            work.mGate = true;
        });
        dialog.draw();
        opener.join();
        dialog.quit();
        if (*c.text) {
            EXPECT_TRUE(uitest::drewText(gPopupFontTxt, c.text, gPopupColorTxt)) << c.id;
        } else {
            // The cache was emptied at the start of this round, so a size of 0 shows that the
            // empty title left no text behind.
            EXPECT_EQ(gTextSurfaceCache.size(), 0) << c.id;
        }
    }
}

TEST_F(Progress, DeletesTheActionOnlyWhenToldTo) {
    std::atomic<int> deleted{0};
    auto* owned = new GatedAction(&deleted);
    owned->mGate = true;
    delete new ProgressDialog(STRING_REFRESH, owned, true);  // deleted unclosed: still joins first
    // The destructor joins the thread before it deletes the action, which the worker would
    // otherwise still be using.
    EXPECT_EQ(deleted, 1);
    GatedAction kept(&deleted);
    kept.mGate = true;
    {
        ProgressDialog dialog(STRING_REFRESH, &kept, false);
        dialog.quit();
        // The first quit clears mThread, so this one, and the third from the destructor, return at
        // once.
        dialog.quit();  // a second quit has nothing to wait for
    }
    // Still 1 after the dialog has gone: an action that was not handed over is left to its owner.
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(kept.mRuns, 1);
}

}  // namespace
