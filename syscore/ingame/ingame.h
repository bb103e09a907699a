// What a game's host process (the emulator front end) calls in libsyscore
// for its in-game screens: the modal menu with its save and load pages and
// the loading bar. The host owns the screen, SDL and the game; the library
// draws into the host's surface or renderer and reads the gamepad itself.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

struct cJSON;

#ifdef __cplusplus
extern "C" {
#endif

// ---- In-game menu ------------------------------------------------------

// Filled by the host. Slot numbers count from 0. The last two callbacks may
// be null; the others are required.
typedef struct GameMenuCallbacks {
    // Writes the numbers of the saved slots (at most maxSlots) into slots
    // and returns how many it wrote.
    int (*listSavedSlots)(int maxSlots, int* slots);
    // The slot's thumbnail path (malloc'd, the menu frees it), or null.
    char* (*getThumbPath)(int slot);
    int (*saveSlot)(int slot);  // negative: failure
    int (*loadSlot)(int slot);  // negative: failure
    void (*exitGame)(void);
    void (*setFullscreen)(int on);  // 0 or 1
    int (*getFullscreen)(void);     // non-zero: full screen is on
    int slotCount;                  // 1 to 100
} GameMenuCallbacks;

// Blocks until the player leaves the menu. 1: back to the game, 2: the
// host's own advanced menu, 3: netplay, 0: the menu could not open (the
// host shows its own). present(screen) makes each finished frame visible.
int ShowMenu(GameMenuCallbacks* callbacks, SDL_Surface* screen, SDL_Surface* snapshot, const char* title,
             void (*present)(SDL_Surface* screen));

// Per main-page item, non-zero shows it. The host may set item 3 (Volume);
// the menu sets the others at every opening.
extern int sMenuShow[8];
// The item texts; language texts while a menu is open.
extern const char* sMenuText[8];

extern SDL_Color gMenuTextColor;           // items, slot labels, messages, status line
extern SDL_Color gMenuTextSelColor;        // the highlighted item
extern SDL_Color gMenuTextSelShadowColor;  // text shadow of draw_menu_string
extern SDL_Color gMenuTitleColor;          // for the host; unused here
extern SDL_Color gStatTextColor;           // for the host; unused here
extern SDL_Color gStatIconTextColor;       // for the host; unused here
extern SDL_Color gProgressTextColor;       // the loading bar's percentage

// Removes the input device with this path from the menu's reader; 0, or -1
// when it is not listed. Call it on the thread that runs the menu.
int close_device(const char* path);

// ---- Loading bar ---------------------------------------------------------

typedef struct ProgressBarSource {
    // Optional: writes a status text (at most 127 bytes) into buffer;
    // a result of 0 or more with a non-empty text shows it.
    int (*getMessage)(char* buffer, int size);
    // The progress in units of total; called only when total > 0.
    int (*getProgress)(void);
    int total;  // 100 %; 0 or less: no progress known
} ProgressBarSource;

// Blocks the calling (drawing) thread until the bar ends: 0, or -1 when it
// could not be set up.
int ShowProgressBar(ProgressBarSource* source, SDL_Renderer* renderer);
// Ends the bar; safe from any thread at any moment.
void HideProgressBar(void);
// SDL timer callback that ends the bar once.
Uint32 quitbar(Uint32 interval, void* parameter);

extern char gShowMsg[128];  // the buffer handed to getMessage

// ---- Drawing and texts the screens are built from -------------------------

// A font or skin picture from the theme folder (may be null), else from
// the resource folder. The caller closes or frees what it gets.
TTF_Font* open_font(const char* themeFolder, const char* resourceFolder, const char* fileName, int pointSize);
SDL_Surface* open_image(const char* themeFolder, const char* resourceFolder, const char* fileName);
// One line of text placed in rect (0 top-left, 1 centred, else right
// aligned at the top); the text's width, or 0 when nothing was drawn.
int draw_menu_string(SDL_Surface* destination, TTF_Font* font, SDL_Rect rect, const char* text, SDL_Color color,
                     int alignment, int shadow);

// The short language file "<resourceFolder>/lang/<language>.short", or null.
struct cJSON* initShortLangJSON(const char* resourceFolder, const char* languageFileName);
// The text of an id in the table's language, else the built-in English.
const char* getLangInJSON(struct cJSON* table, int id);
void uninitShortLangJSON(struct cJSON* table);

extern const char* gDefaultStrs[196];
extern char sBuf[128];

#ifdef __cplusplus
}
#endif
