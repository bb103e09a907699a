// ShowMenu: opening, the frame loop and closing of the in-game menu.
#include "game_menu.h"

#include "audio_volume.h"
#include "battery_switch_rumble.h"
#include "ingame_texts.h"
#include "menu_draw.h"
#include "menu_input.h"
#include "system_state.h"
#include "zorvik_logger.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

extern "C" {

KeyShmInfo gShmInfo;
// Indexed by MenuItem, so the order must match that enum; initMenuText replaces these with texts
// in the system language.
const char* sMenuText[8] = {"Continue", "Save", "Load", "Volume", "Advance Menu", "NetPlay", "Fullscreen", "Exit Game"};

}  // extern "C"

uint64_t ingame::gNotifyShownMs = 2000;

namespace {

using namespace ingame;

constexpr int kFontSize = 32;
// Leaves space for the terminator in the 36-byte notifyText.
constexpr int kNotifyBytes = 32;
// The message line, kept off the screen edge like the rest of the menu.
constexpr SDL_Rect kNotifyArea = {32, 640, 1216, 80};
// Text ids of the items, by index.
constexpr int kItemTextIds[ITEM_COUNT] = {STRING_CONTINUE,      STRING_SAVE,    STRING_LOAD,       STRING_VOLUME_MENU,
                                          STRING_ADVANCED_MENU, STRING_NETPLAY, STRING_FULLSCREEN, STRING_EXIT_GAME};

GameMenuState sMenu;

// Forgets pointers without freeing them, so whatever the state owns must be released first.
void resetState(GameMenuState* state) {
    *state = GameMenuState{};
    state->mainPage = kMainPage;
    state->savePage = kSavePage;
    state->loadPage = kLoadPage;
    state->page = &state->mainPage;
}

// The pointer to member lets one table drive both loading and freeing, so a new picture needs one
// entry here. A failMessage is used as a printf format and must hold exactly one %s.
struct MenuPicture {
    SDL_Surface* GameMenuState::*field;
    const char* file;
    const char* failMessage;  // null: optional
};

// In loading order.
const MenuPicture kPictures[] = {
    {&GameMenuState::menubg, "skin/menu-bg.png", "open menubg %s fail\n"},
    {&GameMenuState::thumbbg, "skin/bg-record-n.png", "open thumbbg %s fail\n"},
    {&GameMenuState::thumbselbg, "skin/bg-record-f.png", "open thumbselbg %s fail\n"},
    {&GameMenuState::listselbg, "skin/menu-list-sel.png", "open listselbg %s fail\n"},
    {&GameMenuState::rightarrow, "skin/ic-right-arrow-f.png", "open rightarrow %s fail\n"},
    {&GameMenuState::rightarrowalt, "skin/ic-right-arrow-a.png", nullptr},
    {&GameMenuState::mask, "skin/background-mask.png", nullptr},
    {&GameMenuState::hintA, "skin/tips-A.png", nullptr},
    {&GameMenuState::hintB, "skin/tips-B.png", nullptr},
};

int loadPictures(GameMenuState* state) {
    for (const MenuPicture& picture : kPictures) {
        SDL_Surface* loaded = open_image(state->themeFolder, kResourceFolder, picture.file);
        state->*picture.field = loaded;
        // A missing optional picture leaves its field null and loading goes on. A missing required
        // one stops the loop; the pictures loaded so far stay in the state for closeMenu to free.
        if (!loaded && picture.failMessage) {
            fprintf(stderr, picture.failMessage, picture.file);
            return -1;
        }
    }
    return 0;
}

void freePictures(GameMenuState* state) {
    for (const MenuPicture& picture : kPictures) {
        // SDL_FreeSurface ignores null, so this also works after loading stopped halfway.
        SDL_FreeSurface(state->*picture.field);
        state->*picture.field = nullptr;
    }
}

// Fails an opening before any picture was loaded.
int failOpening(GameMenuState* state) {
    // The font may not be open yet, hence the test. The reset comes last because it drops the
    // pointers the earlier lines release, and the 0 returned becomes ShowMenu's result for a menu
    // that did not open.
    if (state->font) TTF_CloseFont(state->font);
    releaseSlotLists(state);
    UninitKeyShm(&gShmInfo);
    free(state->themeFolder);
    resetState(state);
    return 0;
}

// Undoes an opening that got as far as the pictures. The settings are saved first, because saving
// needs both the attached shared memory and the theme folder string that the next lines give up.
// Pass loopRan as false when no frame ran: startVolume then holds no real reading and is not
// compared.
void closeMenu(GameMenuState* state, bool loopRan, int startVolume) {
    bool volumeMoved = loopRan && GetKeyShm(&gShmInfo, MONITOR_VOLUME) != startVolume;
    if (GetKeyShm(&gShmInfo, MONITOR_VOLUME_CHANGED) > 0 || volumeMoved) saveSystemState(&gShmInfo, state->themeFolder);
    UninitKeyShm(&gShmInfo);
    free(state->themeFolder);
    state->themeFolder = nullptr;
    sunxi_uninit();
    uninitShortLangJSON(state->lang);
    state->lang = nullptr;
    printf("QUIT MENU\n");
    if (state->font) TTF_CloseFont(state->font);
    freePictures(state);
    releaseSlotLists(state);
    close_menu_devices();
    resetState(state);
}

void drawBackground(GameMenuState* state, SDL_Surface* screen) {
    if (SDL_Surface* snapshot = state->snapshot) {
        // Centres the snapshot: 640x480 lands at 320, 120. One larger than the screen gives a
        // negative offset, which is held at 0, so its right and bottom parts are cut off.
        int x = (kScreenWidth - snapshot->w) / 2, y = (kScreenHeight - snapshot->h) / 2;
        SDL_Rect at = {x > 0 ? x : 0, y > 0 ? y : 0, 0, 0};
        SDL_UpperBlit(snapshot, nullptr, screen, &at);
    }
    if (state->mask) {
        SDL_Rect at = {0, 0, 0, 0};
        SDL_UpperBlit(state->mask, nullptr, screen, &at);
    }
    if (state->notifyText[0]) {
        draw_menu_string(screen, state->font, kNotifyArea, state->notifyText, gMenuTextColor, ALIGN_TOP_LEFT, 0);
        // Checked after drawing, so an expired message still shows in this frame and is gone from
        // the next one drawn.
        if (static_cast<uint64_t>(systemms()) - state->notifyTime > gNotifyShownMs) clearnotify(state);
    }
}

// Draws a frame, presents it, then asks the page for input until it answers something other than
// ACTION_NONE. A redraw request starts the next frame, and a handler may have changed state->page
// by then, which is how the menu moves between pages.
int runFrames(GameMenuState* state, GameMenuCallbacks* callbacks, SDL_Surface* screen, const char* title,
              void (*present)(SDL_Surface*)) {
    const MenuPage* shown = state->page;
    for (;;) {
        // A message speaks of the page that set it: "slot0 saved" is not
        // for the load page the player goes on to.
        if (state->page != shown) clearnotify(state);
        shown = state->page;
        drawBackground(state, screen);
        state->page->draw(state, callbacks, title, screen, state->font);
        present(screen);
        int action;
        while ((action = state->page->handleInput(state, callbacks)) == ACTION_NONE) {}
        if (action == ACTION_REDRAW) continue;
        // Any closing answer besides advanced and netplay counts as continue, so the caller gets
        // 1, 2 or 3.
        return action == ACTION_ADVANCED || action == ACTION_NETPLAY ? action : ACTION_CONTINUE;
    }
}

}  // namespace

