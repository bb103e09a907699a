// Dialogs, pop-up menus, notices and the countdown on a theme of
// one-colour pictures: their keys and codes, where each picture stands,
// and the timers on short test intervals.
#include "langutil.h"
#include "list_rows.h"
#include "notify_window.h"
#include "popup_window.h"
#include "skin.h"
#include "text_draw.h"
#include "text_menu.h"
#include "theme_fixture.h"
#include "theme_path.h"
#include "ui_test_support.h"
#include "zorvik_action.h"
#include "zorvik_dialog.h"
#include "zorvik_event.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

// Each colour is different, so a single pixel read from the screen tells which picture stands
// there. kPage is what the tests paint as the page under the window.
constexpr uint32_t kPage = 0xFF2060A0;
constexpr uint32_t kPanel = 0xFF303840;
constexpr uint32_t kFocusBtn = 0xFF30C080;
constexpr uint32_t kOtherBtn = 0xFF505050;
constexpr uint32_t kFrame = 0xFF604020;

// The layouts checked below follow from these sizes: the 800 x 420 panel centred on 1280 x 720
// starts at (240, 150). The mask is black at alpha 0x80, so it takes about half the light from
// what lies behind it.
const std::vector<uitest::SolidPicture> kPictures = {
    {"skin/bg.png", 1280, 720, 0xFF000000},        {"skin/float-win-mask.png", 1280, 720, 0x80000000},
    {"skin/pop-bg.png", 800, 420, kPanel},         {"skin/btn-bg-f.png", 240, 64, kFocusBtn},
    {"skin/btn-bg-n.png", 240, 64, kOtherBtn},     {"skin/bg-menu-04.png", 604, 256, kFrame},
    {"skin/bg-menu-item.png", 604, 60, kFocusBtn},
};

// Both helpers drop the alpha byte, so a pixel read back can be compared with the opaque colour
// constants whatever alpha the screen holds.
uint32_t rgbAt(int x, int y) { return uitest::pixelAt(x, y) & 0xFFFFFF; }
uint32_t rgb(uint32_t argb) { return argb & 0xFFFFFF; }

// Atomic because the timeout callback runs on SDL's timer thread while the test thread reads the
// count.
std::atomic<int> sCancels{0};
std::atomic<int> sTimeouts{0};
void countCancel() { ++sCancels; }
void countTimeout() { ++sTimeouts; }

// Counts its runs in itself but its deletions through a pointer to the test's own int, which can
// still be read once the action is gone.
class CountingAction : public Action {
public:
    explicit CountingAction(int result, int* deleted = nullptr) : Action(-1), mResult(result), mDeleted(deleted) {}
    ~CountingAction() override {
        if (mDeleted) ++*mDeleted;
    }
    int dowork(void*) override {
        ++mRuns;
        return mResult;
    }
    int mResult;
    int* mDeleted;
    int mRuns = 0;
};

// The next code a window answers to code.
int answer(ZorvisWindow& window, int code) {
    // Codes left by an earlier step or a timer would be answered in place of the pushed one, so
    // the queue is emptied first.
    uitest::drainEvents();
    uitest::pushCode(code);
    return window.eventHandling();
}

class FloatWindows : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(uitest::startSolidTheme("/tmp/floats", kPictures));
        initLang();
    }
    // The screen, the text cache and the counters are shared by the whole suite; without this
    // reset a test could pass on what an earlier one drew or counted.
    void SetUp() override {
        uitest::clearScreen(kPage);
        clearTextCache();
        sCancels = 0;
        sTimeouts = 0;
    }
    // Handles events until one gives a code other than -1; that code.
    int waitForCode(ZorvisWindow& window, int timeoutMs = 5000) {
        // Only the 5 ms pauses are counted, so the default of 5000 allows 1000 passes and the real
        // wait can be somewhat longer.
        for (int waited = 0; waited < timeoutMs; waited += 5) {
            int code = window.eventHandling();
            if (code != -1) return code;
            SDL_Delay(5);
        }
        // Same value as an ignored event: to the caller, -1 means that no code came in time.
        return -1;
    }
};

