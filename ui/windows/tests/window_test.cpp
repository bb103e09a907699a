/*
 * Drives the window loop with scripted windows and checks what it leaves behind: a journal of
 * window calls, frame counts by name, the log and two JSON files. Through run, a test posts its
 * codes and then enters runWindows, which is expected to come back with the stack empty, so a
 * script needs a code or a frame action that ends the loop. The loop deletes the windows it
 * closes, so the checks afterwards read the globals and not the windows.
 */
#include "ui_hooks.h"
#include "ui_test_support.h"
#include "zorvik_event.h"
#include "zorvik_window.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What happened to the windows of one test, in order, and the frames each
// drew (readable after the loop has deleted them).
std::vector<std::string> gJournal;
std::map<std::string, int> gFrames;

// A window that hands every code it reads straight back (as a window does
// with codes it does not consume), with an optional action per frame.
class ScriptedWindow : public ZorvisWindow {
public:
    ScriptedWindow(std::string name, int type, int title = 5) : ZorvisWindow(title, type), mName(std::move(name)) {}
    ~ScriptedWindow() override { gJournal.push_back("delete " + mName); }

    int eventHandling() override {
        int code = wait_event(nullptr);
        // Journaled before the hook runs, so the entry shows the code as read even when onCode
        // replaces it. The loop gets the replacement.
        gJournal.push_back(mName + " got " + std::to_string(code));
        if (onCode) {
            int replaced = onCode(code);
            if (replaced != code) return replaced;
        }
        return code;
    }
    void draw() override {
        // Counted before onDraw, so the first frame is number 1 and a hook testing for frame 2
        // acts during the second draw.
        ++frames;
        ++gFrames[mName];
        if (onDraw) onDraw(frames);
    }
    void quit() override { gJournal.push_back("quit " + mName); }
    void init() override { gJournal.push_back("init " + mName); }
    // Only the name is written here; title and type are put into the same object by the stack
    // writer before this call.
    void saveState(cJSON* json) override { cJSON_AddStringToObject(json, "name", mName.c_str()); }
    int restoreState(cJSON*) override { return 0; }
    void refresh() override {}
    void exitAnim() override { gJournal.push_back("exitAnim " + mName); }

    std::string mName;
    int frames = 0;
    std::function<void(int frame)> onDraw;
    std::function<int(int code)> onCode;
};