extern "C" {

void initMenuText(GameMenuCallbacks* callbacks, GameMenuState* state) {
    for (int item = 0; item < ITEM_COUNT; ++item) sMenuText[item] = getLangInJSON(state->lang, kItemTextIds[item]);
    // The volume item is not in this list, so its sMenuShow entry keeps whatever value it had.
    for (int item : {ITEM_CONTINUE, ITEM_SAVE, ITEM_LOAD, ITEM_ADVANCED, ITEM_NETPLAY, ITEM_EXIT}) sMenuShow[item] = 1;
    // The fullscreen item needs both host callbacks, one to read the state and one to change it.
    sMenuShow[ITEM_FULLSCREEN] = callbacks->setFullscreen && callbacks->getFullscreen ? 1 : 0;
}

void notify(GameMenuState* state, const char* text) {
    // Cut on a character boundary so the line never ends in half a character.
    size_t kept = fitOnCharacters(text, kNotifyBytes);
    memcpy(state->notifyText, text, kept);
    state->notifyText[kept] = '\0';
    state->notifyTime = systemms();
}

// Ending the text at its first byte is enough, since drawBackground tests that byte before
// drawing.
void clearnotify(GameMenuState* state) { state->notifyText[0] = '\0'; }

// Opens the menu, runs it until a page closes it and tears it down again. It returns 0 when
// opening fails, otherwise the MenuAction that closed the menu. Failures before the pictures go
// through failOpening, later ones through closeMenu, so a new resource must be released on the
// path that matches where it is acquired.
int ShowMenu(GameMenuCallbacks* callbacks, SDL_Surface* screen, SDL_Surface* snapshot, const char* title,
             void (*present)(SDL_Surface* screen)) {
    GameMenuState* state = &sMenu;
    resetState(state);
    // Done before the arguments are checked, because failOpening detaches the memory and frees the
    // theme folder on those paths too.
    InitKeyShm(&gShmInfo);
    loadSystemState(&gShmInfo, &state->themeFolder);
    init_lang_font();
    printf("gThemePath is %s\n", state->themeFolder ? state->themeFolder : "(null)");
    if (!callbacks || !screen || !present) {
        fprintf(stderr, "invalid menu argument\n");
        return failOpening(state);
    }
    if (callbacks->slotCount < 1 || callbacks->slotCount > 100) {
        fprintf(stderr, "invalid slotnumber %d\n", callbacks->slotCount);
        return failOpening(state);
    }
    state->slotCount = callbacks->slotCount;
    if (buildSlotLists(state, callbacks) != 0) return failOpening(state);
    state->font = open_font(state->themeFolder, kResourceFolder, FONT_PATH, kFontSize);
    if (!state->font) {
        fprintf(stderr, "open font %s fail : %s\n", FONT_PATH, SDL_GetError());
        return failOpening(state);
    }
    if (loadPictures(state) != 0) {
        // Some pictures may already be loaded, so this needs closeMenu, which frees them;
        // failOpening does not.
        closeMenu(state, false, 0);
        return 0;
    }
    state->lang = initShortLangJSON(kResourceFolder, getSystemLanguage());
    fprintf(stderr, "DRAW MENU, lang %s %p\n", getSystemLanguage(), static_cast<void*>(state->lang));
    // Must follow the language load, as it looks the item texts up in state->lang.
    initMenuText(callbacks, state);
    // A failed device scan is reported but does not stop the menu.
    if (open_menu_devices() != 0) fprintf(stderr, "scan dir failed for %s\n", kInputFolder);
    rumbleOnOff(0);
    // Read before the first frame, so closeMenu can tell whether the volume moved while the menu
    // was open.
    int startVolume = GetKeyShm(&gShmInfo, MONITOR_VOLUME);
    if (callbacks->getFullscreen) state->fullscreen = callbacks->getFullscreen();
    // Borrowed from the caller: closing drops the pointer without freeing the surface.
    state->snapshot = snapshot;
    int result = runFrames(state, callbacks, screen, title, present);
    closeMenu(state, true, startVolume);
    return result;
}

}  // extern "C"
