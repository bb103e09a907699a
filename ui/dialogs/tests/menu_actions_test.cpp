// The small menu actions and the pending pop-up: what each action posts,
// who deletes what, and a pop-up menu, its confirmation and its progress
// dialog run through the main loop as a player drives them.
#include "menu_actions.h"
#include "langutil.h"
#include "list_rows.h"
#include "popup_window.h"
#include "progress_dialog.h"
#include "scan_state.h"
#include "text_menu.h"
#include "theme_fixture.h"
#include "ui_test_support.h"
#include "zorvik_dialog.h"
#include "zorvik_event.h"
#include "zorvik_window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

// Has no lock, so only the test's own thread may write to it. Work that runs on the progress
// dialog's thread is counted in the atomic sCalls instead.
std::vector<std::string> gJournal;

const std::vector<uitest::SolidPicture> kPictures = {
    {"skin/bg.png", 1280, 720, 0xFF000000},
    {"skin/pop-bg.png", 800, 420, 0xFF303840},
    {"skin/bg-menu-02.png", 604, 136, 0xFF604020},
};

// Writes its name on each run and on deletion, so the journal shows both the order of events and
// who let go of an action last.
class Journaled : public Action {
public:
    Journaled(std::string name, int result) : Action(-1), mName(std::move(name)), mResult(result) {}
    ~Journaled() override { gJournal.push_back("delete " + mName); }
    int dowork(void*) override {
        gJournal.push_back("run " + mName);
        return mResult;
    }
    std::string mName;
    int mResult;
};

// Does nothing but record init, quit and deletion, which lets a test check that a dropped window
// is quit before it is deleted.
class Window : public ZorvisWindow {
public:
    explicit Window(std::string name) : ZorvisWindow(-1, -1), mName(std::move(name)) {}
    ~Window() override { gJournal.push_back("delete " + mName); }
    int eventHandling() override { return -1; }
    void draw() override {}
    void quit() override { gJournal.push_back("quit " + mName); }
    void init() override { gJournal.push_back("init " + mName); }
    void saveState(cJSON*) override {}
    int restoreState(cJSON*) override { return 0; }
    void refresh() override {}
    std::string mName;
};

std::atomic<int> sCalls{0};
// Returns the int that arg points to. When this runs behind a progress dialog, that int must live
// until the dialog's thread has been joined.
int countCall(void* arg) {
    ++sCalls;
    return *static_cast<int*>(arg);
}

class MenuActions : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(uitest::startSolidTheme("/tmp/menuactions", kPictures));
        initLang();
    }
    void SetUp() override {
        gJournal.clear();
        sCalls = 0;
        uitest::drainEvents();
    }
    // Posting null drops whatever still waits, so no dialog, nor a thread behind it, is carried
    // into the next test.
    void TearDown() override { add2PopupList(nullptr); }
};

TEST_F(MenuActions, GeneralActionCallsItsFunction) {
    int result = 54;
    GeneralAction action(-1, countCall, &result, false);
    EXPECT_EQ(action.dowork(nullptr), 54);
    EXPECT_EQ(sCalls, 1);
    uitest::LogCapture log;
    // With no function to call the result is -1, and with the last argument false nothing is
    // logged either.
    EXPECT_EQ(GeneralAction(-1, nullptr, nullptr, false).dowork(nullptr), -1);
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(GeneralAction(-1, nullptr, nullptr, true).dowork(nullptr), -1);
    EXPECT_NE(log.text().find("GeneralAction dowork dosth"), std::string::npos);
    GeneralAction(-1, countCall, &result, true).dowork(nullptr);
    // The newline in the searched text matters: the message for a missing function, already in the
    // log, begins with the same words.
    EXPECT_NE(log.text().find("GeneralAction dowork\n"), std::string::npos);
}

TEST_F(MenuActions, PostingAPopupDropsTheOneWaiting) {
    add2PopupList(new Window("first"));
    add2PopupList(new Window("second"));
    // The first window goes when the second arrives, so at most one waits. No "init first"
    // appears: posting a window does not open it.
    EXPECT_EQ(gJournal, (std::vector<std::string>{"quit first", "delete first"}));
    ASSERT_EQ(gPopupList.size(), 1u);
    EXPECT_EQ(static_cast<Window*>(gPopupList[0])->mName, "second");
}

TEST_F(MenuActions, DialogActionHandsItsOkActionToTheDialog) {
    {
        // The inner block destroys the menu action while its dialog still waits, as happens when a
        // menu closes before the dialog opens. The OK action must outlive that.
        PopupDialogAction ask(-1, STRING_REMOVE_ROM, STRING_REMOVE_ROM_PROMPT, true, new Journaled("remove", 54));
        EXPECT_EQ(ask.dowork(nullptr), EVENT_POP_WINDOW);
        ASSERT_EQ(gPopupList.size(), 1u);
        auto* dialog = dynamic_cast<DialogWindow*>(gPopupList[0]);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->mDialogTitleStrIdx, STRING_REMOVE_ROM);
        EXPECT_EQ(dialog->mTextStrIdx, STRING_REMOVE_ROM_PROMPT);
        EXPECT_TRUE(dialog->mMultiline);
        // OK has the focus from the start, so a single A confirms.
        EXPECT_EQ(dialog->mSelect, 1);
        EXPECT_EQ(dialog->mCancel, nullptr);
        EXPECT_EQ(dialog->mType, -1);
        EXPECT_EQ(dialog->mTitleStrIdx, -1);
    }
    EXPECT_TRUE(gJournal.empty());  // the dialog has it
    add2PopupList(nullptr);
    EXPECT_EQ(gJournal, (std::vector<std::string>{"delete remove"}));

    gJournal.clear();
    // Never run, so nothing was handed over and the menu action must delete the OK action itself.
    delete new PopupDialogAction(-1, STRING_REMOVE_ROM, STRING_REMOVE_ROM_PROMPT, true, new Journaled("unused", 54));
    EXPECT_EQ(gJournal, (std::vector<std::string>{"delete unused"}));  // a menu closed without choosing
}

