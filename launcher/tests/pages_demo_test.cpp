// The installed launcher in the device with a fixture card, driven by keys
// under Xvfb as a player drives it: the tabs, the favourites and recent
// pages with their pop-ups, the detail window, the show and hide editor
// with OK and Cancel, a launch, and the windows brought back at the next
// start. Each step is checked by what the launcher writes and by a
// screenshot (kept in the artifacts folder).
#include "devsim.h"
#include "launch_recorder.h"
#include "launcher_on_screen.h"
#include "shared_files.h"
#include "store_paths.h"
#include "store_test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char kFavourites[] = "/mnt/SDCARD/Roms/favourite2.json";
const char kEmuShow[] = "/mnt/SDCARD/Emus/show.json";
const std::string kHero = R"({"label":"Hero","launch":"/mnt/SDCARD/Emus/FC/launch.sh","type":23,)"
                          R"("rompath":"/mnt/SDCARD/Roms/FC/Hero.nes","imgpath":"/mnt/SDCARD/Imgs/FC/Hero.png",)"
                          R"("sublabel":"FC"})";
// The same game again under another label: one row, and the line goes.
const std::string kHeroAgain = R"({"label":"Hero again","launch":"/mnt/SDCARD/Emus/FC/launch.sh","type":23,)"
                               R"("rompath":"/mnt/SDCARD/Roms/FC/Hero.nes"})";
const std::string kMusic = R"({"label":"Music","launch":"/mnt/SDCARD/Apps/Music/launch.sh","type":3,"sublabel":""})";
const std::string kBroken = "not a line of JSON";

void picture(const std::string& path, const char* colour, const char* size = "200x200") {
    devsim::makeFolders(path.substr(0, path.rfind('/')));
    ASSERT_EQ(devsim::runProgram({"convert", "-size", size, std::string("xc:") + colour, path}).status, 0);
}

void writeCard() {
    devsim::writeFile("/mnt/SDCARD/Emus/FC/config.json",
                      R"({"label":"FC","icon":"icon.png","launch":"launch.sh","rompath":"/mnt/SDCARD/Roms/FC",)"
                      R"("imgpath":"/mnt/SDCARD/Imgs/FC"})");
    devsim::writeFile("/mnt/SDCARD/Emus/GBA/config.json",
                      R"({"label":"GBA","icon":"icon.png","launch":"launch.sh","rompath":"/mnt/SDCARD/Roms/GBA",)"
                      R"("imgpath":"/mnt/SDCARD/Imgs/GBA"})");
    devsim::writeFile("/mnt/SDCARD/Apps/Music/config.json",
                      R"({"label":"Music","icon":"icon.png","launch":"launch.sh","description":"Player"})");
    picture("/mnt/SDCARD/Emus/FC/icon.png", "#E02020");
    picture("/mnt/SDCARD/Emus/GBA/icon.png", "#2040E0");
    picture("/mnt/SDCARD/Apps/Music/icon.png", "#E0E020");
    picture("/mnt/SDCARD/Imgs/FC/Hero.png", "#20E020", "400x580");
    devsim::writeFile("/mnt/SDCARD/Roms/FC/Hero.nes", "rom");
    devsim::writeFile("/mnt/SDCARD/Roms/FC/Mario.nes", "rom");
    devsim::writeFile("/mnt/SDCARD/Roms/FC/\xe9\xad\x82\xe6\x96\x97\xe7\xbd\x97.nes", "rom");  // initials "hdl"
    devsim::writeFile("/mnt/SDCARD/Roms/FC/Hacks/Old.nes", "rom");
    devsim::writeFile("/mnt/SDCARD/Roms/GBA/Star.gba", "rom");
    launchtest::writeRecorder("/mnt/SDCARD/Emus/FC/launch.sh", "/tmp/started-fc");
    launchtest::writeRecorder("/mnt/SDCARD/Emus/GBA/launch.sh", "/tmp/started-gba");
    launchtest::writeRecorder("/mnt/SDCARD/Apps/Music/launch.sh", "/tmp/started-music");
    devsim::writeFile(kFavourites, kHero + "\n" + kHeroAgain + "\n" + kMusic + "\n" + kBroken + "\n");
    devsim::writeFile("/mnt/SDCARD/Roms/recentlist.json",
                      R"({"label":"Star","rompath":"/mnt/SDCARD/Roms/GBA/Star.gba","launch":)"
                      R"("/mnt/SDCARD/Emus/GBA/launch.sh","type":23})"
                      "\n");
}

