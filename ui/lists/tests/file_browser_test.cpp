// The file browser list on real folders in the device, on a theme of
// one-colour pictures: moving in and out of folders (B, the ".." row, a
// folder named "Vol.."), the page a new folder starts with, the codes it
// hands up, the row icons, loading the root on a thread, and the held keys
// and X of a browser that asks for them.
#include "devsim.h"
#include "file_browser_menu.h"
#include "langutil.h"
#include "scan_state.h"
#include "skin.h"
#include "text_draw.h"
#include "theme_fixture.h"
#include "ui_hooks.h"
#include "ui_test_support.h"
#include "zorvik_action.h"
#include "zorvik_event.h"
#include "zorvik_listmenu.h"
#include "zorvik_logger.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The colours differ from one another, so a single pixel tells which picture was drawn there.
constexpr uint32_t kPage = 0xFF101010;
constexpr uint32_t kGame = 0xFF20A040;
constexpr uint32_t kFolder = 0xFFE0C000;
constexpr uint32_t kFile = 0xFF2020E0;
constexpr uint32_t kRowSel = 0xFF303840;
constexpr uint32_t kRow = 0xFF603020;

const std::vector<uitest::SolidPicture> kPictures = {
    {"skin/bg.png", 1280, 720, kPage},
    {"skin/ic-game.png", 48, 48, kGame},
    {"skin/ic-folder.png", 48, 48, kFolder},
    {"skin/ic-file.png", 48, 48, kFile},
    {"skin/bg-list-long-a.png", 1260, 96, kRowSel},
    {"skin/bg-list-long-n.png", 1260, 96, kRow},
};

const std::string kRoot = "/tmp/filebrowser/mnt";

// Drops the alpha byte, so that a pixel and a constant are compared by colour alone.
uint32_t rgbAt(int x, int y) { return uitest::pixelAt(x, y) & 0xFFFFFF; }
uint32_t rgb(uint32_t argb) { return argb & 0xFFFFFF; }

// As the launcher's file action: a folder asks for itself, a file gives a
// code by its name.
class EntryAction : public Action {
public:
    EntryAction(std::string path, int kind) : Action(-1), mPath(std::move(path)), mKind(kind) {}
    // A folder only queues a request and returns its result, 0 on success; the list changes when
    // the menu handles the event. For a file, "launch" is searched in the whole path, so no folder
    // on the way may contain it. Other files return a negative code, which the menu must turn into
    // -1.
    int dowork(void*) override {
        if (mKind == DIR_ENTRY_FOLDER) return requestFolderChange(mPath);
        return mPath.find("launch") != std::string::npos ? EVENT_QUIT_MAINUI : -5;
    }
    // The same code for folders and files, so the test of X does not depend on the row selected.
    int dowork2(void*) override { return kSecondAction; }
    static constexpr int kSecondAction = 77;
    std::string mPath;
    int mKind;
};

// Time moves only in press and is not set back between tests. A test of held keys therefore starts
// with a long gap, so that its first press does not continue an earlier run.
unsigned long sNow = 1000000;
unsigned long fakeClock() { return sNow; }

Action* entryAction(const char* path, int kind) { return new EntryAction(path, kind); }
bool everyFile(const char*, const char*) { return true; }

void touch(const std::string& path) { close(open(path.c_str(), O_CREAT | O_WRONLY, 0644)); }

// Reads through the menu's own accessors, so a menu without a list gives an empty result.
std::vector<std::string> shown(FileBrowserMenu& menu) {
    std::vector<std::string> out;
    for (int i = 0; i < menu.getListNum(); ++i) out.push_back(static_cast<DirEntryRow*>(menu.getItemByIndex(i))->label);
    return out;
}

