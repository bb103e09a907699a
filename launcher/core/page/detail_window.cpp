/*
 * Shows one game or app with its picture, number and name, steps through the rows of the list
 * underneath and launches what is shown. The details come first from a request or a saved state.
 * Once enough windows are on the stack, refresh() binds the list below and takes over its current
 * row. From then on step() moves that list's cursor and resetDetails() copies the row it lands on
 * into the fields that launch() and draw() work from.
 */
#include "detail_window.h"

#include "app_action.h"
#include "app_items.h"
#include "catalogue_lists.h"
#include "emu_action.h"
#include "emu_items.h"
#include "langutil.h"
#include "launch_handoff.h"
#include "launch_request.h"
#include "list_rows.h"
#include "page_frame.h"
#include "page_window.h"
#include "row_windows.h"
#include "screenwrapper.h"
#include "skin.h"
#include "text_draw.h"
#include "text_menu_drawer.h"
#include "theme_path.h"
#include "window_types.h"
#include "zorvik_event.h"
#include "zorvik_listmenu.h"
#include "zorvik_logger.h"

#include <SDL2/SDL_image.h>

#include <cstdio>

namespace {

// A name is cut every 15 bytes into at most four lines, so 60 bytes of ASCII still fit and the
// 61st brings the "..." ending.
const int kLineBytes = 15;
const int kMaxLines = 4;
const int kThumbW = 400, kThumbH = 580;
// The texts stand right of the picture, lines a font's line apart, so
// that neither covers the other in the theme's font.
const int kTextX = kThumbW + 169;

// True for the second and later bytes of a UTF-8 character; a cut in front of one would split the
// character.
bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The page window's list below the top window, or null.
ListMenu* listBelowTop() {
    // The caller's window is taken to be the top one, which puts the page at size - 2; with fewer
    // than three windows no list is looked for.
    if (!gWinList || gWinList->size() < 3) return nullptr;
    ZorvisWindow* below = (*gWinList)[gWinList->size() - 2];
    auto* page = dynamic_cast<MenuWindow*>(below);
    ListMenu* list = page ? page->mMenu : nullptr;
    tprintf("parent win is %s, %d: %p\n", page ? page->titleText().c_str() : "", below->mType,
            static_cast<void*>(list));
    return list;
}

// An emulator of gEmuList, else of gBestEmuList, whose ROM folder holds path.
EmuItem* emuOfRom(const std::string& path) {
    // The result points into the global vector, so it holds only until that vector is resized or
    // refilled.
    int found = findEmuByRomPath(gEmuList, path);
    tprintf("find emu %s return %d\n", path.c_str(), found);
    if (found >= 0) return &gEmuList[found];
    found = findEmuByRomPath(gBestEmuList, path);
    tprintf("find best %s return %d\n", path.c_str(), found);
    return found >= 0 ? &gBestEmuList[found] : nullptr;
}

}  // namespace

GameDetailWindow::GameDetailWindow(int titleStrIdx, int type) : ZorvisWindow(titleStrIdx, type) {}

GameDetailWindow::~GameDetailWindow() {
    delete mThumb;
    delete mStar;
}

void GameDetailWindow::take(const GameDetailRequest& request) {
    mGameName = request.name;
    mGamePath = request.path;
    mThumbPath = request.thumb;
    mGameIdx = request.index;
    mGameType = request.type;
    mFavourite = request.favourite;
    mBackground = request.background;
    mThemeColor = request.themecolor;
    mEffect = request.effectsh;
    splitNames();
}

// A name of 40 ASCII bytes gives bytes 0-14 and 15-29, each with a "-" unless it ends in a space,
// then the last 10 bytes as they are. The strict < keeps a name of exactly 15 bytes on one line.
void GameDetailWindow::splitNames() {
    mNameLines.clear();
    const size_t len = mGameName.size();
    size_t pos = 0;
    int count = 0;
    while (pos + kLineBytes < len && count < kMaxLines) {
        size_t end = pos + kLineBytes;
        while (end < len && continuation(static_cast<unsigned char>(mGameName[end]))) ++end;
        std::string line = mGameName.substr(pos, end - pos);
        ++count;
        // The fourth line gets no hyphen, since text left over after it turns into "..." below; a
        // cut that reached the end of the name has nothing to join.
        if (end < len && count != kMaxLines && line.back() != ' ') line += "-";
        mNameLines.push_back(line);
        pos = end;
    }
    if (pos < len) {
        if (count == kMaxLines) {
            mNameLines.back() += "...";
        } else {
            mNameLines.push_back(mGameName.substr(pos));
        }
    }
}