std::string compact(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n') out += c;
    }
    return out;
}

bool red(const devsim::Rgba& c) { return c.r > 0xC0 && c.g < 0x40 && c.b < 0x40; }
bool green(const devsim::Rgba& c) { return c.g > 0xC0 && c.r < 0x40 && c.b < 0x40; }
bool blue(const devsim::Rgba& c) { return c.b > 0xC0 && c.r < 0x40 && c.g < 0x70; }
bool bright(const devsim::Rgba& c) { return c.r > 0xC0 && c.g > 0xC0 && c.b > 0xC0; }
// The theme's accent green of the tab mark and the focused rows.
bool accent(const devsim::Rgba& c) { return c.g > 0xC0 && c.r < 0x80 && c.b > 0x60 && c.b < 0xE0; }

bool textInk(const devsim::Rgba& c) { return c.r > 0x80 && c.g > 0x80 && c.b > 0x80; }
int middle(const devsim::Area& a) { return a.y + a.h / 2; }

// Lines of area whose commonest colour is not the page's own on that line
// (the page background is a gradient; x 3 lies left of every row): the
// lines a row's picture covers.
int linesOverThePage(const devsim::Screenshot& s, const devsim::Area& area) {
    int lines = 0;
    for (int y = area.y; y < area.y + area.h; ++y) {
        if (!(s.commonest({area.x, y, area.w, 1}) == s.pixel(3, y))) ++lines;
    }
    return lines;
}

// A pop-up's focused row stands inside the frame's panel (x 342-937:
// the 604-wide frame at x 338 less its shadow margin), as far from its
// left edge as from its right.
void expectFocusInsidePopup(const devsim::Screenshot& s) {
    const devsim::Area focus = s.box({330, 200, 620, 320}, accent);
    ASSERT_GT(focus.w, 0) << s.path();
    const int left = focus.x - 342, right = 937 - (focus.x + focus.w - 1);
    EXPECT_GT(left, 0) << s.path();
    EXPECT_GT(right, 0) << s.path();
    EXPECT_NEAR(left, right, 1) << s.path();
}

const devsim::Area kScreen = {0, 0, 1280, 720};
const devsim::Area kList = {0, 80, 1280, 570};
// The left edge of the editor's focus frame, round its first tile: the game
// page has no accent there, and its FC icon is as red as the editor's.
const devsim::Area kEditorFocusEdge = {24, 120, 10, 200};
bool editorShown(const devsim::Screenshot& s) {
    return s.count(kList, red) > 1000 && s.count(kEditorFocusEdge, accent) > 200;
}
const devsim::Area kPopup = {338, 240, 604, 240};
const devsim::Area kDialog = {244, 116, 792, 488};
const devsim::Area kTabMark = {600, 50, 130, 10};  // under the third tab title shown
const devsim::Area kFavouriteMark = {340, 50, 135, 10};
const devsim::Area kRecentMark = {500, 50, 95, 10};
// The question's focused OK button: a menu's focused row or an icon's check
// mark stands where the question's accent goes too.
const devsim::Area kQuestionOk = {680, 500, 240, 70};
const devsim::Area kStoreTile = {27, 105, 280, 240};  // the settings grid's last: first of its second page

bool question(const devsim::Screenshot& s) {
    return s.count(kDialog, accent) > 500 && s.count(kQuestionOk, accent) > 500;
}

// Hero's row of a search: its picture and the matched "H" of its label; a
// row whose data has not come yet shows the picture under "Loading".
bool heroFound(const devsim::Screenshot& s) {
    return s.count({580, 80, 700, 240}, bright) > 300 && s.count({610, 90, 90, 90}, green) > 4000 &&
           s.count({715, 95, 35, 45}, accent) > 100;
}

class LauncherPages : public LauncherOnScreen {
protected:
    LauncherPages() : LauncherOnScreen("launcher-pages-") {}
    void SetUp() override {
        ASSERT_TRUE(devsim::hasDisplay());
        for (const char* left : {"/mnt/SDCARD", kWindowStackFile, kRomPositionFile}) devsim::removePath(left);
        writeCard();
        // The launcher finds its theme at "../res/" of its working folder.
        ASSERT_EQ(chdir("/usr/zorvik/bin"), 0);
    }
    std::string favourites() { return devsim::readFile(kFavourites); }
};