class FileBrowser : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(uitest::startSolidTheme("/tmp/filebrowser", kPictures));
        initLang();
        // The hook must be in place before a menu is built and loaded, since the rows get their
        // actions then.
        gUiHooks.makeFileAction = entryAction;
        gUiHooks.fileFilter = everyFile;
        devsim::removePath(kRoot);
        devsim::makeFolders(kRoot + "/Vol../inner");
        devsim::makeFolders(kRoot + "/games/five");
        touch(kRoot + "/games/x.nes");
        for (const char* name : {"1", "2", "3", "4"}) touch(kRoot + "/games/five/" + name);
        // Numbers from 10 to 39 all have two digits, so byte order is also numeric order.
        for (int i = 0; i < 30; ++i) devsim::makeFolders(kRoot + "/many/d" + std::to_string(10 + i));
        touch(kRoot + "/launch.nes");
        touch(kRoot + "/broken.nes");
    }
    static void TearDownTestSuite() {
        gUiHooks.makeFileAction = nullptr;
        gUiHooks.fileFilter = nullptr;
    }
    void SetUp() override {
        uitest::drainEvents();
        // Throws away a folder an earlier test may have left pending; an EVENT_CHDIR sent by this
        // test would otherwise open it.
        takePendingFolder();
        gListKeyClock = fakeClock;
    }
    // Puts back the real clock, so tests outside this fixture do not run on a time that stands
    // still.
    void TearDown() override { gListKeyClock = systemms; }
    // Advances the clock, empties the queue, then handles one code. The default gap of 30 ms makes
    // successive presses look like a held key. Because the queue is emptied, a folder change that
    // A has just queued must be handled without another press, as open does.
    static int press(FileBrowserMenu& menu, int code, unsigned long msApart = 30) {
        sNow += msApart;
        uitest::drainEvents();
        uitest::pushCode(code);
        return menu.eventHandling();
    }
    // A on the row labelled name, then the folder change it asked for.
    static int open(FileBrowserMenu& menu, const std::string& name) {
        std::vector<std::string> rows = shown(menu);
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i] == name) menu.mCurrentPos = static_cast<int>(i);
        }
        EXPECT_EQ(press(menu, KEY_A), 0) << name;
        SDL_Event event;
        // Peeking leaves the event in the queue, where eventHandling below finds it.
        EXPECT_EQ(SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_USEREVENT, SDL_USEREVENT), 1) << "EVENT_CHDIR";
        // Events below SDL_USEREVENT are dropped because the menu is run just once, and one of
        // them could take the place of the folder change.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_USEREVENT - 1);  // the video driver's own
        return menu.eventHandling();
    }
};

TEST_F(FileBrowser, FoldersOpenAndBGoesBackUpToTheRoot) {
    FileBrowserMenu menu(kRoot.c_str());
    EXPECT_EQ(menu.getListNum(), 0) << "nothing read before the owner loads the root";
    // The test plays the owner: the menu shows whatever list mItemsPtr points to, and the browser
    // that loaded it keeps track of the current folder.
    menu.mItemsPtr = menu.mBrowser.LoadDir(kRoot.c_str());
    EXPECT_EQ(shown(menu), (std::vector<std::string>{"Vol..", "games", "many", "broken.nes", "launch.nes"}));
    EXPECT_EQ(press(menu, KEY_B), EVENT_CLOSE_WINDOW) << "at the root";

    EXPECT_EQ(open(menu, "games"), -1);
    EXPECT_EQ(shown(menu), (std::vector<std::string>{"..", "five", "x.nes"}));
    // Moves the selection off the first row, so the 0 checked after B can only come from the
    // change of folder.
    menu.mCurrentPos = 2;
    EXPECT_EQ(press(menu, KEY_B), -1);
    EXPECT_EQ(shown(menu), (std::vector<std::string>{"Vol..", "games", "many", "broken.nes", "launch.nes"}));
    EXPECT_EQ(menu.mCurrentPos, 0) << "the parent from its first row";

    EXPECT_EQ(open(menu, "Vol.."), -1);
    EXPECT_EQ(shown(menu), (std::vector<std::string>{"..", "inner"})) << "a folder, not the parent";
    EXPECT_EQ(open(menu, "inner"), -1);
    // The row's path ends in "/Vol../inner/..", so its last component is a real "..", and the
    // browser goes up to "Vol..".
    EXPECT_EQ(open(menu, ".."), -1);
    EXPECT_EQ(shown(menu), (std::vector<std::string>{"..", "inner"}));
    // Without mXRunsSecondAction, X does the same as B: up one folder, then close at the root.
    EXPECT_EQ(press(menu, KEY_X), -1);
    EXPECT_TRUE(menu.mBrowser.atRoot());
    EXPECT_EQ(press(menu, KEY_X), EVENT_CLOSE_WINDOW);
}

