/*
 * Shows a keyboard beside a list of ROM search results, over one emulator's database or over those
 * of all emulators. The base class handles focus, drawing and the row menu through list() and
 * favouriteType(), which each derived window answers for its own list. Typed text reaches the list
 * through a refresh action that starts a background search, while restoreState repeats the saved
 * search directly before it places the list. registerSearchWindows connects both windows to the
 * search actions and to the rebuilding of a saved window stack.
 */
#include "search_windows.h"

#include "choice_popup.h"
#include "db_cached_text_menu.h"
#include "emu_action.h"
#include "emu_items.h"
#include "favourite_actions.h"
#include "langutil.h"
#include "list_rows.h"
#include "multi_db_cached_text_menu.h"
#include "page_factory.h"
#include "page_frame.h"
#include "rom_db_names.h"
#include "screenwrapper.h"
#include "search_calls.h"
#include "text_ids.h"
#include "text_menu.h"
#include "theme_path.h"
#include "window_types.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

#include <algorithm>
#include <cstring>

namespace {

// The rows, drawn from x 590, end at 1270: 10 px from the screen's edge,
// as the keyboard's panel keeps from the other.
const SDL_Rect kListRect = {580, 80, 680, 582};
const int kRows = 5;

// A choice of the row menu that keeps the result row alive while the
// pop-up is open: the worker may drop it from its cache meanwhile.
class HeldRowChoice : public TextMenuItem {
public:
    // Both choices of one menu share the same pointer, so the row lives at least until the last of
    // them is gone.
    HeldRowChoice(int textId, Action* action, bool owned, std::shared_ptr<void> row)
        : TextMenuItem(nullptr, action, owned), mRow(std::move(row)) {
        labelidx = textId;
    }

private:
    std::shared_ptr<void> mRow;
};

class SingleDBSearchRefreshAction : public Action {
public:
    explicit SingleDBSearchRefreshAction(DBCachedTextMenu* menu) : Action(MENU_SEARCH_EMU), mMenu(menu) {}
    int dowork(void* arg) override {
        const char* text = static_cast<const char*>(arg);
        // The typed text stays out of the log.
        tprintf("imeinput %d characters\n", static_cast<int>(strlen(text)));
        // Only starts the search; the results arrive while the keyboard stays usable.
        mMenu->searchInBackground(text);
        return -1;
    }
    DBCachedTextMenu* mMenu;
};

// Used when a saved search is restored. The old sources are cleared even for an empty text, which
// therefore leaves the list without any. The row count is read after prepare and limited to what
// exists: from 0 with 3 hits asks for min(5, 3) = 3 rows, with 40 hits for 5.
void searchAll(MultiDBCachedTextMenu* menu, const char* text, int from, const char* what) {
    menu->clearSources();
    menu->mSearchStr = text;
    if (menu->mSearchStr.empty()) return;
    menu->prepare();
    const int count = std::min(kRows, menu->mListNum - from);
    tprintf("%s prepareBGWorkers index=%d, lenreq=%d\n", what, from, count);
    menu->prepareBGWorkers(from, count);
}

class MultiDBSearchRefreshAction : public Action {
public:
    explicit MultiDBSearchRefreshAction(MultiDBCachedTextMenu* menu) : Action(MENU_SEARCH_ALL), mMenu(menu) {}
    int dowork(void* arg) override {
        const char* text = static_cast<const char*>(arg);
        tprintf("imeinput %d characters\n", static_cast<int>(strlen(text)));
        mMenu->searchInBackground(text);
        return -1;
    }
    MultiDBCachedTextMenu* mMenu;
};

bool numbers(cJSON* a, cJSON* b, cJSON* c) { return cJSON_IsNumber(a) && cJSON_IsNumber(b) && cJSON_IsNumber(c); }

}  // namespace

// The panel picture may be null if it does not load; draw tests for that.
RomSearchWindow::RomSearchWindow(int type)
    : ZorvisWindow(STRING_SEARCH, type), mKeyboardBG(LoadZorvikSurface(gThemePath, "skin/search-keyboard-bg.png")) {}

RomSearchWindow::~RomSearchWindow() { delete mKeyboardBG; }

// Calls the virtual list(), so it belongs in the body of a derived constructor: by then the
// derived list exists and the call reaches the derived class, which it would not do from the base
// constructor. The list starts unfocused.
void RomSearchWindow::makeKeyboard(Action* refresh) {
    mIme.reset(new ImeWidget(imeSearchResource(), refresh, STRING_SEARCH, true, false));
    DBListMenu* menu = list();
    SDL_Rect rect = kListRect;
    menu->updateRectAndNum(rect, kRows);
    menu->setDrawNum(false);
    menu->setDrawThumb(false);
    menu->mDrawItemThumb = true;
    menu->mEmptyTextInRect = true;
    menu->mFocused = false;
}