TEST_F(LauncherPages, TabsFavouritesRecentDetailEditorAndALaunch) {
    start();
    // A fresh window opens on the third tab, Game: both emulators' icons.
    shot("01-game",
         [](const devsim::Screenshot& s) { return s.count(kList, red) > 1000 && s.count(kList, blue) > 1000; });
    // The repeated favourite was dropped from the file; every other line kept as it was.
    EXPECT_EQ(favourites(), kHero + "\n" + kMusic + "\n" + kBroken + "\n");

    keys({"Tab", "Tab"});  // L, L
    waitLog("start = 0, tabidx = 0\n");
    shot("02-favourites", [](const devsim::Screenshot& s) {
        // The mark under its title: the Recent tab passed on the way looks alike.
        return s.count(kList, red) == 0 && s.count({0, 80, 1280, 120}, bright) > 200 &&
               s.count(kFavouriteMark, accent) > 300;
    });

    keys({"Right"});  // the detail window of "Hero", its picture green
    waitLog("Gamedetail load thumbnail /mnt/SDCARD/Imgs/FC/Hero.png\n");
    shot("03-detail", [](const devsim::Screenshot& s) { return s.count({0, 70, 400, 580}, green) > 100000; });
    keys({"Control_L"});  // B closes it

    keys({"Escape"});  // MENU: Remove Favorite, Clear Favorite, Search, Refresh Roms
    waitLog("item->theaction->mWinType=23");
    expectFocusInsidePopup(
        shot("04-favourite-menu", [](const devsim::Screenshot& s) { return s.count(kPopup, bright) > 1000; }));
    keys({"space"});  // A: the question
    waitLog("add popup window\n");
    shot("05-remove-question", question);
    keys({"space"});  // OK
    waitLog("refresh Hero removed 1\n");
    EXPECT_TRUE(devsim::waitFor([&] { return favourites() == kMusic + "\n" + kBroken + "\n"; })) << favourites();

    keys({"BackSpace"});  // R: Recent, "Star" of the GBA
    waitLog("start = 0, tabidx = 1\n");
    // The mark under its title: the favourites' rows before it are as bright.
    shot("06-recent", [](const devsim::Screenshot& s) {
        return s.count({0, 80, 1280, 120}, bright) > 200 && s.count(kRecentMark, accent) > 300;
    });
    keys({"Escape"});
    expectFocusInsidePopup(
        shot("07-recent-menu", [](const devsim::Screenshot& s) { return s.count(kPopup, bright) > 1000; }));
    keys({"space"});  // Add Favourite
    waitLog("add favorite\n");
    // The line is logged before the file is rewritten.
    EXPECT_TRUE(devsim::waitFor([&] {
        return favourites().find(R"("rompath":"/mnt/SDCARD/Roms/GBA/Star.gba")") != std::string::npos;
    })) << favourites();

    // Game: hide FC with OK.
    keys({"BackSpace"});
    waitLog("start = 0, tabidx = 2\n");
    keys({"Escape"});
    // The menu's focused row as well: the icons' labels alone reach the bright count.
    expectFocusInsidePopup(shot("08-game-menu", [](const devsim::Screenshot& s) {
        return s.count(kPopup, bright) > 500 && s.count(kPopup, accent) > 1000;
    }));
    keys({"space"});  // Edit
    waitLog("push save modification message\n");
    shot("09-editor", editorShown);
    keys({"space", "Control_L"});  // A unchecks FC, B asks
    shot("10-save-question", question);
    keys({"space"});  // OK
    waitLog("save show.json to /mnt/SDCARD/Emus\n");
    // The log line comes before the file is replaced.
    EXPECT_TRUE(devsim::waitFor(
        [] { return compact(devsim::readFile(kEmuShow)).find(R"({"label":"FC","show":0})") != std::string::npos; }));
    const std::string hidden = devsim::readFile(kEmuShow);
    EXPECT_NE(compact(hidden).find(R"({"label":"FC","show":0})"), std::string::npos) << hidden;
    EXPECT_NE(compact(hidden).find(R"({"label":"GBA","show":1})"), std::string::npos) << hidden;
    shot("11-fc-hidden",
         [](const devsim::Screenshot& s) { return s.count(kList, red) == 0 && s.count(kList, blue) > 1000; });

    // Checked again, then Cancel: FC stays hidden and show.json as it was.
    keys({"Escape"});
    shot("12-game-menu",
         [](const devsim::Screenshot& s) { return s.count(kPopup, bright) > 500 && s.count(kPopup, accent) > 1000; });
    keys({"space"});
    waitLog("push save modification message\n");
    shot("13-editor-again", editorShown);
    keys({"space", "Control_L"});
    shot("14-save-question", question);
    keys({"Control_L"});  // B in the question: Cancel
    waitLog("discard modification message\n");
    shot("15-still-hidden",
         [](const devsim::Screenshot& s) { return s.count(kList, red) == 0 && s.count(kList, blue) > 1000; });
    EXPECT_EQ(devsim::readFile(kEmuShow), hidden);

    // A on the GBA icon opens its page; B comes back.
    keys({"space"});
    shot("16-gba-page", [](const devsim::Screenshot& s) { return s.count(kList, blue) == 0; });
    keys({"Control_L"});
    shot("17-back", [](const devsim::Screenshot& s) { return s.count(kList, blue) > 1000; });

    // Favorite: the app first now; A launches it and the launcher ends.
    keys({"Tab", "Tab"});
    waitLog("start = 0, tabidx = 0\n");
    keys({"space"});
    ASSERT_TRUE(ended()) << mLauncher.outTail();
    EXPECT_EQ(mLauncher.wait(), 0) << mLauncher.err();
    launchtest::Started started = launchtest::runHandOff("/tmp/started-music");
    EXPECT_TRUE(started.ran) << devsim::readFile(kLaunchHandOff);
    const std::string state = devsim::readFile(kWindowStackFile);
    EXPECT_NE(compact(state).find(R"("title":198,"type":0,"tabidx":0)"), std::string::npos) << state;

    // The next start brings the Favorite tab back and deletes the saved stack.
    start();
    EXPECT_NE(mLauncher.out().find("1 windows restored\n"), std::string::npos) << mLauncher.out();
    EXPECT_FALSE(devsim::fileExists(kWindowStackFile));
    shot("18-restored", [](const devsim::Screenshot& s) {
        return s.count(kList, red) == 0 && s.count(kList, blue) == 0 && s.count({0, 80, 1280, 120}, bright) > 200;
    });
}