TEST_F(FileBrowser, ChoosingAFileGivesItsActionsCode) {
    FileBrowserMenu menu(kRoot.c_str());
    menu.mItemsPtr = menu.mBrowser.LoadDir(kRoot.c_str());
    // The root's rows are three folders, then broken.nes at 3 and launch.nes at 4.
    menu.mCurrentPos = 4;  // launch.nes
    EXPECT_EQ(press(menu, KEY_Y), EVENT_QUIT_MAINUI);
    menu.mCurrentPos = 3;  // broken.nes: its action fails
    // The action returns -5, but negative codes are not handed up as they are.
    EXPECT_EQ(press(menu, KEY_A), -1);
    // A change nobody asked for, and keys the list has no use for.
    EXPECT_EQ(press(menu, EVENT_CHDIR), -1);
    EXPECT_EQ(shown(menu).size(), 5u);
    for (int code : {KEY_LEFT, KEY_RIGHT, KEY_START, KEY_HOTKEY1, EVENT_NOTIFY}) EXPECT_EQ(press(menu, code), -1);
    // These concern the owner and not the list, so they come back unchanged.
    for (int code : {KEY_MENU_KEY, EVENT_REFRESH, EVENT_SDCARD_MOUNTED, EVENT_SDCARD_UMOUNTED, EVENT_EXTUDISK_MOUNTED,
                     EVENT_EXTUDISK_UMOUNTED}) {
        EXPECT_EQ(press(menu, code), code);
    }
    EXPECT_EQ(press(menu, KEY_UP), -1);
    EXPECT_EQ(menu.mCurrentPos, 2);
    menu.mCurrentPos = 0;
    EXPECT_EQ(press(menu, KEY_UP), -1);
    EXPECT_EQ(menu.mCurrentPos, 4) << "round to the last row";
    EXPECT_EQ(press(menu, KEY_DOWN), -1);
    EXPECT_EQ(menu.mCurrentPos, 0);

    gUiHooks.makeFileAction = nullptr;
    // Built and loaded while the hook is null, so its rows have no action. The hook is restored
    // before the key press, which shows that the action is fixed when the row is made.
    FileBrowserMenu bare(kRoot.c_str());
    bare.mItemsPtr = bare.mBrowser.LoadDir(kRoot.c_str());
    gUiHooks.makeFileAction = entryAction;
    EXPECT_EQ(press(bare, KEY_A), -1) << "a row without an action";
}

TEST_F(FileBrowser, ANewFolderStartsAtItsFirstRow) {
    FileBrowserMenu menu(kRoot.c_str());
    menu.mItemsPtr = menu.mBrowser.LoadDir((kRoot + "/many").c_str());
    menu.mCurrentPos = 13;
    menu.placePage();
    // A page has six rows, and a selection below the page becomes its last row: 13 - 5 = 8.
    EXPECT_EQ(menu.mPageStartPos, 8);
    EXPECT_EQ(menu.mPageEndPos, 13);
    menu.mCurrentPos = 10;
    menu.placePage();
    EXPECT_EQ(menu.mPageStartPos, 8) << "the page moves only when the selection leaves it";
    // The root of "games" has 3 rows from a page of 8-13.
    menu.mItemsPtr = menu.mBrowser.LoadDir(kRoot.c_str());
    ASSERT_EQ(open(menu, "games"), -1);
    menu.placePage();
    EXPECT_EQ(menu.mCurrentPos, 0);
    EXPECT_EQ(menu.mPageStartPos, 0);
    // Three rows are fewer than a page, so the end is the last row, 3 - 1 = 2.
    EXPECT_EQ(menu.mPageEndPos, 2);
    // Five rows from that folder of three: all at once.
    ASSERT_EQ(open(menu, "five"), -1);
    menu.placePage();
    // The end must grow again from 2 to 4; a page end kept from the smaller folder would hide two
    // rows.
    EXPECT_EQ(menu.mPageEndPos, 4);
    uitest::clearScreen(kPage);
    menu.draw();
    for (int row = 0; row < 5; ++row) {
        // Rows start at y 80 and are 96 high, so 48 more is the middle of a row: 128 for the
        // first. At x 1000 no label or icon is in the way.
        EXPECT_EQ(rgbAt(1000, 80 + 96 * row + 48), rgb(row == 0 ? kRowSel : kRow)) << row;
    }
    EXPECT_EQ(rgbAt(1000, 80 + 96 * 5 + 48), rgb(kPage));
}

