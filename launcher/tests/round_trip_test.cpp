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

#include <algorithm>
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
// The big picture of the focused row, beside the rows.
const devsim::Area kPicture = {868, 80, 400, 580};
// The Game tab with FC focused in the second slot: the tiles right of it,
// each 250 px, and the line of each tile's game count.
const int kGbaTile = 545, kMdTile = 815, kPceTile = 1085;
const devsim::Area kFcCount = {225, 491, 280, 30};
// (clear of the tiles' round corners).
devsim::Area countLine(int tile) { return {tile + 40, 482, std::min(170, 1280 - tile - 40), 24}; }
// The search results' rows, from x 590, and the page's background left of them.
const int kResultsEnd = 1270;
const int kBesideResults = 575;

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
bool white(const devsim::Rgba& c) { return c.r > 0xF0 && c.g > 0xF0 && c.b > 0xF0; }

// Pixels that differ (by more than tolerance in a channel) between an area
// of one picture and an area of the same size of another, or of the same.
int differing(const devsim::Screenshot& a, const devsim::Area& inA, const devsim::Screenshot& b,
              const devsim::Area& inB, int tolerance = 0) {
    int count = 0;
    for (int y = 0; y < inA.h; ++y)
        for (int x = 0; x < inA.w; ++x) {
            const devsim::Rgba p = a.pixel(inA.x + x, inA.y + y);
            const devsim::Rgba q = b.pixel(inB.x + x, inB.y + y);
            if (abs(p.r - q.r) > tolerance || abs(p.g - q.g) > tolerance || abs(p.b - q.b) > tolerance) ++count;
        }
    return count;
}
int differing(const devsim::Screenshot& a, const devsim::Screenshot& b, const devsim::Area& area) {
    return differing(a, area, b, area);
}

// Pixels white in one of the two areas of a picture and not in the other:
// how much two line drawings differ.
int drawingsDiffer(const devsim::Screenshot& s, const devsim::Area& a, const devsim::Area& b) {
    int count = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x)
            if (white(s.pixel(a.x + x, a.y + y)) != white(s.pixel(b.x + x, b.y + y))) ++count;
    return count;
}

// The labels of the card's recent games, in the order the Recent tab shows them.
std::vector<std::string> recentLabels() {
    std::vector<std::string> labels;
    const std::string text = devsim::readFile("/mnt/SDCARD/Roms/recentlist.json");
    const std::string key = "\"label\":\"";
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
        at += key.size();
        labels.push_back(text.substr(at, text.find('"', at) - at));
    }
    return labels;
}
// Chinese text: its first byte starts a three-byte character.
bool chinese(const std::string& label) {
    return !label.empty() && (static_cast<unsigned char>(label[0]) & 0xF0) == 0xE0;
}

