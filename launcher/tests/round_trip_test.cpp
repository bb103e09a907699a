// The launcher on the demo card under the device's start-up environment,
// driven by keys under Xvfb as a player drives it: the tabs, a search over
// every emulator, an emulator's ROM list, a game started from it, the
// stand-in game on the screen, and the launcher back on the same list at the
// same row. Its screenshots (kept in the artifacts folder) are the demo's
// tour of the launcher.
#include "devsim.h"
#include "shared_files.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

const std::string kStartup = std::string(ZORVIK_SOURCE_DIR) + "/devsim/startup/";
const char kGameRecord[] = "/run/devsim/log/gamescreen.log";

const devsim::Area kList = {0, 80, 1280, 570};
// The current tab's mark under the first, second or third tab title shown.
const devsim::Area kFirstTabMark = {340, 50, 140, 10};
const devsim::Area kSecondTabMark = {500, 50, 130, 10};
const devsim::Area kThirdTabMark = {600, 50, 130, 10};
// The rows of a ROM list, clear of the picture beside them; its "row/rows" counter.
const devsim::Area kRows = {0, 80, 860, 570};
const devsim::Area kFcIcon = {200, 235, 330, 330};  // the Game tab's focused icon, with its frame
const devsim::Area kCounter = {1120, 660, 160, 50};

bool near(const devsim::Rgba& c, int r, int g, int b) {
    return abs(c.r - r) < 24 && abs(c.g - g) < 24 && abs(c.b - b) < 24;
}
// The card's icon colours (make-card) and the stand-in game's band.
bool fcRed(const devsim::Rgba& c) { return near(c, 0xD8, 0x3A, 0x3A); }
bool musicYellow(const devsim::Rgba& c) { return near(c, 0xE0, 0xB0, 0x20); }
bool gameBand(const devsim::Rgba& c) { return near(c, 0xE0, 0x70, 0x10); }
bool bright(const devsim::Rgba& c) { return c.r > 0xC0 && c.g > 0xC0 && c.b > 0xC0; }
// The theme's accent green of the focused rows.
bool accent(const devsim::Rgba& c) { return c.g > 0xC0 && c.r < 0x80 && c.b > 0x60 && c.b < 0xE0; }

// The middle height of the focused row's frame, right of the row numbers.
double accentRowY(const devsim::Screenshot& shot) {
    double sum = 0;
    int count = 0;
    for (int y = kRows.y; y < kRows.y + kRows.h; ++y)
        for (int x = 200; x < kRows.x + kRows.w; x += 4)
            if (accent(shot.pixel(x, y))) sum += y, ++count;
    return count ? sum / count : -1;
}

// The pid of the running launcher, or -1.
pid_t launcherPid() {
    DIR* proc = opendir("/proc");
    pid_t found = -1;
    while (dirent* entry = proc ? readdir(proc) : nullptr) {
        const pid_t pid = static_cast<pid_t>(atoi(entry->d_name));
        if (pid > 0 && devsim::readFile("/proc/" + std::string(entry->d_name) + "/comm") == "launcher\n") found = pid;
    }
    if (proc) closedir(proc);
    return found;
}

class RoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(devsim::hasDisplay());
        for (const char* left : {kWindowStackFile, kRomPositionFile, kGameRecord}) devsim::removePath(left);
        devsim::RunResult card = devsim::runProgram({kStartup + "make-card", "/mnt/SDCARD"}, "", 120000);
        ASSERT_EQ(card.status, 0) << card.out << card.err;
        // Long enough for a screenshot, short enough for the test.
        setenv("DEVSIM_GAME_SECONDS", "3", 1);
        ASSERT_EQ(mEnvironment.startOnDisplay({kStartup + "startup-env", "-d"}), 0);
    }
    void TearDown() override {
        if (mEnvironment.running()) mEnvironment.stop(SIGKILL);
    }

    // Waits for a line of the launcher's log written after the last one waited for.
    void waitLog(const std::string& text, int timeoutMs = 60000) {
        ASSERT_TRUE(devsim::waitFor([&] { return seen(text) || !mEnvironment.running(); }, timeoutMs))
            << text << "\n"
            << mEnvironment.out();
        ASSERT_TRUE(seen(text)) << text << "\n" << mEnvironment.out() << mEnvironment.err();
        mSeenUpTo = mEnvironment.out().find(text, mSeenUpTo) + text.size();
    }
    void keys(const std::vector<std::string>& names) { ASSERT_EQ(devsim::sendXKeys(names, 150), 0); }
    devsim::Screenshot shot(const std::string& name, const std::function<bool(const devsim::Screenshot&)>& ready) {
        devsim::Screenshot taken = devsim::shotWhen("launcher-" + name, ready);
        EXPECT_TRUE(taken.ok() && ready(taken)) << name;
        return taken;
    }

    devsim::Process mEnvironment;

private:
    bool seen(const std::string& text) { return mEnvironment.out().find(text, mSeenUpTo) != std::string::npos; }
    size_t mSeenUpTo = 0;
};