TEST_F(FileBrowser, RowsShowTheIconOfTheirKind) {
    FileBrowserMenu menu(kRoot.c_str());
    // Loaded as a root, games has no ".." row: "five" is first and selected, "x.nes" second.
    menu.mItemsPtr = menu.mBrowser.LoadDir((kRoot + "/games").c_str());
    clearTextCache();
    uitest::clearScreen(kPage);
    menu.draw();
    // Rows from {10, 80}: icon 30 in, centred in the 96 pixel row.
    EXPECT_EQ(rgbAt(10 + 30 + 1, 80 + 24 + 1), rgb(kFolder));
    EXPECT_EQ(rgbAt(10 + 29, 80 + 24 + 1), rgb(kRowSel));
    EXPECT_EQ(rgbAt(10 + 30 + 1, 176 + 24 + 1), rgb(kGame));
    // The search starts at the icon's right edge, x 88, and looks for pixels that differ from the
    // colour of an unselected row. The label must begin 5 to 8 pixels further on.
    const SDL_Rect label = uitest::inkBox({10 + 30 + 48, 176, 600, 96}, kRow);
    EXPECT_GE(label.x, 10 + 30 + 48 + 5);
    EXPECT_LE(label.x, 10 + 30 + 48 + 8);
    EXPECT_TRUE(uitest::drewText(gListFontTxt, "x.nes", gListColorTxt));

    FileBrowserMenu zones("/usr/share/zoneinfo");
    // Read as a root, so the first row is a file and not "..".
    zones.mItemsPtr = zones.mBrowser.LoadDir("/usr/share/zoneinfo/Indian");
    ASSERT_GT(zones.getListNum(), 0);
    uitest::clearScreen(kPage);
    zones.draw();
    EXPECT_EQ(rgbAt(10 + 30 + 1, 80 + 24 + 1), rgb(kFile)) << "a time zone is a plain file";
}

TEST_F(FileBrowser, TheRootLoadsOnAThreadThatEndsTheScan) {
    FileBrowserMenu menu(kRoot.c_str());
    // Raised here as the starter of the scan would do; the thread has to lower it when the list is
    // ready.
    sScanning.store(true);
    SDL_Thread* thread = SDL_CreateThread(prepare_file_browser_thread, "rombrowser", &menu);
    ASSERT_NE(thread, nullptr);
    int status = -1;
    // Waiting for the thread comes before any look at the menu, which the thread fills in.
    SDL_WaitThread(thread, &status);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(sScanning.load());
    EXPECT_EQ(menu.getListNum(), 5);
}