// Chinese titles on the Recent tab's first page, in real glyphs: the first
// four characters of two such rows (below the focused first one, 117 px
// apart) differ, where boxes for missing glyphs would be alike. "" when
// so, else what is wrong.
std::string chineseTitlesShown(const devsim::Screenshot& recent) {
    std::vector<int> rows;
    const std::vector<std::string> labels = recentLabels();
    for (int row = 1; row < 5 && row < static_cast<int>(labels.size()); ++row)
        if (chinese(labels[row]) && labels[row].size() >= 12) rows.push_back(row);
    if (rows.size() < 2) return "fewer than two Chinese titles on the first page";
    const devsim::Area first = {141, 108 + 117 * rows[0], 144, 50};
    const devsim::Area second = {141, 108 + 117 * rows[1], 144, 50};
    if (recent.count(first, white) < 300) return labels[rows[0]] + " not shown";
    if (differing(recent, first, recent, second, 64) < 300)
        return labels[rows[0]] + " and " + labels[rows[1]] + " alike";
    return "";
}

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
    const devsim::Screenshot recent = shot("02-recent", [](const devsim::Screenshot& s) {
        return s.count(kSecondTabMark, accent) > 300 && s.count({0, 80, 1280, 120}, accent) > 500;
    });
    EXPECT_EQ(chineseTitlesShown(recent), "");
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
    const devsim::Screenshot results = shot("05-search-all", [](const devsim::Screenshot& s) {
        return s.count({580, 80, 700, 240}, bright) > 300;
    });
    // The result rows end 10 px before the screen's edge, as the keyboard's
    // panel keeps from the other: the page's background there at every height.
    int rowEnd = 0, pastEnd = 0;
    for (int y = 90; y < 640; ++y) {
        const long page = results.rgb(kBesideResults, y);
        if (results.rgb(kResultsEnd - 8, y) != page) ++rowEnd;
        for (int x = kResultsEnd; x < 1280; ++x) pastEnd += results.rgb(x, y) != page;
    }
    EXPECT_GT(rowEnd, 400) << "the rows reach x " << kResultsEnd - 8;
    EXPECT_EQ(pastEnd, 0) << "pixels of the rows right of x " << kResultsEnd;
    keys({"Control_L"});  // B: the search goes with its keyboard, the tab titles have the focus
    keys({"Down"});       // down to the icons
    // The focus frame round the FC icon: before Down the titles have the
    // focus, and the accent "GAME" badge above the icons alone passes for it.
    const devsim::Screenshot tiles = shot("06-game-again", [](const devsim::Screenshot& s) {
        return s.count(kList, fcRed) > 1000 && s.count(kList, accent) > 500 && s.count(kFcIcon, accent) > 1000;
    });
    // Each emulator has its own drawing on its tile.
    const auto drawing = [](int tile) { return devsim::Area{tile + 10, 290, 170, 130}; };
    EXPECT_GT(drawingsDiffer(tiles, drawing(kGbaTile), drawing(kMdTile)), 1500) << "GBA and MD";
    EXPECT_GT(drawingsDiffer(tiles, drawing(kMdTile), drawing(kPceTile)), 1500) << "MD and PCE";
    EXPECT_GT(drawingsDiffer(tiles, drawing(kGbaTile), drawing(kPceTile)), 1500) << "GBA and PCE";
    // MD's tile stands out from the page as the others do.
    EXPECT_GT(devsim::contrastRatio(tiles.pixel(kMdTile + 30, 300), tiles.pixel(kMdTile - 10, 400)), 3.0);
    // The game counts written over the tiles are readable.
    EXPECT_GT(tiles.textContrast(kFcCount), 4.5) << "FC's count";
    for (int tile : {kGbaTile, kMdTile, kPceTile}) EXPECT_GT(tiles.textContrast(countLine(tile)), 4.5) << tile;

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
    // The focused game's cover beside the rows, from the top of its place
    // (the card's covers start in the emulator's colour), and only the
    // cover: the page under its foot (the card's covers are 560 high).
    EXPECT_GT(before.count({kPicture.x, kPicture.y, kPicture.w, 60}, fcRed), 10000) << "the cover";
    int edge = 0;
    for (int x = kPicture.x; x < kPicture.x + kPicture.w; ++x) edge += before.rgb(x, 645) != before.rgb(864, 645);
    EXPECT_EQ(edge, 0) << "pixels other than the page's under the cover";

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
    // The list as it was left, once its rows are in: the same rows, row
    // icons, focus and cover (no row numbers in place of the icons), and
    // the same "row/rows" counter in the corner.
    const devsim::Screenshot after = shot("09-back", [&](const devsim::Screenshot& s) {
        return s.count({0, 0, 1280, 24}, gameBand) == 0 && differing(before, s, kList) == 0;
    });
    EXPECT_NEAR(accentRowY(after), accentRowY(before), 4);
    EXPECT_EQ(differing(before, after, kCounter), 0) << "pixels of the row counter differ after the restart";
    // The list's title is the emulator's again.
    EXPECT_EQ(after.count({0, 0, 90, 70}, accent), 0) << "the logo in place of the back arrow and title";

    keys({"Control_L"});  // B: the tabs, FC still focused
    // The logo in the title bar and the frame round the FC icon: the list's
    // red cover alone would pass for the FC tile before B is taken.
    shot("10-tabs", [](const devsim::Screenshot& s) {
        return s.count({0, 0, 90, 70}, accent) > 100 && s.count(kFcIcon, accent) > 1000;
    });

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