// The one place that moves the focus: it sets all three flags together, so keyboard and list are
// never both focused by it.
void RomSearchWindow::focusKeyboard(bool on) {
    mImeFocused = on;
    mIme->setFocused(on);
    list()->mFocused = !on;
}

// One side at a time gets the input. LEFT and RIGHT codes both switch to the other side, from
// either one, so the focus goes round in a circle. The code is returned in each case, also after
// it was used here.
int RomSearchWindow::eventHandling() {
    if (mImeFocused) {
        const int code = mIme->handleKey(wait_event(nullptr));
        if (code == EVENT_FOCUS_LEFT || code == EVENT_FOCUS_RIGHT) focusKeyboard(false);
        return code;
    }
    const int code = list()->eventHandling();
    if (code == EVENT_FOCUS_LEFT || code == EVENT_FOCUS_RIGHT) focusKeyboard(true);
    if (code == KEY_MENU_KEY) openRowMenu();
    return code;
}

void RomSearchWindow::openRowMenu() {
    DBListMenu* menu = list();
    auto* row = static_cast<TextMenuItem*>(menu->getItemByIndex(menu->mCurrentPos));
    if (!row || !row->getAction() || !row->getAction()->showmenu()) return;
    // Taken before the pop-up opens; AddFavoriteAction below gets the plain row pointer and
    // depends on this handle to keep it valid.
    std::shared_ptr<void> held = menu->shareHeldRow(row);
    TextMenu* choices = newChoiceMenu();
    // Not owned, because the action belongs to the row; the favourite action is new and is owned
    // by its choice. The 2 passed to pushChoicePopup is the number of choices added here.
    choices->mItemList.push_back(new HeldRowChoice(STRING_OPEN, row->getAction(), false, held));
    choices->mItemList.push_back(new HeldRowChoice(
        STRING_ADD_FAVOURITE, new AddFavoriteAction(favouriteType(row->getAction()), row), true, held));
    pushChoicePopup(STRING_FAVORITE, choices, 2, true);
}

void RomSearchWindow::refresh() { list()->refresh(); }

// Painted from back to front: page background, keyboard panel, list, then the keyboard over its
// panel.
void RomSearchWindow::draw() {
    draw_back(getLangStr(mTitleStrIdx), mType, mBgStr, mThemeColor, mEffectSh);
    if (mKeyboardBG) drawPictureAt(mKeyboardBG, 10, 80);
    list()->draw();
    mIme->draw();
}

void RomSearchWindow::savePosition(cJSON* json) const {
    DBListMenu* menu = list();
    cJSON_AddNumberToObject(json, "currpos", menu->mCurrentPos);
    cJSON_AddNumberToObject(json, "pagestart", menu->mPageStartPos);
    cJSON_AddNumberToObject(json, "pageend", menu->mPageEndPos);
    cJSON_AddStringToObject(json, "searchstr", menu->mSearchStr.c_str());
}

// With a null emulator, as for a saved window, the database stays closed until restoreState has
// found the emulator.
SingleDBSearchWindow::SingleDBSearchWindow(const char* name, EmuItem* emu, const char* search)
    : RomSearchWindow(MENU_SEARCH_EMU),
      mMenu(new DBCachedTextMenu(name, emu, MENU_SEARCH_EMU, search, "skin/list-item-2line-short-bg-f.png",
                                 "skin/list-item-2line-short-bg-n.png")),
      mEmu(emu),
      mNameStr(name) {
    mMenu->mYSpaceInList = 8;
    makeKeyboard(new SingleDBSearchRefreshAction(mMenu));
    if (emu) open(emu);
}

SingleDBSearchWindow::~SingleDBSearchWindow() {
    // The keyboard goes first, since its refresh action holds a plain pointer to the list.
    mIme.reset();
    delete mMenu;
}

DBListMenu* SingleDBSearchWindow::list() const { return mMenu; }

// The row's action does not matter here: each result comes from the one catalogue emulator's ROM
// list, so the type is fixed.
int SingleDBSearchWindow::favouriteType(Action* rowAction) const {
    (void)rowAction;
    return MENU_EMU_ROMS;
}

// The emulator's database, empty until text is typed (top rows lie in ".").
void SingleDBSearchWindow::open(EmuItem* emu) {
    // Needed for a restored window, whose list was constructed without an emulator.
    mMenu->mEmu = emu;
    mMenu->prepareDB(romDbPath(emu->rompath).c_str(), romDbBaseName(emu->rompath).c_str(), "");
    mBgStr = emu->background;
    mThemeColor = emu->themecolor;
    mEffectSh = emu->effectsh;
}

void SingleDBSearchWindow::saveState(cJSON* json2save) {
    savePosition(json2save);
    cJSON_AddStringToObject(json2save, "bgstr", mBgStr.c_str());
    cJSON_AddStringToObject(json2save, "namestr", mNameStr.c_str());
    if (mEmu) cJSON_AddStringToObject(json2save, "emulaunch", mEmu->launch.c_str());
}