TEST_F(LauncherPages, RomListFolderDetailSearchesAndARomLaunch) {
    start();
    shot("20-game", [](const devsim::Screenshot& s) { return s.count(kList, red) > 1000; });
    keys({"space"});  // A on FC: its ROM list, the folder first
    waitLog("load files in /mnt/SDCARD/Roms/FC \n");
    // The focused row's frame ends before the current row's picture at x 868.
    shot("21-fc-list", [](const devsim::Screenshot& s) {
        return s.count({0, 80, 858, 80}, accent) > 500 && s.count({858, 80, 10, 80}, accent) == 0;
    });
    keys({"space"});  // A on the folder
    waitLog("load dir Hacks");
    // Its name in the title, past the end of "FC": the list before has a bright first row too.
    shot("22-folder", [](const devsim::Screenshot& s) {
        return s.count({0, 80, 970, 80}, bright) > 100 && s.count({150, 20, 60, 40}, bright) > 100;
    });
    keys({"Control_L"});  // back to the top folder

    keys({"Down", "Right"});  // Hero's details, then the next ROM's
    waitLog("Gamedetail load thumbnail /mnt/SDCARD/Imgs/FC/Hero.png\n");
    shot("23-detail", [](const devsim::Screenshot& s) { return s.count({0, 70, 400, 580}, green) > 100000; });
    keys({"Down"});
    waitLog("Gamedetail load thumbnail");
    const devsim::Screenshot next = shot("24-detail-next", [](const devsim::Screenshot& s) {
        return s.count({0, 70, 400, 580}, green) == 0;
    });
    // No cover: the theme's 400 x 300 placeholder at its own size, in the
    // middle of the picture's place (y 70-650), pixel for pixel.
    const devsim::Screenshot placeholder = devsim::Screenshot::load("/usr/zorvik/res/skin/ic-game-580.png");
    ASSERT_EQ(placeholder.height(), 300);
    int unlike = 0;
    for (int y = 0; y < placeholder.height(); ++y) {
        for (int x = 0; x < placeholder.width(); ++x) {
            const devsim::Rgba p = placeholder.pixel(x, y);
            if (p.a == 255 && next.rgb(x, 210 + y) != (p.r << 16 | p.g << 8 | p.b)) ++unlike;
        }
    }
    EXPECT_EQ(unlike, 0);
    EXPECT_EQ(next.rgb(200, 150), next.rgb(450, 150));  // the page above it
    keys({"Control_L"});

    // MENU, the fourth row: the search of FC; "h" by Latin letters and pinyin initials.
    keys({"Escape"});
    expectFocusInsidePopup(shot("25-rom-menu", [](const devsim::Screenshot& s) {
        return s.count({338, 240, 604, 240}, bright) > 1000;
    }));
    keys({"Down", "Down", "Down", "space"});
    waitLog("add popup window\n");
    keys({"Down", "Down", "Right", "Right", "Right", "Right", "Right", "space"});  // "h"
    waitLog("imeinput 1 characters\n");
    waitLog("search found 2 items\n");
    shot("26-emu-search", heroFound);
    keys({"Control_L", "Control_L"});  // the search closes, then the list

    // SELECT: every emulator's search; "h" again, then the list and A launches the first match.
    keys({"Control_R"});
    waitLog("MultiDBCachedTextMenu str = (0 bytes)\n");
    keys({"Down", "Down", "Right", "Right", "Right", "Right", "Right", "space"});
    waitLog("imeinput 1 characters\n");
    // Without the FC search's MENU hint, whose last frame has the same rows.
    shot("27-all-search", [](const devsim::Screenshot& s) {
        return heroFound(s) && s.count({240, 670, 45, 34}, bright) == 0;
    });
    keys({"Right", "Right", "Right", "Right", "Right", "space"});
    ASSERT_TRUE(ended()) << mLauncher.outTail();
    EXPECT_EQ(mLauncher.wait(), 0) << mLauncher.err();
    launchtest::Started started = launchtest::runHandOff("/tmp/started-fc");
    ASSERT_TRUE(started.ran) << devsim::readFile(kLaunchHandOff);
    ASSERT_EQ(started.args.size(), 1u);
    EXPECT_NE(started.args[0].find("/mnt/SDCARD/Roms/FC/"), std::string::npos);
    // The search window is saved on top of the tabs and comes back.
    EXPECT_NE(compact(devsim::readFile(kWindowStackFile)).find(R"("title":134,"type":34)"), std::string::npos)
        << devsim::readFile(kWindowStackFile);
    start();
    EXPECT_NE(mLauncher.out().find("2 windows restored\n"), std::string::npos) << mLauncher.out();
    shot("28-restored-search", heroFound);
}