TEST_F(FloatWindows, DialogKeys) {
    struct Step {
        int code;
        int result;
        int select;  // focused button afterwards
    };
    // One dialog lives through all the rows, so the focus carries over from row to row. The second
    // KEY_LEFT stays on button 0: the focus stops at the ends and does not wrap round.
    const std::vector<Step> steps = {
        {KEY_NONE, -1, 1},
        {KEY_RIGHT, -1, 1},  // OK is focused from the start
        {KEY_LEFT, -1, 0},
        {KEY_LEFT, -1, 0},
        {KEY_RIGHT, -1, 1},
        {EVENT_REFRESH, EVENT_REFRESH, 1},
        {EVENT_SDCARD_MOUNTED, EVENT_SDCARD_MOUNTED, 1},
        {EVENT_SDCARD_UMOUNTED, EVENT_SDCARD_UMOUNTED, 1},
        {EVENT_EXTUDISK_MOUNTED, EVENT_EXTUDISK_MOUNTED, 1},
        {EVENT_EXTUDISK_UMOUNTED, EVENT_EXTUDISK_UMOUNTED, 1},
        {EVENT_NOTIFY, -1, 1},
        {KEY_UP, -1, 1},
        {KEY_START, -1, 1},
    };
    int deleted = 0;
    // The action's result differs from the EVENT_CLOSE_WINDOW of the cancel path, so the returned
    // code shows which of the two ran.
    auto* ok = new CountingAction(EVENT_POP_WINDOW, &deleted);
    {
        DialogWindow dialog(STRING_POWER_OFF, STRING_POWER_OFF, false, ok, countCancel);
        for (const Step& s : steps) {
            EXPECT_EQ(answer(dialog, s.code), s.result) << s.code;
            EXPECT_EQ(dialog.mSelect, s.select) << s.code;
        }
        EXPECT_EQ(ok->mRuns, 0);
        EXPECT_EQ(sCancels, 0);
        EXPECT_EQ(answer(dialog, KEY_A), EVENT_POP_WINDOW);  // the action's own code
        EXPECT_EQ(answer(dialog, KEY_Y), EVENT_POP_WINDOW);
        EXPECT_EQ(ok->mRuns, 2);
        EXPECT_EQ(sCancels, 0);
        // OK has the focus here, yet both keys must take the cancel path.
        for (int cancelKey : {KEY_B, KEY_X}) {
            EXPECT_EQ(answer(dialog, cancelKey), EVENT_CLOSE_WINDOW);  // whatever is focused
        }
        answer(dialog, KEY_LEFT);
        EXPECT_EQ(answer(dialog, KEY_A), EVENT_CLOSE_WINDOW);
        EXPECT_EQ(answer(dialog, KEY_B), EVENT_CLOSE_WINDOW);
        // Four cancels: B, X, A with Cancel focused, and B again. The two earlier runs of the OK
        // action stay at two.
        EXPECT_EQ(sCancels, 4);
        EXPECT_EQ(ok->mRuns, 2);
    }
    EXPECT_EQ(deleted, 1);  // the dialog owns its OK action

    // With neither an action nor a cancel callback, both buttons must still close the dialog.
    DialogWindow bare(STRING_OK, STRING_OK, false, nullptr, nullptr);
    EXPECT_EQ(answer(bare, KEY_A), EVENT_CLOSE_WINDOW);
    answer(bare, KEY_LEFT);
    EXPECT_EQ(answer(bare, KEY_Y), EVENT_CLOSE_WINDOW);
}