TEST_F(MenuActions, ProgressActionStartsTheWorkAndHandsItOver) {
    // Declared outside the block because the worker thread reads it through a pointer, possibly
    // after the progress action is gone.
    int result = 0;
    {
        PopupProgressAction refresh(-1, STRING_REFRESH, new GeneralAction(-1, countCall, &result, false), true);
        EXPECT_EQ(refresh.dowork(nullptr), EVENT_POP_WINDOW);
        ASSERT_EQ(gPopupList.size(), 1u);
        auto* dialog = dynamic_cast<ProgressDialog*>(gPopupList[0]);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->mDialogTitleStrIdx, STRING_REFRESH);
        EXPECT_TRUE(dialog->mFreeAction);
        // A second run has no work left to hand over, so it answers -1 and not EVENT_POP_WINDOW.
        EXPECT_EQ(refresh.dowork(nullptr), -1);  // its work went with the first dialog
    }
    add2PopupList(nullptr);  // joins the thread, deletes the work
    EXPECT_EQ(sCalls, 1);
    // The flag is already down because the worker ends its scan before it returns, and dropping
    // the dialog waited for that return.
    EXPECT_FALSE(sScanning.load());

    // Not handed over: the same work behind each dialog (the two may run at once).
    GeneralAction kept(-1, countCall, &result, false);
    {
        PopupProgressAction twice(-1, STRING_REFRESH, &kept, false);
        EXPECT_EQ(twice.dowork(nullptr), EVENT_POP_WINDOW);
        EXPECT_EQ(twice.dowork(nullptr), EVENT_POP_WINDOW);  // the first dialog dropped unopened
    }
    add2PopupList(nullptr);
    // One call from the first part and one for each of the two dialogs. Work starts when a dialog
    // is constructed, so even the dialog that never opened did its job.
    EXPECT_EQ(sCalls, 3);
    delete new PopupProgressAction(-1, STRING_REFRESH, new Journaled("never", 0), true);
    EXPECT_EQ(gJournal.back(), "delete never");
}

// The page under the pop-ups: MENU ends the run.
class Page : public ZorvisWindow {
public:
    Page() : ZorvisWindow(-1, 0) {}
    int eventHandling() override {
        const int code = wait_event(nullptr);
        gJournal.push_back("page got " + std::to_string(code));
        // Popping the page, the last window, leaves the list empty and so lets runWindows return;
        // any other code keeps the loop going.
        return code == KEY_MENU_KEY ? EVENT_POP_WINDOW : -1;
    }
    void draw() override { uitest::clearScreen(0xFF2060A0); }
    void quit() override {}
    void init() override {}
    void saveState(cJSON*) override {}
    int restoreState(cJSON*) override { return 0; }
    void refresh() override {}
};

// Wraps the action in a one-row menu. The pop-up owns the menu, so the caller keeps nothing to
// delete but the window.
PopUpWindow* popupWith(Action* action) {
    auto* menu = new TextMenu(nullptr, nullptr, 2, 0);
    menu->mItemList.push_back(new TextMenuItem("Refresh Roms", action, true));
    return new PopUpWindow(STRING_REFRESH_ROMS_MENU, menu, "skin/bg-menu-02.png");
}

TEST_F(MenuActions, ConfirmThenWorkThroughTheLoop) {
    int result = EVENT_CLOSE_WINDOW;
    // Refresh Roms: a confirmation whose OK runs the work behind a progress dialog.
    auto* work = new PopupProgressAction(-1, STRING_REFRESH, new GeneralAction(-1, countCall, &result, false), true);
    // The actions are nested: the row runs confirm, whose dialog takes work as its OK action, and
    // work in turn opens the progress dialog.
    auto* confirm = new PopupDialogAction(-1, STRING_REFRESH_ROMS_MENU, STRING_REFRESH, false, work);
    std::vector<ZorvisWindow*> windows = {new Page(), popupWith(confirm)};
    // The pop-up is put into the list by hand, not through add2PopupList, so the test calls its
    // init itself.
    windows.back()->init();
    // A on the row (the pop-up closes, the dialog opens), A on OK (the dialog
    // closes, the progress dialog opens, works and closes), MENU on the page.
    for (int code : {KEY_A, KEY_A, KEY_MENU_KEY}) uitest::pushCode(code);
    std::string out;
    {
        uitest::LogCapture log;
        runWindows(windows);
        // Copied before the capture goes out of scope, so the checks below can still search it.
        out = log.text();
    }
    EXPECT_EQ(sCalls, 1);
    EXPECT_TRUE(windows.empty());
    EXPECT_FALSE(sScanning.load());
    const size_t dialogShown = out.find("add popup window\n");
    const size_t threadEnd = out.find("progress dialog thread end\n");
    const size_t joined = out.find("ProgressDialog quited\n");
    ASSERT_NE(dialogShown, std::string::npos) << out;
    ASSERT_NE(threadEnd, std::string::npos) << out;
    ASSERT_NE(joined, std::string::npos) << out;
    EXPECT_LT(dialogShown, threadEnd);
    // The worker's last message must come before quit's, which shows that closing the dialog
    // waited for the thread.
    EXPECT_LT(threadEnd, joined);
    // The last code the page got is that of MENU, so both presses of A were used up by the windows
    // above it.
    EXPECT_EQ(gJournal.back(), "page got 11");
}

}  // namespace