// The settings tab's icons each open their page from the tabbed window,
// and B brings the tabs back with the launcher still running.
TEST_F(LauncherPages, EverySettingsIconOpensItsPage) {
    start();
    keys({"BackSpace", "BackSpace", "BackSpace"});  // R past App and Netplay
    waitLog("tabidx = 5\n");
    // The settings grid's first page, Display focused.
    shot("30-settings", [](const devsim::Screenshot& s) {
        return s.count(kTabMark, accent) > 300 && s.count({27, 105, 280, 240}, accent) > 1000;
    });
    struct Page {
        std::vector<std::string> move;  // from the icon before
        const char* name;
        const char* built;  // the page window's line once its page is built; null for a window of its own
    };
    const Page pages[] = {
        {{}, "31-display", "createMenu 36, "},
        {{"Right"}, "32-volume", "createMenu 37, "},
        {{"Right"}, "33-wifi", nullptr},
        {{"Right"}, "34-hotspot", nullptr},
        {{"Left", "Left", "Left", "Down"}, "35-bluetooth", "createMenu 29, "},
        {{"Right"}, "36-theme", "createMenu 24, "},
        {{"Right"}, "37-keymap", "createMenu 39, "},
        {{"Right"}, "38-system", "createMenu 40, "},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.name);
        if (!page.move.empty()) keys(page.move);
        keys({"space"});
        if (page.built) waitLog(page.built);
        // A page has its title where the tabs have the current tab's mark.
        shot(page.name, [](const devsim::Screenshot& s) {
            return s.count(kTabMark, accent) == 0 && s.count(kList, bright) > 300;
        });
        keys({"Control_L"});
        shot(std::string(page.name) + "-back",
             [](const devsim::Screenshot& s) { return s.count(kTabMark, accent) > 300; });
        ASSERT_TRUE(mLauncher.running()) << mLauncher.err();
    }
}