// The order matters: init pictures the page, and the screen is then blacked out, so any page
// colour seen after draw can only come from that picture and not from what was left on the screen.
TEST_F(FloatWindows, DialogOverTheFrozenScreen) {
    DialogWindow dialog(STRING_REMOVE_ROM, STRING_REMOVE_FAVORITE_PROMPT, true, nullptr, nullptr);
    dialog.init();  // the picture of the page
    uitest::clearScreen(0xFF000000);
    dialog.draw();
    // The page behind, dimmed by the mask.
    const uint32_t dimmed = rgbAt(5, 5);
    EXPECT_NE(dimmed, rgb(kPage));
    // The page's blue is 0xA0, or 160; half of it is 80, and a difference of 3 is allowed for
    // rounding in the blend.
    EXPECT_NEAR(static_cast<int>(dimmed & 0xFF), 0xA0 / 2, 3);
    // Panel centred: (240, 150); Cancel at +100/+390, OK 100 further right.
    EXPECT_EQ(rgbAt(240, 150), rgb(kPanel));
    // The panel's last pixel: 240 + 800 - 1 = 1039 and 150 + 420 - 1 = 569. The next check, at x
    // 239, lies just outside its left edge.
    EXPECT_EQ(rgbAt(1039, 569), rgb(kPanel));
    EXPECT_EQ(rgbAt(239, 150), dimmed);
    // Cancel starts at (340, 540) and is sampled two pixels in. It is 240 wide, so OK starts at
    // 340 + 240 + 100 = 680 and covers x 680 to 919, which puts 918 inside it and 921 back on the
    // panel.
    EXPECT_EQ(rgbAt(342, 542), rgb(kOtherBtn));
    EXPECT_EQ(rgbAt(682, 542), rgb(kFocusBtn));
    EXPECT_EQ(rgbAt(918, 602), rgb(kFocusBtn));
    EXPECT_EQ(rgbAt(921, 542), rgb(kPanel));
    EXPECT_TRUE(uitest::drewText(gPopupFontTitle, "Remove ROM", gPopupColorTitle));
    // A question over three lines, each of its own.
    for (const char* line : {"Remove game from this", "list, TF card content will", "not be deleted"}) {
        EXPECT_TRUE(uitest::drewText(gPopupFontTxt, line, gPopupColorTxt)) << line;
    }
    EXPECT_TRUE(uitest::drewText(gPopupFontBtn, "Cancel", gPopupColorBtn));
    EXPECT_TRUE(uitest::drewText(gPopupFontBtn, "OK", gPopupColorBtn));
    // Moving the focus swaps the two button pictures on the next draw, with no new init.
    answer(dialog, KEY_LEFT);
    dialog.draw();
    EXPECT_EQ(rgbAt(342, 542), rgb(kFocusBtn));
    EXPECT_EQ(rgbAt(682, 542), rgb(kOtherBtn));
}

TEST_F(FloatWindows, DialogWithoutItsPanel) {
    // The picture is missing only while the dialog is constructed. It is written back at once
    // because the theme is set up once for the suite and later tests need the panel; the layout
    // below shows that the dialog does not look for it again in init or draw.
    unlink("../res/skin/pop-bg.png");
    DialogWindow dialog(STRING_POWER_OFF, STRING_OK, false, nullptr, nullptr);
    uitest::writePng("../res/skin/pop-bg.png", 800, 420, 4, kPanel);
    dialog.init();
    dialog.draw();
    // Cancel at 338 + (604 - 12 - 240 - 240) / 2 = 394, y 428 - 2; OK 340 further.
    EXPECT_EQ(rgbAt(394, 426), rgb(kOtherBtn));
    // One pixel further left must not be button, which fixes the edge at exactly 394.
    EXPECT_NE(rgbAt(393, 426), rgb(kOtherBtn));
    EXPECT_EQ(rgbAt(734, 426), rgb(kFocusBtn));
    // The corner pixel gives the plain backdrop colour to tell the text from. With no panel, the
    // question must be centred on the screen, at 1280 / 2 = 640.
    SDL_Rect question = uitest::inkBox(SDL_Rect{0, 328, 1280, 96}, rgbAt(5, 5));
    EXPECT_GT(question.w, 0);
    EXPECT_NEAR(question.x + question.w / 2, 640, 3);
}