// The steps build on each other: the name and emulator are read first, then the database is
// opened, the search repeated, and the position set last because it counts rows of the search
// result. If no emulator is found, the database, search and position are all skipped.
int SingleDBSearchWindow::restoreState(cJSON* jsonloaded) {
    cJSON* pos = cJSON_GetObjectItem(jsonloaded, "currpos");
    cJSON* start = cJSON_GetObjectItem(jsonloaded, "pagestart");
    cJSON* end = cJSON_GetObjectItem(jsonloaded, "pageend");
    cJSON* search = cJSON_GetObjectItem(jsonloaded, "searchstr");
    cJSON* bg = cJSON_GetObjectItem(jsonloaded, "bgstr");
    cJSON* name = cJSON_GetObjectItem(jsonloaded, "namestr");
    cJSON* launch = cJSON_GetObjectItem(jsonloaded, "emulaunch");
    if (cJSON_IsString(name)) mNameStr = name->valuestring;
    // A missing key keeps the present emulator; a launch text that matches none clears it.
    if (launch) mEmu = cJSON_IsString(launch) ? findEmuByLaunch(launch->valuestring) : nullptr;
    if (mEmu) {
        mMenu->mKeyPrefix = mNameStr;
        open(mEmu);
        if (cJSON_IsString(search)) mMenu->search(search->valuestring);
        if (numbers(pos, start, end)) mMenu->restorePos(pos->valueint, start->valueint, end->valueint);
    }
    // Must follow open, which sets the emulator's own background; the saved one replaces it.
    if (cJSON_IsString(bg)) mBgStr = bg->valuestring;
    return 0;
}

MultipleDBSearchWindow::MultipleDBSearchWindow()
    : RomSearchWindow(MENU_SEARCH_ALL), mMenu(new MultiDBCachedTextMenu("")) {
    makeKeyboard(new MultiDBSearchRefreshAction(mMenu));
}

MultipleDBSearchWindow::~MultipleDBSearchWindow() {
    mIme.reset();
    delete mMenu;
}

DBListMenu* MultipleDBSearchWindow::list() const { return mMenu; }

// The results mix emulators of different types, so the type comes from the row's action. It must
// not be null; openRowMenu has tested it before.
int MultipleDBSearchWindow::favouriteType(Action* rowAction) const { return rowAction->mWinType; }

void MultipleDBSearchWindow::saveState(cJSON* json2save) { savePosition(json2save); }

// Repeats the search first, which requests the top rows, then moves to the saved page and requests
// the rows of that page.
int MultipleDBSearchWindow::restoreState(cJSON* jsonloaded) {
    cJSON* pos = cJSON_GetObjectItem(jsonloaded, "currpos");
    cJSON* start = cJSON_GetObjectItem(jsonloaded, "pagestart");
    cJSON* end = cJSON_GetObjectItem(jsonloaded, "pageend");
    cJSON* search = cJSON_GetObjectItem(jsonloaded, "searchstr");
    if (cJSON_IsString(search)) searchAll(mMenu, search->valuestring, 0, "fetchForward");
    if (numbers(pos, start, end)) {
        // The qualified name calls the ListMenu version directly, without virtual dispatch; the
        // rows are then requested explicitly below.
        mMenu->ListMenu::restorePos(pos->valueint, start->valueint, end->valueint);
        // The page end is inclusive: rows 10 to 14 give 14 - 10 + 1 = 5. An end of 0 is taken as
        // not set and asks for a full page of 5.
        const int count = mMenu->mPageEndPos == 0 ? kRows : mMenu->mPageEndPos - mMenu->mPageStartPos + 1;
        tprintf("restorePos prepareBGWorkers index=%d, lenreq=%d\n", start->valueint, count);
        mMenu->prepareBGWorkers(start->valueint, count);
    }
    return 0;
}

namespace {

// Reads the label at once, so emu must not be null; PopupSearchIME tests it before the call.
ZorvisWindow* newEmuSearch(EmuItem* emu) { return new SingleDBSearchWindow(emu->label.c_str(), emu, ""); }
ZorvisWindow* newGlobalSearch() { return new MultipleDBSearchWindow(); }
// Ignores the saved title and type, as the class sets its own, and leaves name, emulator and
// search to restoreState.
ZorvisWindow* restoredEmuSearch(int, int) { return new SingleDBSearchWindow("", nullptr, ""); }
ZorvisWindow* restoredGlobalSearch(int, int) { return new MultipleDBSearchWindow(); }

}  // namespace

// Has to run before a search is opened or a saved stack is rebuilt: until then the search actions
// open nothing and findWindow returns null for both types.
void registerSearchWindows() {
    gSearchCalls.newEmuSearch = newEmuSearch;
    gSearchCalls.newGlobalSearch = newGlobalSearch;
    registerWindow(MENU_SEARCH_EMU, restoredEmuSearch);
    registerWindow(MENU_SEARCH_ALL, restoredGlobalSearch);
}