// The settings tab's last entry opens the store, which fetches the
// catalogue of the server that system.json names and lists its
// categories; a category opens its packages, and B goes back to the tabs.
TEST_F(LauncherPages, TheSettingsTabsLastEntryOpensTheStore) {
    store_test::freshStorage();
    store_test::FixtureServer server(store_test::kFirstStore);
    ASSERT_TRUE(server.up());
    // The saved server is kept while the list of servers names one.
    devsim::writeFile(store_paths::kStoreUrlsFile, R"([{"name": "First", "url": ")" + server.value() + "\"}]");
    devsim::writeFile("/mnt/UDISK/system.json", R"({"vol": 3, "storeurl": ")" + server.value() + "\"}");
    start();
    keys({"BackSpace", "BackSpace", "BackSpace"});
    waitLog("tabidx = 5\n");
    keys({"Down", "Right", "Right", "Right", "Right", "space"});  // Display, Bluetooth, then right to the last
    waitLog("createMenu 30, ");
    waitLog("MarketMenu 2 ");  // the third of the fixture's categories
    // The first category focused, with its red icon.
    const devsim::Screenshot store = shot("38-store", [](const devsim::Screenshot& s) {
        return s.count({10, 80, 1260, 110}, accent) > 1000 &&
               s.count({0, 80, 200, 145}, [](const devsim::Rgba& c) { return c.r > 200 && c.g < 90; }) > 1000;
    });
    // The rows begin where other lists begin; the label stands clear of the
    // frame's edge and the icon beside the two lines, not under the first.
    const devsim::Area frame = store.box({640, 80, 1, 160}, accent);
    EXPECT_LE(frame.y, 90);
    const devsim::Area lines = store.box({77, frame.y + 4, 600, frame.h - 8}, textInk);
    EXPECT_GE(lines.y - frame.y, 8);
    const devsim::Area icon =
        store.box({20, frame.y, 60, frame.h}, [](const devsim::Rgba& c) { return c.r > 200 && c.g < 90; });
    EXPECT_NEAR(middle(icon), middle(lines), 4);
    // Three categories, three rows of 116 (the frame 7 below a row's top):
    // no blank row below them.
    const int rowsTop = frame.y - 7;
    EXPECT_EQ(linesOverThePage(store, {20, rowsTop + 3 * 116, 1240, 645 - (rowsTop + 3 * 116)}), 0);
    EXPECT_TRUE(devsim::fileExists("/mnt/UDISK/Store/.cache/index.json"));
    auto wget = devsim::callsOf("wget-ssl");
    ASSERT_FALSE(wget.empty());
    EXPECT_EQ(wget.back().back(), server.value() + "/store/cache.zip");
    keys({"space"});
    waitLog("StoreListMenu 0 ");
    // The first package's yellow icon where the categories had the red one.
    const devsim::Screenshot category = shot("39-store-category", [](const devsim::Screenshot& s) {
        return s.count({10, 80, 1260, 110}, accent) > 1000 && s.count(kTabMark, accent) == 0 &&
               s.count({0, 80, 200, 145}, [](const devsim::Rgba& c) { return c.r > 200 && c.g > 160 && c.b < 90; }) >
                   1000;
    });
    // Two packages, two rows.
    EXPECT_EQ(linesOverThePage(category, {20, rowsTop + 2 * 116, 1240, 645 - (rowsTop + 2 * 116)}), 0);
    keys({"Control_L", "Control_L"});
    shot("39-store-back", [](const devsim::Screenshot& s) {
        return s.count(kTabMark, accent) > 300 && s.count(kStoreTile, accent) > 1000;
    });
    ASSERT_TRUE(mLauncher.running()) << mLauncher.err();
}

}  // namespace