// "many", read as a root, holds 30 folders. The launcher's pages keep one row a key
// however fast the keys come; a browser that asks pages after ten repeats.
TEST_F(FileBrowser, HeldUpAndDownPageOnlyWhenAsked) {
    struct Case {
        bool paging;
        int afterTenRepeats, afterEleven, afterTwelve, afterPause, upAfterPause, heldUp;
    };
    // The first press gives row 1 and ten repeats row 11. With paging the next two add 6 each, 17
    // and 23, otherwise 12 and 13. A gap of 200 ms starts a new run of single rows, while 199 ms
    // still counts as held: from 23, ten UP repeats reach 13 and the eleventh pages to 7.
    for (const Case& c : {Case{false, 11, 12, 13, 14, 13, 2}, Case{true, 11, 17, 23, 24, 23, 7}}) {
        FileBrowserMenu menu(kRoot.c_str());
        menu.mPageWhenHeld = c.paging;
        menu.mItemsPtr = menu.mBrowser.LoadDir((kRoot + "/many").c_str());
        ASSERT_EQ(menu.getListNum(), 30);
        EXPECT_EQ(press(menu, KEY_DOWN, 1000), -1);  // the press: a new run
        for (int repeat = 1; repeat <= 10; ++repeat) press(menu, KEY_DOWN);
        EXPECT_EQ(menu.mCurrentPos, c.afterTenRepeats) << c.paging;
        EXPECT_EQ(press(menu, KEY_DOWN), -1);
        EXPECT_EQ(menu.mCurrentPos, c.afterEleven) << c.paging;
        press(menu, KEY_DOWN);
        EXPECT_EQ(menu.mCurrentPos, c.afterTwelve) << c.paging;
        press(menu, KEY_DOWN, 200);  // a pause of 200 ms starts again
        EXPECT_EQ(menu.mCurrentPos, c.afterPause) << c.paging;
        press(menu, KEY_UP, 500);
        EXPECT_EQ(menu.mCurrentPos, c.upAfterPause) << c.paging;
        for (int repeat = 1; repeat <= 11; ++repeat) EXPECT_EQ(press(menu, KEY_UP, 199), -1);
        EXPECT_EQ(menu.mCurrentPos, c.heldUp) << c.paging << ": eleven UP repeats 199 ms apart";
    }
}

TEST_F(FileBrowser, HeldPagesStopAtTheEnds) {
    FileBrowserMenu menu(kRoot.c_str());
    menu.mPageWhenHeld = true;
    menu.mItemsPtr = menu.mBrowser.LoadDir((kRoot + "/many").c_str());
    // Row 11 after ten repeats, then 17, 23 and 29; the fourteenth repeat would reach 35 and is
    // held at the last row.
    for (int repeat = 0; repeat <= 14; ++repeat) press(menu, KEY_DOWN, repeat == 0 ? 1000 : 30);
    EXPECT_EQ(menu.mCurrentPos, 29) << "11 rows, then pages to the last row, no wrap";
    // A new run from 29: 28, then 18 after ten repeats, then 12, 6 and 0. The last three repeats
    // stay at 0 and do not wrap to the end, as a single UP does.
    for (int repeat = 0; repeat <= 16; ++repeat) press(menu, KEY_UP, repeat == 0 ? 1000 : 30);
    EXPECT_EQ(menu.mCurrentPos, 0);
}

TEST_F(FileBrowser, XRunsTheRowsSecondActionWhenAsked) {
    FileBrowserMenu menu(kRoot.c_str());
    menu.mXRunsSecondAction = true;
    menu.mItemsPtr = menu.mBrowser.LoadDir(kRoot.c_str());
    // The first row is a folder here, and its second action still runs in place of closing the
    // window.
    EXPECT_EQ(press(menu, KEY_X), EntryAction::kSecondAction) << "at the root: no close";
    ASSERT_EQ(open(menu, "games"), -1);
    menu.mCurrentPos = 2;
    EXPECT_EQ(press(menu, KEY_X), EntryAction::kSecondAction);
    EXPECT_EQ(shown(menu), (std::vector<std::string>{"..", "five", "x.nes"})) << "still in games";
    EXPECT_EQ(menu.mCurrentPos, 2);
    // The flag changes X alone; B is then the key that leaves the folder.
    EXPECT_EQ(press(menu, KEY_B), -1) << "B still goes up";
    EXPECT_TRUE(menu.mBrowser.atRoot());
}

}  // namespace