TEST_F(RoundTrip, BrowseSearchPlayAndComeBackToTheSameRow) {
    ASSERT_TRUE(devsim::waitForXWindow("^Main$", 60000)) << mEnvironment.err();
    waitLog("runWindows\n");
    // A fresh start opens on the Game tab: the card's emulators.
    shot("01-game", [](const devsim::Screenshot& s) { return s.count(kList, fcRed) > 1000; });

    keys({"Tab"});  // L: Recent
    waitLog("tabidx = 1\n");
    // The current tab's mark under the second title shown; its first row focused.
    shot("02-recent", [](const devsim::Screenshot& s) {
        return s.count(kSecondTabMark, accent) > 300 && s.count({0, 80, 1280, 120}, accent) > 500;
    });
    keys({"Tab"});  // L: Favorite
    waitLog("tabidx = 0\n");
    shot("03-favourites", [](const devsim::Screenshot& s) {
        return s.count(kFirstTabMark, accent) > 300 && s.count({0, 80, 1280, 120}, accent) > 500;
    });
    keys({"BackSpace", "BackSpace", "BackSpace"});  // R, R, R: App
    waitLog("tabidx = 3\n");
    shot("04-apps", [](const devsim::Screenshot& s) {
        return s.count(kThirdTabMark, accent) > 300 && s.count(kList, musicYellow) > 1000;
    });
    keys({"Tab"});  // back to Game
    waitLog("tabidx = 2\n");

    // SELECT: the search over every emulator's list; "h" on the keyboard.
    keys({"Control_R"});
    waitLog("MultiDBCachedTextMenu str = (0 bytes)\n");
    keys({"Down", "Down", "Right", "Right", "Right", "Right", "Right", "space"});
    waitLog("imeinput 1 characters\n");
    shot("05-search-all", [](const devsim::Screenshot& s) { return s.count({580, 80, 700, 240}, bright) > 300; });
    keys({"Control_L"});  // B: the search goes with its keyboard, the tab titles have the focus
    keys({"Down"});       // down to the icons
    // The focus frame round the FC icon: before Down the titles have the
    // focus, and the accent "GAME" badge above the icons alone passes for it.
    shot("06-game-again", [](const devsim::Screenshot& s) {
        return s.count(kList, fcRed) > 1000 && s.count(kList, accent) > 500 && s.count(kFcIcon, accent) > 1000;
    });

    // The FC list (the icon focused), six rows down.
    keys({"space"});
    waitLog("load files in /mnt/SDCARD/Roms/FC \n");
    keys({"Down", "Down", "Down", "Down", "Down", "Down"});
    // Once all six presses are taken the focus is on the page's last row and
    // the page has scrolled by one: the folder row "Hacks" has gone from the
    // top, where the first game's longer name now reaches past it. (Five
    // presses already put the focus on the last row.)
    const devsim::Screenshot before = shot("07-fc-list", [](const devsim::Screenshot& s) {
        return s.count({0, 80, 860, 100}, accent) == 0 && accentRowY(s) > 590 &&
               s.count({190, 100, 100, 50}, bright) > 100;
    });

    // A starts the game: the launcher ends, the line runs the stand-in game.
    keys({"space"});
    ASSERT_TRUE(devsim::waitForXWindow("^Game$", 60000)) << mEnvironment.err();
    ASSERT_TRUE(devsim::waitFor([] { return devsim::fileExists(kGameRecord); }));
    shot("08-playing", [](const devsim::Screenshot& s) { return s.count({0, 0, 1280, 24}, gameBand) > 20000; });
    const std::string record = devsim::readFile(kGameRecord);
    EXPECT_NE(record.find("\"FC\",\"/mnt/SDCARD/Emus/FC/launch.sh /mnt/SDCARD/Roms/FC/"), std::string::npos) << record;
    // The saved stack: the tabs, then the FC list at its row.
    const std::string state = devsim::readFile(kWindowStackFile);
    EXPECT_NE(state.find("/mnt/SDCARD/Emus/FC/launch.sh"), std::string::npos) << state;

    // The game ends by itself; the launcher comes back on the same list and row.
    waitLog("2 windows restored\n", 90000);
    waitLog("runWindows\n");
    EXPECT_FALSE(devsim::fileExists(kWindowStackFile));
    const devsim::Screenshot after = shot("09-back", [](const devsim::Screenshot& s) {
        return s.count(kRows, accent) > 500 && s.count({0, 0, 1280, 24}, gameBand) == 0;
    });
    // The same row focused at the same place on the page, and the same
    // "row/rows" counter in the corner.
    EXPECT_NEAR(accentRowY(after), accentRowY(before), 4);
    int differing = 0;
    for (int y = kCounter.y; y < kCounter.y + kCounter.h; ++y)
        for (int x = kCounter.x; x < kCounter.x + kCounter.w; ++x)
            if (before.rgb(x, y) != after.rgb(x, y)) ++differing;
    EXPECT_EQ(differing, 0) << "pixels of the row counter differ after the restart";
    // The list's title is the emulator's again.
    EXPECT_EQ(after.count({0, 0, 90, 70}, accent), 0) << "the logo in place of the back arrow and title";

    keys({"Control_L"});  // B: the tabs, FC still focused
    shot("10-tabs", [](const devsim::Screenshot& s) { return s.count(kList, fcRed) > 1000; });

    // A launcher that ends without a line ends the environment (the
    // launcher has no quit of its own: it is ended).
    const pid_t pid = launcherPid();
    ASSERT_GT(pid, 0);
    kill(pid, SIGKILL);
    EXPECT_EQ(mEnvironment.wait(30000), 128 + SIGKILL) << mEnvironment.err();
    EXPECT_NE(mEnvironment.err().find("start 2 of the launcher"), std::string::npos) << mEnvironment.err();
    EXPECT_EQ(mEnvironment.err().find("start 3 of the launcher"), std::string::npos) << mEnvironment.err();
}

}  // namespace
