// One settings page on the screen, for a player's look and the keys of a
// test: "rows" (every kind of row the pages are made of), "display",
// "volume", "keymap", "system" (with the pages it opens), "system-de"
// (the same with a second language) or "theme" (over the rows page). Each frame on the screen is announced one frame
// later as "shown <cursor> <the cursor row's value>", so a test knows when
// to take its screenshot. B closes the page (which saves system.json) and
// ends the demo.
#include "demo_screen.h"
#include "file_action.h"
#include "file_browser_menu.h"
#include "file_types.h"
#include "langutil.h"
#include "launcher_key_shm.h"
#include "level_handlers.h"
#include "page_frame.h"
#include "screenwrapper.h"
#include "setting_pictures.h"
#include "setting_switches.h"
#include "settings_fixture.h"
#include "settings_pages.h"
#include "system_jobs.h"
#include "system_state.h"
#include "theme_fixture.h"
#include "theme_path.h"
#include "time_zone_page.h"
#include "ui_hooks.h"
#include "window_types.h"
#include "zorvik_dialog.h"
#include "zorvik_event.h"
#include "zorvik_window.h"

#include <SDL2/SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// The X and GL libraries keep a few buffers until exit; a sanitizer build
// would report them as the demo's status.
extern "C" int __lsan_is_turned_off() { return 1; }

namespace {

// A value that only shows, like the time zone row's.
class FixedValue : public ValueHandler {
public:
    explicit FixedValue(const char* text) : mText(text) {}
    int changeValue(int) override { return 1; }
    const char* getShowValue() override { return mText; }
    const char* mText;
};

// Every kind of row: ticked label, label with value, picture, text in
// place of a picture, switch, value between arrows, plain value.
class RowsPage : public SettingMenu {
public:
    explicit RowsPage(KeyShmInfo* shm) : mTick(LoadZorvikSurface(gThemePath, "skin/tick-focused.png")) {
        appendRow(new SettingItem(mSelBG, mNormalBG, STRING_DEFAULT, "", nullptr, mTick));
        insertSettingItem(STRING_MEMORY, "1024M");
        appendRow(new SettingIconItem(mSelBG, mNormalBG, LoadZorvikSurface(gThemePath, "skin/ic-game.png"), "Game"));
        appendRow(new SettingIconItem(mSelBG, mNormalBG, nullptr, "Deutsch"));
        addSwitchRow(STRING_NETPLAY, new NetplaySwitch(shm), mSwitches);
        addValueRow(STRING_VOLUME, new VolumeHandler(shm), mValues.look());
        addValueRow(STRING_TIME_ZONE, new FixedValue("Europe/Paris"), ValueRowLook{});
    }
    ~RowsPage() override {
        freeListItem();
        delete mTick;
    }

private:
    ZorvikSurface* mTick;
    SwitchPictures mSwitches;
    ValueRowPictures mValues;
};

using settingstest::PageHost;

// The factory's part in the demo: a settings page in a window of its own.
void openPage(int title, int type, void*) {
    ListMenu* page = type == MENU_TIME_ZONE ? static_cast<ListMenu*>(buildTimeZonePage()) : buildSettingsPage(type);
    pushWindow(new PageHost(title, type, page ? page : new SettingMenu()));
}

// The launcher's file action on the zone browser's rows.
Action* fileActionOf(const char* path, int kind) { return new FileAction(path, kind); }
bool fileRowWanted(const char* name, const char* path) { return file_filter(name, path) != 0; }

// The jobs' stand-ins: the ROM data job deletes the list positions, and
// the wait for the system to go down is short enough for a screenshot.
int removeRomData(void*) {
    unlink("/mnt/romwinidx.json");
    return EVENT_CLOSE_WINDOW;
}
unsigned shortWait(unsigned) { return sleep(3); }

// The top window: "<cursor> <value>" of the first page (of the zone
// browser: "<cursor> <row name>"); a page opened on it first says its type
// ("w42 "); a dialog "dialog <title> <focus>".
std::string describe() {
    if (!gWinList || gWinList->empty()) return "";
    ZorvisWindow* top = gWinList->back();
    if (auto* dialog = dynamic_cast<DialogWindow*>(top))
        return "dialog " + std::to_string(dialog->mDialogTitleStrIdx) + " " + std::to_string(dialog->mSelect);
    auto* host = dynamic_cast<PageHost*>(top);
    if (!host) return "other";
    std::string state = gWinList->size() > 1 ? "w" + std::to_string(host->mType) + " " : "";
    state += std::to_string(host->mPage->mCurrentPos);
    // A folder opens a frame after its row is chosen: the row's name tells
    // which folder is shown.
    if (auto* browser = dynamic_cast<FileBrowserMenu*>(host->mPage)) {
        auto* row = static_cast<DirEntryRow*>(browser->getItemByIndex(browser->mCurrentPos));
        return row ? state + " " + row->label : state;
    }
    auto* page = dynamic_cast<SettingMenu*>(host->mPage);
    if (!page) return state;
    if (auto* row = dynamic_cast<SettingValueItem*>(page->rowAt(page->mCurrentPos))) {
        state += std::string(" ") + row->mBuf;
    } else if (auto* row = dynamic_cast<SettingSwitchItem*>(page->rowAt(page->mCurrentPos))) {
        state += row->mSwitchHandler->getValue() ? " on" : " off";
    }
    return state;
}

// Start of each frame: the previous one is on the screen now.
void announceFrame() { announceDrawn(describe()); }

}  // namespace

