// The menu's main page: up to eight items in a centred panel, its title
// above them and the button hints at the panel's foot.
#include "audio_volume.h"
#include "game_menu.h"
#include "ingame_texts.h"
#include "menu_draw.h"
#include "menu_input.h"
#include "menu_labels.h"
#include "settings_table.h"
#include "slotctl.h"

#include <cstdio>

extern "C" {
int sMenuShow[8];
}

namespace {

using namespace ingame;

constexpr SDL_Rect kPanelWithoutPicture = {340, 90, 600, 484};
constexpr int kRowHeight = 60;
constexpr int kFirstRowOffset = 60;
constexpr int kRowInset = 20;
// The band at the panel's foot that holds the button hints.
constexpr int kHintBand = 60;
// Values and the row arrows' tips end in one column, well inside the
// highlight bar's edge (20 pixels in from the panel's side); the theme's
// chevron ends 8 pixels inside its picture.
constexpr int kColumnInset = kRowInset + 20;
constexpr int kChevronTipInset = 8;

SDL_Rect panelRect(const GameMenuState* state) {
    if (!state->menubg) return kPanelWithoutPicture;
    return {(kScreenWidth - state->menubg->w) / 2, (kScreenHeight - state->menubg->h) / 2, state->menubg->w,
            state->menubg->h};
}

void blitAt(SDL_Surface* picture, SDL_Surface* screen, int x, int y) {
    SDL_Rect at = {x, y, 0, 0};
    SDL_UpperBlit(picture, nullptr, screen, &at);
}

void drawRowArrow(const GameMenuState* state, SDL_Surface* screen, SDL_Rect panel, int rowTop) {
    SDL_Surface* arrow = state->rightarrowalt ? state->rightarrowalt : state->rightarrow;
    blitAt(arrow, screen, panel.x + panel.w - kColumnInset - (arrow->w - kChevronTipInset),
           rowTop + (kRowHeight - arrow->h) / 2);
}

// A row's value (volume, on or off), right-aligned inside the row and
// centred on the item text's line.
void drawRowValue(SDL_Surface* screen, TTF_Font* font, SDL_Rect row, const char* value, SDL_Color color) {
    SDL_Rect area = {row.x, row.y + (row.h - TTF_FontHeight(font)) / 2, row.w - kColumnInset, row.h};
    draw_menu_string(screen, font, area, value, color, ALIGN_TOP_RIGHT, 0);
}

// The hints at the panel's foot, or below the last row when the panel
// has no room left there.
void drawMainHints(const GameMenuState* state, SDL_Surface* screen, TTF_Font* font, SDL_Rect panel, int rowsEnd) {
    int top = panel.y + panel.h - kHintBand;
    if (top < rowsEnd) top = rowsEnd;
    const MenuHint hints[] = {{state->hintA, getLangInJSON(state->lang, STRING_OK)},
                              {state->hintB, getLangInJSON(state->lang, STRING_HINT_BACK)}};
    drawHints(screen, font, SDL_Rect{panel.x, top, panel.w, kHintBand}, hints, 2);
}

void drawMainPage(GameMenuState* state, GameMenuCallbacks*, const char*, SDL_Surface* screen, TTF_Font* font) {
    SDL_Rect panel = panelRect(state);
    if (state->menubg) blitAt(state->menubg, screen, panel.x, panel.y);
    drawPageTitle(screen, font, SDL_Rect{panel.x, panel.y, panel.w, kFirstRowOffset},
                  getLangInJSON(state->lang, STRING_HINT_MENU));
    int rowTop = panel.y + kFirstRowOffset;
    for (int item = 0; item < ITEM_COUNT; ++item) {
        if (!sMenuShow[item]) continue;
        SDL_Color color = gMenuTextColor;
        if (item == state->selection) {
            color = gMenuTextSelColor;
            if (state->listselbg) {
                int y = rowTop + (kRowHeight - state->listselbg->h) / 2;
                blitAt(state->listselbg, screen, panel.x + kRowInset, y > panel.y ? y : panel.y);
            }
        }
        SDL_Rect row = {panel.x, rowTop, panel.w, kRowHeight};
        draw_menu_string(screen, font, row, sMenuText[item], color, ALIGN_CENTRE, 0);
        if (item == ITEM_SAVE || (item == ITEM_LOAD && state->loadCursor >= 0 &&
                                  state->loadCursor < state->savedCount && hasLoadList(state)))
            drawRowArrow(state, screen, panel, rowTop);
        if (item == ITEM_VOLUME) {
            char volume[32];
            snprintf(volume, sizeof volume, "%02d/%02d", GetKeyShm(&gShmInfo, MONITOR_VOLUME), kMaxVolume);
            drawRowValue(screen, font, row, volume, color);
        }
        if (item == ITEM_FULLSCREEN)
            drawRowValue(screen, font, row, getLangInJSON(state->lang, state->fullscreen ? STRING_ON : STRING_OFF),
                         color);
        rowTop += kRowHeight;
    }
    drawMainHints(state, screen, font, panel, rowTop);
}

// The next shown item one step up or down; two hidden items are never
// neighbours, so one more step always finds one.
int stepSelection(int selection, int step) {
    int next = (selection + step + ITEM_COUNT) % ITEM_COUNT;
    if (!sMenuShow[next]) next = (next + step + ITEM_COUNT) % ITEM_COUNT;
    return next;
}

void changeVolume(int step) {
    int wanted = stepVolume(GetKeyShm(&gShmInfo, MONITOR_VOLUME), step);
    if (wanted < 0) return;
    SetKeyShm(&gShmInfo, MONITOR_VOLUME, wanted);
    sunxi_set_volume(wanted);
}

void switchFullscreen(GameMenuState* state, GameMenuCallbacks* callbacks) {
    if (!callbacks->setFullscreen) return;
    state->fullscreen = state->fullscreen == 0 ? 1 : 0;
    callbacks->setFullscreen(state->fullscreen);
}

void changeValue(GameMenuState* state, GameMenuCallbacks* callbacks, int step) {
    if (state->selection == ITEM_VOLUME)
        changeVolume(step);
    else if (state->selection == ITEM_FULLSCREEN)
        switchFullscreen(state, callbacks);
}

int chooseItem(GameMenuState* state, GameMenuCallbacks* callbacks) {
    switch (state->selection) {
        case ITEM_CONTINUE:
            return ACTION_CONTINUE;
        case ITEM_SAVE:
            state->page = &state->savePage;
            return ACTION_REDRAW;
        case ITEM_LOAD:
            if (hasLoadList(state)) state->page = &state->loadPage;
            return ACTION_REDRAW;
        case ITEM_ADVANCED:
            return ACTION_ADVANCED;
        case ITEM_NETPLAY:
            return ACTION_NETPLAY;
        case ITEM_EXIT:
            callbacks->exitGame();
            return ACTION_CONTINUE;
        default:
            return ACTION_NONE;
    }
}

int handleMainInput(GameMenuState* state, GameMenuCallbacks* callbacks) {
    switch (read_menu_key()) {
        case MENU_KEY_A:
            puts("a");
            return chooseItem(state, callbacks);
        case MENU_KEY_B:
            return ACTION_CONTINUE;
        case MENU_KEY_UP:
            puts("up");
            state->selection = stepSelection(state->selection, -1);
            return ACTION_REDRAW;
        case MENU_KEY_DOWN:
            puts("down");
            state->selection = stepSelection(state->selection, 1);
            return ACTION_REDRAW;
        case MENU_KEY_LEFT:
            puts("left");
            changeValue(state, callbacks, -1);
            return ACTION_REDRAW;
        case MENU_KEY_RIGHT:
            puts("right");
            changeValue(state, callbacks, 1);
            return ACTION_REDRAW;
        default:
            return ACTION_NONE;
    }
}

}  // namespace

namespace ingame {

const MenuPage kMainPage = {drawMainPage, handleMainInput};

}  // namespace ingame