TEST_F(FloatWindows, PopUpMenu) {
    auto* menu = new TextMenu("skin/bg-menu-item.png", nullptr, 4, 0);
    // Four rows share 240 pixels, 60 each, which is the height of the row picture. The rectangle
    // starts 6 pixels below the top of the frame, so the frame can be seen above the first row.
    SDL_Rect rect = {338, 238, 604, 240};
    menu->updateRectAndNum(rect, 4);
    menu->mXOffset = 0;
    menu->setDrawNum(false);
    menu->setDrawStatNum(false);
    for (const char* label : {"Refresh", "Search", "Add Favourite"}) {
        menu->mItemList.push_back(new TextMenuItem(label, nullptr, false));
    }
    // The pop-up now owns the menu and deletes it; the menu pointer used below is good only as
    // long as popup lives.
    PopUpWindow popup(STRING_REFRESH, menu, "skin/bg-menu-04.png");
    EXPECT_EQ(popup.mTitleStrIdx, STRING_REFRESH);
    EXPECT_EQ(popup.mType, -1);
    popup.init();
    popup.draw();
    EXPECT_EQ(rgbAt(338, 232), rgb(kFrame));  // 604 x 256 centred: (338, 232)
    EXPECT_EQ(rgbAt(941, 487), rgb(kFrame));
    EXPECT_EQ(rgbAt(338, 238), rgb(kFocusBtn));  // the first row, focused
    EXPECT_TRUE(uitest::drewText(gListFontTxt, "Search", gMenuColorTxt));
    EXPECT_EQ(answer(popup, KEY_DOWN), -1);
    EXPECT_EQ(menu->mCurrentPos, 1);
    // The pop-up adds no handling of its own, so the codes checked here are the menu's answers
    // passed on unchanged.
    EXPECT_EQ(answer(popup, EVENT_EXTUDISK_MOUNTED), EVENT_EXTUDISK_MOUNTED);
    EXPECT_EQ(answer(popup, KEY_B), EVENT_CLOSE_WINDOW);

    // A frame picture is given on purpose: without a menu, draw must stop before it reaches the
    // frame.
    PopUpWindow empty(STRING_REFRESH, nullptr, "skin/bg-menu-04.png");
    empty.init();
    uitest::clearScreen(kPage);
    empty.draw();
    EXPECT_NE(rgbAt(640, 360), rgb(kFrame));  // picture and mask only
    // Called with no code pushed, since a pop-up without a menu closes without waiting for an
    // event.
    EXPECT_EQ(empty.eventHandling(), EVENT_CLOSE_WINDOW);
}

TEST_F(FloatWindows, NoticeLayoutAndKeys) {
    // init is not called, so no timeout runs and the only EVENT_NOTIFY the notice sees is the one
    // pushed below.
    NotifyWindow notice("Saved\nto the card", getLangStr(STRING_OK), nullptr);
    notice.draw();
    // The button is centred at (1280 - 240) / 2 = 520. The panel ends at 150 + 420 = 570 and the
    // button at 480, so its 64 rows start at 416.
    EXPECT_EQ(rgbAt(520, 416), rgb(kFocusBtn));  // 90 above the panel's lower edge
    EXPECT_EQ(rgbAt(759, 479), rgb(kFocusBtn));
    EXPECT_EQ(rgbAt(520, 415), rgb(kPanel));
    EXPECT_TRUE(uitest::drewText(gPopupFontTxt, "to the card", gPopupColorTxt));
    EXPECT_TRUE(uitest::drewText(gPopupFontBtn, "OK", gPopupColorBtn));
    // The notice reports a close only through its code, so one window can answer the whole list.
    const std::vector<std::pair<int, int>> answers = {
        {KEY_A, EVENT_CLOSE_WINDOW},
        {KEY_B, EVENT_CLOSE_WINDOW},
        {EVENT_NOTIFY, EVENT_CLOSE_WINDOW},
        {KEY_X, -1},
        {KEY_DOWN, -1},
        {EVENT_BATTERY, -1},
        {EVENT_REFRESH, EVENT_REFRESH},
        {EVENT_SDCARD_MOUNTED, EVENT_SDCARD_MOUNTED},
        {EVENT_SDCARD_UMOUNTED, EVENT_SDCARD_UMOUNTED},
        {EVENT_EXTUDISK_MOUNTED, EVENT_EXTUDISK_MOUNTED},
        {EVENT_EXTUDISK_UMOUNTED, EVENT_EXTUDISK_UMOUNTED},
    };
    for (const auto& a : answers) EXPECT_EQ(answer(notice, a.first), a.second) << a.first;
}