int main(int argc, char** argv) {
    const std::string which = argc > 1 ? argv[1] : "rows";
    // "system-de": a second language is installed.
    if (which == "system-de") {
        settingstest::enterTwoLanguageFolder("/tmp/settingsdemo", true);
    } else {
        uitest::enterAppFolder("/tmp/settingsdemo");
    }
    // Driven by keyboard keys: SDL's joystick stays off.
    if (startDemoDisplay("", SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) return 2;
    KeyShmInfo shm = {-1, nullptr};
    InitKeyShm(&shm);
    loadSystemState(&shm, nullptr);
    gStatusBarSources.keyShm = &shm;
    if (applyDemoLooks() != 0) return 2;
    gUiHooks.frameStart = announceFrame;

    std::vector<ThemeItem> themes = settingstest::fixtureThemes("/tmp/settingsdemo-themes");
    gSettingsPages = {&themes};
    gOpenPageWindow = openPage;
    gSystemJobHooks = {removeRomData, shortWait};
    gUiHooks.makeFileAction = fileActionOf;
    gUiHooks.fileFilter = fileRowWanted;
    InitKeyShm(launcherKeyShm());

    std::vector<ZorvisWindow*> windows;
    if (which == "display") {
        windows.push_back(new PageHost(STRING_DISPLAY, MENU_DISPLAY, buildSettingsPage(MENU_DISPLAY)));
    } else if (which == "volume") {
        windows.push_back(new PageHost(STRING_VOLUME_MENU, MENU_VOLUME, buildSettingsPage(MENU_VOLUME)));
    } else if (which == "keymap") {
        windows.push_back(new PageHost(STRING_KEYMAP, MENU_KEYMAP, buildSettingsPage(MENU_KEYMAP)));
    } else if (which == "system" || which == "system-de") {
        windows.push_back(new PageHost(STRING_SYSTEM, MENU_SYSTEM, buildSettingsPage(MENU_SYSTEM)));
    } else if (which == "theme") {
        // Over the rows page, which shows the chosen theme once the page closes.
        windows.push_back(new PageHost(STRING_SETTING, MENU_SYSTEM, new RowsPage(&shm)));
        windows.push_back(new PageHost(STRING_THEME, MENU_THEME, buildSettingsPage(MENU_THEME)));
    } else {
        windows.push_back(new PageHost(STRING_SETTING, MENU_SYSTEM, new RowsPage(&shm)));
    }
    runWindows(windows);
    stopDemoProgram();
    return 0;
}