void GameDetailWindow::loadPictures() {
    tprintf("Gamedetail load thumbnail %s\n", mThumbPath.c_str());
    delete mThumb;
    // A game's cover fills the slot keeping its proportions; the theme's
    // placeholder, also for a cover that does not load, keeps its own size.
    SDL_Surface* cover = mThumbPath == kDefaultThumb ? nullptr : IMG_Load(mThumbPath.c_str());
    SDL_Surface* picture = cover ? cover : open_image(gThemePath, kDefaultThumb);
    mThumb = FittedZorvikSurface(picture, kThumbW, kThumbH, cover != nullptr);
    // The star is loaded once, at the first favourite, and kept when a later row is none; draw()
    // checks mFavourite as well.
    if (mFavourite && !mStar) mStar = LoadZorvikSurface(gThemePath, "skin/icon-star.png");
}

void GameDetailWindow::init() { loadPictures(); }

// The pointers are nulled because the destructor deletes them again, and deleting null does
// nothing.
void GameDetailWindow::quit() {
    delete mThumb;
    mThumb = nullptr;
    delete mStar;
    mStar = nullptr;
}

// Binding happens once: mParentBound is set before the lookup, so a window below without a list is
// not asked again, while a stack that is still too small leaves it unset for the next refresh. A
// null row keeps the details already taken, and step() can still use the list.
void GameDetailWindow::refresh() {
    if (mParentBound || !gWinList || gWinList->size() < 3) return;
    mParentBound = true;
    mParentList = listBelowTop();
    if (!mParentList) return;
    auto* row = static_cast<TextMenuItemProvider*>(mParentList->getItemByIndex(mParentList->mCurrentPos));
    if (row) resetDetails(row, mParentList->mCurrentPos);
}

void GameDetailWindow::resetDetails(TextMenuItemProvider* row, int index) {
    Action* action = row->getAction();
    if (!action) return;
    mGameName = row->getLabel();
    if (auto* app = dynamic_cast<AppAction*>(action)) {
        mGamePath = app->mApp ? app->mApp->launch : "";
        const std::string sel = app->mApp ? app->mApp->iconsel : "";
        mThumbPath = sel.empty() ? makeThumbPath(mGamePath, kDefaultThumb) : sel;
    } else if (auto* rom = dynamic_cast<EmuAction*>(action)) {
        mGamePath = rom->mRomPath;
        mThumbPath = rom->mImgPath.empty() ? makeThumbPath(rom->mRomPath, kDefaultThumb) : rom->mImgPath;
    }
    mGameIdx = index;
    // The action's window type becomes the game type, which picks the branch in launch().
    mGameType = action->mWinType;
    mFavourite = row->isFavourite();
    // Every row change loads its picture, also after a first one failed.
    loadPictures();
    splitNames();
}

// Moves the cursor of the list underneath itself, so that list keeps the new position after this
// window closes. If the row is null, the previous details stay on display.
void GameDetailWindow::step(bool forward) {
    if (!mParentList) return;
    if (forward) {
        mParentList->moveForward();
    } else {
        mParentList->moveBackward();
    }
    auto* row = static_cast<TextMenuItemProvider*>(mParentList->getItemByIndex(mParentList->mCurrentPos));
    if (row) resetDetails(row, mParentList->mCurrentPos);
}

int GameDetailWindow::eventHandling() {
    const int code = wait_event(nullptr);
    switch (code) {
        case KEY_A:
        case KEY_Y:
            return launch();
        case KEY_B:
        case KEY_X:
        case KEY_LEFT:
            return EVENT_CLOSE_WINDOW;
        case KEY_UP:
            step(false);
            return -1;
        case KEY_DOWN:
            step(true);
            return -1;
        case EVENT_REFRESH:
        case EVENT_SDCARD_MOUNTED:
        case EVENT_SDCARD_UMOUNTED:
        case EVENT_EXTUDISK_MOUNTED:
        case EVENT_EXTUDISK_UMOUNTED:
            return code;
        default:
            return -1;
    }
}

int GameDetailWindow::launch() {
    LaunchRequest request;
    request.type = mGameType;
    request.label = mGameName;
    request.rompath = mGamePath;
    request.imgpath = mThumbPath;
    switch (mGameType) {
        case MENU_EMU_ROMS:
        case MENU_SEARCH_EMU:
        case MENU_SEARCH_ALL:
            // A search row carries its window's type; its ROM still names its emulator.
            request.type = MENU_EMU_ROMS;
            // The emulator is found by the ROM's folder; without one the launch ends with -1
            // before startLaunch().
            request.emu = emuOfRom(mGamePath);
            if (!request.emu) return -1;
            break;
        case MENU_APPS:
        case MENU_PORTS: {
            std::vector<AppItem>& list = mGameType == MENU_APPS ? gAppList : gPortList;
            int i = findAppIdx(list, mGamePath.c_str());
            if (i < 0) return -1;
            request.app = &list[i];
            break;
        }
        default:
            request.background = mBackground;
            request.themecolor = mThemeColor;
            request.effectsh = mEffect;
    }
    return startLaunch(request);
}