TEST_F(FloatWindows, NoticeTimesOutOnceAndRunsItsCallbackOnce) {
    // Must be set before init, which starts the timeout. It is a global, so the end of the test
    // puts the usual 5000 back for the tests that follow.
    gNotifyTimeoutMs = 40;
    uitest::drainEvents();
    {
        NotifyWindow notice("Saved", "OK", countTimeout);
        notice.init();
        EXPECT_EQ(waitForCode(notice), EVENT_CLOSE_WINDOW);
        // Were the timer to repeat, these 200 ms would let it fire again at every 40 and raise the
        // count. The pause also gives the timer thread time to finish its callback.
        SDL_Delay(200);  // five more intervals
        EXPECT_EQ(waitForCode(notice, 100), -1);
    }
    EXPECT_EQ(sTimeouts, 1);
    gNotifyTimeoutMs = 5000;
}

TEST_F(FloatWindows, CountdownKeys) {
    struct Step {
        int code;
        int result;
        int seconds;
        int cancels;
    };
    // All rows act on one window, so the seconds and cancels are running totals: two ticks take 10
    // to 8, and each of the two keys at the end calls the cancel callback once more.
    const std::vector<Step> steps = {
        {KEY_NONE, -1, 10, 0},
        {EVENT_BATTERY, -1, 10, 0},
        {EVENT_HOTPLUG, -1, 10, 0},
        {EVENT_COUNTDOWN, -1, 9, 0},
        {EVENT_COUNTDOWN, -1, 8, 0},
        {EVENT_REFRESH, EVENT_REFRESH, 8, 0},
        {EVENT_SDCARD_MOUNTED, EVENT_SDCARD_MOUNTED, 8, 0},
        {EVENT_EXTUDISK_UMOUNTED, EVENT_EXTUDISK_UMOUNTED, 8, 0},
        {KEY_DOWN, EVENT_CLOSE_WINDOW, 8, 1},
        {KEY_A, EVENT_CLOSE_WINDOW, 8, 2},
    };
    CountDownWindow countdown("", getLangStr(STRING_CANCEL), nullptr, STRING_POWER_OFF_COUNTDOWN_FMT, 10, countCancel);
    countdown.init();
    // The empty message passed to the constructor is not what is shown; by the end of init the
    // text has been formatted from textId and the seconds.
    EXPECT_STREQ(countdown.mTextBuf, "Power off in 10 seconds");
    for (const Step& s : steps) {
        EXPECT_EQ(answer(countdown, s.code), s.result) << s.code;
        EXPECT_EQ(countdown.mSeconds, s.seconds) << s.code;
        EXPECT_EQ(sCancels, s.cancels) << s.code;
    }
    // The shown text has followed the ticks, and the refresh, mount and key codes after them left
    // it alone.
    EXPECT_EQ(countdown.mText, "Power off in 8 seconds");
    countdown.draw();
    EXPECT_TRUE(uitest::drewText(gPopupFontTxt, "Power off in 8 seconds", gPopupColorTxt));
    EXPECT_TRUE(uitest::drewText(gPopupFontBtn, "Cancel", gPopupColorBtn));
}

TEST_F(FloatWindows, CountdownRunsOutOnItsTimers) {
    gCountdownSecondMs = 30;
    uitest::drainEvents();
    {
        CountDownWindow countdown("", "Cancel", countTimeout, STRING_POWER_OFF_COUNTDOWN_FMT, 4, countCancel);
        countdown.init();
        EXPECT_EQ(waitForCode(countdown), EVENT_CLOSE_WINDOW);  // on the timeout's EVENT_NOTIFY
        // Ticks and timeout come from separate timers, so the exact number left may vary; the test
        // asks for at least two of the four ticks and never a negative count.
        EXPECT_LE(countdown.mSeconds, 2);
        EXPECT_GE(countdown.mSeconds, 0);
        // Five more tick intervals with the window still alive, so a timeout that repeated would
        // show in sTimeouts.
        SDL_Delay(150);
    }
    EXPECT_EQ(sTimeouts, 1);
    gCountdownSecondMs = 1000;
    // Ticks may still be queued after the window is gone; they are removed so that no later test
    // receives them.
    uitest::drainEvents();
}

}  // namespace
