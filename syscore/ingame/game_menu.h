// The in-game menu's state and its pages. One menu runs at a time in a
// process, on the host's thread; its state is one static record.
#pragma once

#include "ingame.h"
#include "settings_table.h"
#include "slotctl.h"

#include <cstdint>

struct GameMenuState;

namespace ingame {

// What a page's handleInput asks of the frame loop.
enum MenuAction {
    ACTION_NONE = 0,      // wait for the next key, no redraw
    ACTION_CONTINUE = 1,  // close; ShowMenu returns 1
    ACTION_ADVANCED = 2,  // close; ShowMenu returns 2
    ACTION_NETPLAY = 3,   // close; ShowMenu returns 3
    ACTION_REDRAW = 4,
};

// Main page items, by index.
enum MenuItem {
    ITEM_CONTINUE,
    ITEM_SAVE,
    ITEM_LOAD,
    ITEM_VOLUME,
    ITEM_ADVANCED,
    ITEM_NETPLAY,
    ITEM_FULLSCREEN,
    ITEM_EXIT,
    ITEM_COUNT
};

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;
constexpr int kMaxVolume = settingInfo(SETTING_VOL).maximum;

}  // namespace ingame

struct MenuPage {
    void (*draw)(GameMenuState* state, GameMenuCallbacks* callbacks, const char* title, SDL_Surface* screen,
                 TTF_Font* font);
    int (*handleInput)(GameMenuState* state, GameMenuCallbacks* callbacks);
};

// One slot of a slot list; the entries of a list form a ring.
struct SlotEntry {
    int slot;
    unsigned char saved;
    SlotEntry* next;
    SlotEntry* prev;
};

struct GameMenuState {
    int selection;
    int saveCursor;
    int loadCursor;
    int* savedSlots;
    SlotEntry* saveEntries;
    SlotEntry* loadEntries;
    int savedCount;
    char notifyText[36];
    uint64_t notifyTime;
    SDL_Surface* snapshot;
    SDL_Surface* mask;
    SDL_Surface* menubg;
    SDL_Surface* listselbg;
    SDL_Surface* thumbbg;
    SDL_Surface* thumbselbg;
    SDL_Surface* rightarrow;
    SDL_Surface* rightarrowalt;
    cJSON* lang;
    int fullscreen;
    const MenuPage* page;
    MenuPage mainPage;
    MenuPage loadPage;
    MenuPage savePage;
    // Held from opening to closing.
    char* themeFolder;
    TTF_Font* font;
    int slotCount;
    // The A and B badges of the button hints; a page without them shows none.
    SDL_Surface* hintA;
    SDL_Surface* hintB;
};

extern "C" {
// The menu's key shared memory handle, attached while a menu is open.
extern KeyShmInfo gShmInfo;
void initMenuText(GameMenuCallbacks* callbacks, GameMenuState* state);
void notify(GameMenuState* state, const char* text);
void clearnotify(GameMenuState* state);
}

namespace ingame {

// How long a message stays on the menu's line: 2 s; tests shorten it.
extern uint64_t gNotifyShownMs;

extern const MenuPage kMainPage;
extern const MenuPage kSavePage;
extern const MenuPage kLoadPage;

// The slot lists (slot_lists.cpp): 0, or -1 after printing why.
int buildSlotLists(GameMenuState* state, GameMenuCallbacks* callbacks);
// Asks the host again and rebuilds the lists after a save.
void relistSavedSlots(GameMenuState* state, GameMenuCallbacks* callbacks);
void releaseSlotLists(GameMenuState* state);
// True while the load page has a slot to show.
bool hasLoadList(const GameMenuState* state);

}  // namespace ingame