void GameDetailWindow::draw() {
    const char* title = mTitleStrIdx == kNoTitleText ? "ZORVIK" : getLangStr(mTitleStrIdx);
    draw_back(title, mType, mBackground, mThemeColor, mEffect);
    // Centres the picture in the 580-pixel slot that starts at y 70: one 400 high begins at (580 -
    // 400) / 2 + 70 = 160.
    if (mThumb) drawPictureAt(mThumb, 0, (kThumbH - mThumb->getHeight()) / 2 + 70);
    char number[16];
    // The number counts from one and stops at four digits: index 0 shows 0001, and index 9999 or
    // above shows 9999.
    snprintf(number, sizeof number, "%04d", mGameIdx + 1 > 9999 ? 9999 : mGameIdx + 1);
    DrawString(gListFontSubtxt, SDL_Rect{kTextX - 4, 75, 60, 35}, number, gListColorSeq, ALIGN_CENTER, false);
    SDL_Rect name = {kTextX, 115, 1270 - kTextX, 35};
    const int lineHeight = gListFontTxt ? TTF_FontLineSkip(gListFontTxt) : 20;
    if (mNameLines.empty()) {
        DrawString(gListFontTxt, name, mGameName.c_str(), gListColorTxt, ALIGN_LEFT_MIDDLE, false);
    } else {
        for (size_t i = 0; i < mNameLines.size(); ++i) {
            name = SDL_Rect{kTextX, 115 + lineHeight * static_cast<int>(i), 0, lineHeight};
            ZorvikSurface* line = getCachedSurface(gListFontTxt, mNameLines[i].c_str(), gListColorTxt, false);
            if (line) drawPictureAt(line, name.x, name.y);
        }
    }
    if (mStar && mFavourite) {
        const int y = name.y + name.h + 5;
        drawPictureAt(mStar, kTextX, y);
        const int x = kTextX + mStar->getWidth() + 10;
        DrawString(gListFontTxt, SDL_Rect{x, y, 1270 - x, 35}, getLangStr(STRING_FAVORITE_MARK), gListColorTxt,
                   ALIGN_LEFT_MIDDLE, false);
    }
}

void GameDetailWindow::saveState(cJSON* json2save) {
    cJSON_AddStringToObject(json2save, "gamename", mGameName.c_str());
    cJSON_AddStringToObject(json2save, "gamepath", mGamePath.c_str());
    cJSON_AddStringToObject(json2save, "thumbpath", mThumbPath.c_str());
    cJSON_AddNumberToObject(json2save, "gameidx", mGameIdx);
    cJSON_AddNumberToObject(json2save, "gametype", mGameType);
    cJSON_AddBoolToObject(json2save, "favourite", mFavourite);
}

int GameDetailWindow::restoreState(cJSON* jsonloaded) {
    // The keys must match those in saveState(). A missing key, or one of another type, keeps the
    // field's present value.
    for (auto text : {std::make_pair("gamename", &mGameName), std::make_pair("gamepath", &mGamePath),
                      std::make_pair("thumbpath", &mThumbPath)}) {
        cJSON* item = cJSON_GetObjectItem(jsonloaded, text.first);
        if (cJSON_IsString(item)) *text.second = item->valuestring;
    }
    cJSON* index = cJSON_GetObjectItem(jsonloaded, "gameidx");
    if (cJSON_IsNumber(index)) mGameIdx = index->valueint;
    cJSON* type = cJSON_GetObjectItem(jsonloaded, "gametype");
    if (cJSON_IsNumber(type)) mGameType = type->valueint;
    cJSON* favourite = cJSON_GetObjectItem(jsonloaded, "favourite");
    if (cJSON_IsBool(favourite)) mFavourite = cJSON_IsTrue(favourite);
    if (cJSON_IsNumber(favourite)) mFavourite = favourite->valueint != 0;
    // The lines are derived from the name and not saved, so they are cut anew here.
    splitNames();
    return 0;
}

void openGameDetail(const GameDetailRequest& request) {
    auto* window = new GameDetailWindow(STRING_GAMEINFO, MENU_GAME_INFO);
    // The details go in before the window is pushed, so that its init() finds mThumbPath set.
    window->take(request);
    pushWindow(window);
}

void showCurrentRowDetail(ListMenu* list) {
    // Only text lists are served, because the cast below is unchecked and needs rows that are
    // TextMenuItemProvider objects. A null row or one without an action opens nothing.
    if (!dynamic_cast<TextMenuDrawer*>(list)) return;
    auto* row = static_cast<TextMenuItemProvider*>(list->getItemByIndex(list->mCurrentPos));
    if (row && row->getAction()) row->getAction()->showdetail(row, list->mCurrentPos);
}
