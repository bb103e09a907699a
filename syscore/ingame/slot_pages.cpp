// The save and load pages: three slot cards side by side, the slot under
// the cursor in the middle, the neighbours cut by the screen edges; the
// page's title above them and its button hints below.
#include "atomic_file.h"
#include "game_menu.h"
#include "ingame_texts.h"
#include "menu_draw.h"
#include "menu_input.h"
#include "menu_labels.h"

#include <SDL_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace ingame;

constexpr int kCardTop = 143;
constexpr int kCardGap = 40;
constexpr int kFirstCardX = -300;
constexpr SDL_Rect kThumbArea = {20, 163, 560, 315};  // x relative to the card
constexpr SDL_Rect kLabelArea = {20, 508, 560, 39};
// A label stays whole on the screen, this far from its edges, also on a
// card the edge cuts.
constexpr int kScreenMargin = 20;
// Over the cards and under them, clear of the message line (y 640).
constexpr SDL_Rect kTitleArea = {0, 60, kScreenWidth, 60};
constexpr SDL_Rect kHintArea = {0, 584, kScreenWidth, 48};

// The card's label area, cut to the part of the screen a label may use.
SDL_Rect labelArea(int cardX) {
    const int left = cardX + kLabelArea.x > kScreenMargin ? cardX + kLabelArea.x : kScreenMargin;
    int right = cardX + kLabelArea.x + kLabelArea.w;
    if (right > kScreenWidth - kScreenMargin) right = kScreenWidth - kScreenMargin;
    return {left, kLabelArea.y, right - left, kLabelArea.h};
}

void drawThumbnail(GameMenuCallbacks* callbacks, const SlotEntry* entry, SDL_Surface* screen, int cardX) {
    if (!entry->saved) return;
    char* path = callbacks->getThumbPath(entry->slot);
    if (!path) return;
    if (SDL_Surface* picture = IMG_Load(path)) {
        SDL_Rect area = {cardX + kThumbArea.x, kThumbArea.y, kThumbArea.w, kThumbArea.h};
        SDL_BlitScaled(picture, nullptr, screen, &area);
        SDL_FreeSurface(picture);
    }
    free(path);
}

void drawCards(GameMenuState* state, GameMenuCallbacks* callbacks, SDL_Surface* screen, TTF_Font* font,
               const SlotEntry* first) {
    const SlotEntry* entry = first;
    for (int card = 0; card < 3; ++card, entry = entry->next) {
        int x = (state->thumbbg->w + kCardGap) * card + kFirstCardX;
        SDL_Rect at = {x, kCardTop, 0, 0};
        SDL_UpperBlit(state->thumbbg, nullptr, screen, &at);
        if (card == 1) {
            at = {x, kCardTop, 0, 0};
            SDL_UpperBlit(state->thumbselbg, nullptr, screen, &at);
        }
        drawThumbnail(callbacks, entry, screen, x);
        char label[32];
        snprintf(label, sizeof label, getLangFormat(state->lang, STRING_RECORD_FMT), entry->slot + 1,
                 callbacks->slotCount);
        draw_menu_string(screen, font, labelArea(x), label, gMenuTextColor, ALIGN_CENTRE, 0);
    }
}

// The page's name as its title; A does what the page is named for.
void drawTitleAndHints(const GameMenuState* state, SDL_Surface* screen, TTF_Font* font, int nameId) {
    const char* name = getLangInJSON(state->lang, nameId);
    drawPageTitle(screen, font, kTitleArea, name);
    const MenuHint hints[] = {{state->hintA, name}, {state->hintB, getLangInJSON(state->lang, STRING_HINT_BACK)}};
    drawHints(screen, font, kHintArea, hints, 2);
}

void drawSavePage(GameMenuState* state, GameMenuCallbacks* callbacks, const char*, SDL_Surface* screen,
                  TTF_Font* font) {
    drawTitleAndHints(state, screen, font, STRING_SAVE);
    int before = state->saveCursor == 0 ? state->slotCount - 1 : state->saveCursor - 1;
    drawCards(state, callbacks, screen, font, &state->saveEntries[before]);
}