// A file that cannot be opened gives an empty string, the same as an empty file, so tests that
// care about existence use access instead.
std::string readWhole(const char* path) {
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

bool journalHas(const std::string& entry) {
    for (const std::string& e : gJournal) {
        if (e == entry) return true;
    }
    return false;
}

// The titles and types saved in the window stack file, bottom first.
std::vector<std::string> savedWindows() {
    std::vector<std::string> names;
    // A missing or broken file parses to null, which the cJSON calls below accept, so the result
    // is then an empty list. An entry reads like "main title 7 type 0".
    cJSON* root = cJSON_Parse(readWhole("/tmp/state.json").c_str());
    cJSON* item = nullptr;
    cJSON_ArrayForEach(item, cJSON_GetObjectItemCaseSensitive(root, "list")) {
        names.push_back(cJSON_GetObjectItemCaseSensitive(item, "name")->valuestring + std::string(" title ") +
                        std::to_string(cJSON_GetObjectItemCaseSensitive(item, "title")->valueint) + " type " +
                        std::to_string(cJSON_GetObjectItemCaseSensitive(item, "type")->valueint));
    }
    cJSON_Delete(root);
    return names;
}

// Base of the loop tests. Each one starts with cleared globals, both saved files removed and no
// events pending, so a file found afterwards was written during that test.
class MainLoop : public ::testing::Test {
protected:
    static void SetUpTestSuite() { uitest::startScreen(); }
    void SetUp() override {
        gJournal.clear();
        gFrames.clear();
        gRomIdxs.clear();
        // A boost left by an earlier test would change the frame pacing that the timing tests
        // measure.
        s_bootFpsTimeout = 0;
        unlink("/tmp/state.json");
        unlink("/mnt/romwinidx.json");
        uitest::drainEvents();
    }
    // The hooks are global; without the reset, one test's lambdas would run in the next.
    void TearDown() override { gUiHooks = UiHooks{}; }

    // Runs the loop with the given windows after posting codes.
    void run(std::vector<ZorvisWindow*> windows, const std::vector<int>& codes) {
        // The codes are queued before the first frame, so a test can tell from the frame count
        // whether they were read together. windows is a copy, and it is this copy that the loop
        // empties.
        for (int code : codes) postEventCode(code);
        runWindows(windows);
        EXPECT_TRUE(windows.empty());
        EXPECT_EQ(gWinList, nullptr);
    }
};

// The only window reads the close code, but no exit animation follows and it goes on to read the
// quit code. With nothing queued behind the quit, the loop ends and both files are written.
TEST_F(MainLoop, CloseOnTheOnlyWindowIsIgnoredAndQuitAsTheLastCodeSaves) {
    auto* main = new ScriptedWindow("main", 0, 7);
    gRomIdxs.push_back({"/mnt/SDCARD/Roms/FC", 3, 0, 9});
    run({main}, {EVENT_CLOSE_WINDOW, EVENT_QUIT});
    EXPECT_TRUE(journalHas("main got 54"));
    EXPECT_TRUE(journalHas("main got 55"));
    EXPECT_FALSE(journalHas("exitAnim main"));
    EXPECT_EQ(savedWindows(), std::vector<std::string>{"main title 7 type 0"});
    cJSON* positions = cJSON_Parse(readWhole("/mnt/romwinidx.json").c_str());
    cJSON* first = cJSON_GetArrayItem(cJSON_GetObjectItemCaseSensitive(positions, "list"), 0);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(cJSON_GetObjectItemCaseSensitive(first, "rompath")->valuestring, "/mnt/SDCARD/Roms/FC");
    EXPECT_EQ(cJSON_GetObjectItemCaseSensitive(first, "pos")->valueint, 3);
    EXPECT_EQ(cJSON_GetObjectItemCaseSensitive(first, "start")->valueint, 0);
    EXPECT_EQ(cJSON_GetObjectItemCaseSensitive(first, "end")->valueint, 9);
    cJSON_Delete(positions);
}

// KEY_A comes after the quit in the same frame, so the quit is no longer the last code and a
// second frame is drawn. That draw posts the pop that ends the run.
TEST_F(MainLoop, QuitFollowedByAnotherCodeDoesNotEndTheLoop) {
    auto* main = new ScriptedWindow("main", 0);
    main->onDraw = [](int frame) {
        if (frame == 2) postEventCode(EVENT_POP_WINDOW);
    };
    run({main}, {EVENT_QUIT, KEY_A});
    EXPECT_EQ(gFrames["main"], 2);  // still drawn after 55 came before 1
}

// Popping the last window leaves no stack file, yet the ROM positions are still written. With no
// positions the file holds an empty list, in the tab-indented form cJSON_Print gives.
TEST_F(MainLoop, PopWindowOnTheLastWindowEndsWithoutSavingTheStack) {
    uitest::LogCapture log;
    run({new ScriptedWindow("main", 0)}, {EVENT_POP_WINDOW});
    EXPECT_EQ(gJournal, (std::vector<std::string>{"main got 57", "exitAnim main", "quit main", "delete main"}));
    EXPECT_NE(access("/tmp/state.json", F_OK), 0);
    EXPECT_EQ(readWhole("/mnt/romwinidx.json"), "{\n\t\"list\":\t[]\n}");
    EXPECT_NE(log.text().find("a is 57, popup current window\n"), std::string::npos);
    EXPECT_NE(log.text().find("0 idxs need to be saved\n"), std::string::npos);
}

// The top window, of type -1, is quit without an exit animation, and the file lists only the two
// windows beneath it.
TEST_F(MainLoop, QuitMainUiDropsADialogOnTopAndSavesTheRest) {
    run({new ScriptedWindow("main", 0), new ScriptedWindow("page", 23), new ScriptedWindow("dialog", -1, -1)},
        {EVENT_QUIT_MAINUI});
    EXPECT_EQ(savedWindows(), (std::vector<std::string>{"main title 5 type 0", "page title 5 type 23"}));
    EXPECT_FALSE(journalHas("exitAnim dialog"));
    EXPECT_TRUE(journalHas("quit dialog"));
    // freeWindows takes the rest top first, without exit animations.
    std::vector<std::string> tail(gJournal.end() - 4, gJournal.end());
    // Two windows with two entries each make the last four; whatever the dialog logged comes
    // before them.
    EXPECT_EQ(tail, (std::vector<std::string>{"quit page", "delete page", "quit main", "delete main"}));
}

// Two popups are queued during one draw. The later one gets init and runs; the earlier one is quit
// and deleted without ever seeing init.
TEST_F(MainLoop, OnlyTheNewestQueuedPopupOpens) {
    auto* main = new ScriptedWindow("main", 0);
    auto* first = new ScriptedWindow("first", -1);
    auto* second = new ScriptedWindow("second", -1);
    main->onDraw = [&](int frame) {
        // Queued on the first draw only: on a later draw of main, both pointers would refer to
        // deleted windows.
        if (frame != 1) return;
        gPopupList.push_back(first);
        gPopupList.push_back(second);
    };
    second->onDraw = [](int frame) {
        if (frame == 1) {
            postEventCode(EVENT_CLOSE_WINDOW);
            postEventCode(EVENT_POP_WINDOW);
        }
    };
    // The close closes "second"; the next frame's pop closes "main".
    run({main}, {});
    EXPECT_EQ(gJournal[0], "init second");
    EXPECT_TRUE(journalHas("quit first"));
    EXPECT_TRUE(journalHas("delete first"));
    EXPECT_FALSE(journalHas("init first"));
    EXPECT_FALSE(journalHas("main got 54"));  // adoption skips that frame's events
    EXPECT_TRUE(journalHas("exitAnim second"));
    EXPECT_TRUE(gPopupList.empty());
}

// The hook shortens the stack while the loop is running on it. The page has read the mount code,
// 44, by then, but the pop still in the queue must go to main, as the page no longer exists.
TEST_F(MainLoop, StorageEventEndsTheFrameAndTheRestGoesToTheNewTop) {
    // Static, so the lambda can use it without a capture.
    static std::vector<ZorvisWindow*>* stack = nullptr;
    gUiHooks.storageEvent = [](int) {
        // As the reload does: close everything above the bottom window.
        stack = gWinList;
        while (stack->size() > 1) {
            stack->back()->quit();
            delete stack->back();
            stack->pop_back();
        }
    };
    run({new ScriptedWindow("main", 0), new ScriptedWindow("page", 23)}, {EVENT_SDCARD_MOUNTED, EVENT_POP_WINDOW});
    EXPECT_TRUE(journalHas("page got 44"));
    EXPECT_FALSE(journalHas("page got 57"));
    EXPECT_TRUE(journalHas("main got 57"));
}

// Both codes are queued together, yet two frames are drawn: the refresh stops the reading, and the
// pop waits for the next frame.
TEST_F(MainLoop, RefreshEndsTheFrame) {
    auto* main = new ScriptedWindow("main", 0);
    run({main}, {EVENT_REFRESH, EVENT_POP_WINDOW});
    EXPECT_EQ(gFrames["main"], 2);
}

// Pushing straight onto gWinList changes the top in the middle of the reading, so the first pop
// closes the pushed window and the second closes main. The journal has no init entry, since this
// path does not call it, unlike pushWindow.
TEST_F(MainLoop, EventsAfterAPushGoToTheNewTopWindow) {
    auto* main = new ScriptedWindow("main", 0);
    main->onCode = [](int code) {
        if (code == KEY_A) gWinList->push_back(new ScriptedWindow("pushed", 16));
        return code;
    };
    run({main}, {KEY_A, EVENT_POP_WINDOW, EVENT_POP_WINDOW});
    EXPECT_EQ(gJournal,
              (std::vector<std::string>{"main got 1", "pushed got 57", "exitAnim pushed", "quit pushed",
                                        "delete pushed", "main got 57", "exitAnim main", "quit main", "delete main"}));
}

// During a run, pushWindow calls init before the new window reads its first code.
TEST_F(MainLoop, PushWindowOpensOnTheRunningStackOnly) {
    auto* main = new ScriptedWindow("main", 0);
    main->onCode = [](int code) {
        if (code == KEY_A) {
            EXPECT_EQ(pushWindow(new ScriptedWindow("pushed", 16)), 0);
        }
        return code;
    };
    run({main}, {KEY_A, EVENT_POP_WINDOW, EVENT_POP_WINDOW});
    EXPECT_EQ(std::vector<std::string>(gJournal.begin(), gJournal.begin() + 3),
              (std::vector<std::string>{"main got 1", "init pushed", "pushed got 57"}));

    gJournal.clear();
    // The loop has ended and gWinList is null. pushWindow still takes ownership of the window: it
    // quits and deletes it and returns -1, so the caller must not touch it again.
    EXPECT_EQ(pushWindow(new ScriptedWindow("stray", 16)), -1);
    EXPECT_EQ(gJournal, (std::vector<std::string>{"quit stray", "delete stray"}));
    EXPECT_EQ(pushWindow(nullptr), -1);
}

// Neither the -1 returned for KEY_B nor the codes handed back unchanged stop the reading. If one
// did, the pop would wait for a later frame and the count would be above 1.
TEST_F(MainLoop, NegativeAndUnconsumedCodesDrainEveryPendingEvent) {
    auto* main = new ScriptedWindow("main", 0);
    main->onCode = [](int code) { return code == KEY_B ? -1 : code; };
    run({main}, {KEY_B, EVENT_BATTERY, EVENT_FOCUS_LEFT, KEY_UP, EVENT_POP_WINDOW});
    EXPECT_EQ(gFrames["main"], 1);  // all in one frame
}

// Frames are counted, not timed: each boosted frame takes 33 off the boost,
// however long it really took.
TEST_F(MainLoop, BoostedFramesEachSpendThirtyThreeMilliseconds) {
    auto* main = new ScriptedWindow("main", 0);
    main->onDraw = [](int frame) {
        if (frame == 20) postEventCode(EVENT_POP_WINDOW);
    };
    touchBoostFps(3000);
    touchBoostFps(1000);  // a lower value does not shorten it
    const Uint32 start = SDL_GetTicks();
    run({main}, {});
    const Uint32 elapsed = SDL_GetTicks() - start;
    // Twenty frames take 660 off 3000 and leave 2340, which also shows that the call with 1000
    // changed nothing.
    EXPECT_EQ(s_bootFpsTimeout, 3000 - 20 * 33);  // the frame that closed the window was paced too
    // Ticks are whole milliseconds, so 2 are allowed for rounding. There is no upper limit,
    // because a busy machine can stretch a frame.
    EXPECT_GE(elapsed, 20u * 33 - 2);
}

// Five frames at 100 ms must take 500 ms, checked as 498 for rounding, and the boost has to stay
// at 0 instead of going negative.
TEST_F(MainLoop, UnboostedFramesLastAtLeastATenthOfASecond) {
    auto* main = new ScriptedWindow("main", 0);
    main->onDraw = [](int frame) {
        if (frame == 5) postEventCode(EVENT_POP_WINDOW);
    };
    const Uint32 start = SDL_GetTicks();
    run({main}, {});
    EXPECT_GE(SDL_GetTicks() - start, 5u * 100 - 2);
    EXPECT_EQ(s_bootFpsTimeout, 0);
}

TEST_F(MainLoop, BoostRunsOutToTheSlowRate) {
    auto* main = new ScriptedWindow("main", 0);
    main->onDraw = [](int frame) {
        if (frame == 5) postEventCode(EVENT_POP_WINDOW);
    };
    touchBoostFps(70);  // three fast frames: 70, 37, 4, then none
    const Uint32 start = SDL_GetTicks();
    run({main}, {});
    EXPECT_EQ(s_bootFpsTimeout, 0);
    // Three frames at 33 ms and two at 100 make 299, less 3 for rounding. The frame that starts
    // with 4 left is still a fast one, and the boost then stops at 0, not at -29.
    EXPECT_GE(SDL_GetTicks() - start, 3u * 33 + 2 * 100 - 3);
}

// Calls freeWindows directly, without a loop. Title 7 is looked up through the hook, while title
// -1 is logged as empty and not as the hook's "?".
TEST_F(MainLoop, FreeWindowsLogsEachWindowTopFirst) {
    gUiHooks.titleText = [](int id) { return id == 7 ? "Games" : "?"; };
    std::vector<ZorvisWindow*> windows = {new ScriptedWindow("main", 0, 7), new ScriptedWindow("dialog", -1, -1)};
    uitest::LogCapture log;
    freeWindows(windows);
    EXPECT_TRUE(windows.empty());
    EXPECT_EQ(log.text(), "2 window to free\nfree window:title , type -1\nfree window:title Games, type 0\n");
    EXPECT_EQ(gJournal, (std::vector<std::string>{"quit dialog", "delete dialog", "quit main", "delete main"}));
}

// Without windows the loop still logs its start and shutdown and writes the ROM positions, but no
// stack file.
TEST_F(MainLoop, AnEmptyStackEndsAtOnce) {
    uitest::LogCapture log;
    run({}, {});
    EXPECT_NE(log.text().find("runWindows\n"), std::string::npos);
    EXPECT_NE(log.text().find("deinit check_repeat_thread\n"), std::string::npos);
    EXPECT_NE(access("/tmp/state.json", F_OK), 0);
    EXPECT_EQ(access("/mnt/romwinidx.json", F_OK), 0);
}

}  // namespace