void drawLoadPage(GameMenuState* state, GameMenuCallbacks* callbacks, const char*, SDL_Surface* screen,
                  TTF_Font* font) {
    if (!hasLoadList(state)) return;
    drawTitleAndHints(state, screen, font, STRING_LOAD);
    int before = state->loadCursor == 0 ? state->savedCount - 1 : state->loadCursor - 1;
    drawCards(state, callbacks, screen, font, &state->loadEntries[before]);
}

// The game frame scaled to thumbnail size, written whole as a BMP file.
void writeThumbnail(SDL_Surface* snapshot, const char* path) {
    SDL_Surface* thumb =
        SDL_CreateRGBSurface(0, kThumbArea.w, kThumbArea.h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    if (!thumb) return;
    SDL_BlitScaled(snapshot, nullptr, thumb, nullptr);
    // Room for the pixels and any header the writer puts before them.
    std::vector<char> file(static_cast<size_t>(thumb->pitch) * thumb->h + 4096);
    SDL_RWops* memory = SDL_RWFromMem(file.data(), static_cast<int>(file.size()));
    if (memory && SDL_SaveBMP_RW(thumb, memory, 0) == 0) {
        size_t size = static_cast<size_t>(SDL_RWtell(memory));
        replaceFileContent(path, file.data(), size, 0644);
    }
    if (memory) SDL_RWclose(memory);
    SDL_FreeSurface(thumb);
}

void saveIntoCursorSlot(GameMenuState* state, GameMenuCallbacks* callbacks) {
    if (callbacks->saveSlot(state->saveCursor) < 0) {
        notify(state, getLangInJSON(state->lang, STRING_SAVE_FAIL));
        return;
    }
    state->selection = ITEM_CONTINUE;
    relistSavedSlots(state, callbacks);
    char* path = callbacks->getThumbPath(state->saveCursor);
    printf("save thumb %s, snpashot is %p\n", path ? path : "(null)", static_cast<void*>(state->snapshot));
    if (path && state->snapshot) writeThumbnail(state->snapshot, path);
    free(path);
    char message[32];
    snprintf(message, sizeof message, getLangFormat(state->lang, STRING_SLOT_SAVED_FMT), state->saveCursor);
    notify(state, message);
    sync();
}

// The cursor moved one step on a ring of count places.
int stepCursor(int cursor, int count, int step) { return ((cursor + step) % count + count) % count; }

int handleSaveInput(GameMenuState* state, GameMenuCallbacks* callbacks) {
    switch (read_menu_key()) {
        case MENU_KEY_A:
            saveIntoCursorSlot(state, callbacks);
            return ACTION_REDRAW;
        case MENU_KEY_B:
            state->page = &state->mainPage;
            return ACTION_REDRAW;
        case MENU_KEY_LEFT:
            state->saveCursor = stepCursor(state->saveCursor, state->slotCount, -1);
            return ACTION_REDRAW;
        case MENU_KEY_RIGHT:
            state->saveCursor = stepCursor(state->saveCursor, state->slotCount, 1);
            return ACTION_REDRAW;
        default:
            return ACTION_NONE;
    }
}

int handleLoadInput(GameMenuState* state, GameMenuCallbacks* callbacks) {
    switch (read_menu_key()) {
        case MENU_KEY_A:
            if (state->loadCursor >= 0 && state->loadCursor < state->savedCount &&
                callbacks->loadSlot(state->savedSlots[state->loadCursor]) >= 0)
                return ACTION_CONTINUE;
            notify(state, getLangInJSON(state->lang, STRING_LOAD_FAIL));
            return ACTION_REDRAW;
        case MENU_KEY_B:
            state->page = &state->mainPage;
            return ACTION_REDRAW;
        case MENU_KEY_LEFT:
            if (state->savedCount >= 1) state->loadCursor = stepCursor(state->loadCursor, state->savedCount, -1);
            return ACTION_REDRAW;
        case MENU_KEY_RIGHT:
            if (state->savedCount >= 1) state->loadCursor = stepCursor(state->loadCursor, state->savedCount, 1);
            return ACTION_REDRAW;
        default:
            return ACTION_NONE;
    }
}

}  // namespace

namespace ingame {

const MenuPage kSavePage = {drawSavePage, handleSaveInput};
const MenuPage kLoadPage = {drawLoadPage, handleLoadInput};

}  // namespace ingame
