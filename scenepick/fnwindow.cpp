/*
 * Runs the check list from loading to applying the ticks. ShowWindow loads the scripts, marks
 * those already installed, loads the skin and draws the page, then loops on handle_event, which
 * feeds the key from wait_event to applyMenuKey. A redraw result repaints only the list area, so
 * the fixed parts must be on the canvas first. The scene folder is changed only after the user
 * leaves.
 */
#include "fnwindow.h"

#include "menu_draw.h"
#include "scene_folder.h"
#include "scene_keys.h"
#include "scripts_list.h"
#include "skin_files.h"
#include "zorvik_logger.h"

#include <cstdio>

Mix_Chunk* gKeyChunk = nullptr;
int s_exit = 0;

namespace {

const SDL_Rect kListArea = {0, 276, 1280, 384};
constexpr int kRowX = 10, kRowPitch = 98, kRowBox = 90;
constexpr int kLabelX = 40, kLabelWidth = 1200, kTickRightMargin = 40;
// After a failed wait: long enough not to spin, short enough to go unseen.
constexpr Uint32 kFailedWaitPauseMs = 20;

// Kept between calls, because the gap between stick keys spans many events.
StickDebounce sSticks;

void playClick() {
    if (!gKeyChunk) return;
    // Stops a click that is still sounding, so quick presses do not pile up on the mixer's
    // channels.
    Mix_HaltChannel(-1);
    if (Mix_PlayChannel(-1, gKeyChunk, 0) < 0) std::printf("Mix_PlayChunk: %s\n", Mix_GetError());
}

void loadClick() {
    // Without an open audio device there is nothing to play it on.
    if (!Mix_QuerySpec(nullptr, nullptr, nullptr)) return;
    gKeyChunk = Mix_LoadWAV("./click.wav");
    if (!gKeyChunk) std::fprintf(stderr, "load music click.wav fail: %s\n", Mix_GetError());
}

void freeClick() {
    Mix_HaltChannel(-1);
    Mix_FreeChunk(gKeyChunk);
    gKeyChunk = nullptr;
}

void present(const MenuData& menu, SDL_Surface* dst, void (*update)(SDL_Surface*)) {
    draw_menu(menu, dst);
    update(dst);
}

}  // namespace

int wait_event() {
    SDL_Event event;
    if (!SDL_WaitEvent(&event)) {
        SDL_Delay(kFailedWaitPauseMs);
        return QKEY_NONE;
    }
    if (eventClicks(event)) playClick();
    return keyForEvent(event, sSticks, systemms());
}

int handle_event(MenuData& menu) { return applyMenuKey(menu, wait_event()); }

void draw_menu(const MenuData& menu, SDL_Surface* dst) {
    // SDL writes the clipped rectangle back into its destination argument, so the blit gets a copy
    // of the constant.
    SDL_Rect area = kListArea;
    SDL_BlitSurface(menu.background, &area, dst, &area);
    if (s_exit) return;
    const int size = static_cast<int>(menu.items.size());
    for (int i = 0; i < kVisibleRows && menu.startpos + i < size; ++i) {
        std::printf("i=%d, startpos=%d, sz=%d\n", i, menu.startpos, size);
        const MenuItem& item = menu.items[menu.startpos + i];
        // Row 3 starts at 276 + 3 * 98 = 570 and its 90-pixel box ends at 660, the bottom of
        // kListArea.
        const int top = kListArea.y + kRowPitch * i;
        SDL_Surface* row = i == menu.selection ? menu.listselbg : menu.listbg;
        SDL_Rect place = {kRowX, top, 0, 0};
        SDL_BlitSurface(row, nullptr, dst, &place);
        draw_menu_string(dst, menu.listfont, {kLabelX, top, kLabelWidth, row->h}, item.name.c_str(), kTextColour,
                         ALIGN_LEFT);
        SDL_Surface* box = item.selected ? menu.checkbg : menu.uncheckbg;
        SDL_Rect boxPlace = {dst->w - kTickRightMargin - box->w, top + (kRowBox - box->h) / 2, 0, 0};
        SDL_BlitSurface(box, nullptr, dst, &boxPlace);
    }
}

void ShowWindow(SDL_Surface* dst, void (*update)(SDL_Surface*)) {
    MenuData menu;
    loadScripts(menu);
    if (menu.items.empty()) {
        std::fprintf(stderr, "no items\n");
        return;
    }
    menu.selection = 0;
    menu.startpos = 0;
    // Must come before the user can leave: copyScriptsToSystem removes unticked scripts, so an
    // installed one left unmarked would be deleted.
    checkScriptsInSystem(menu);
    if (loadSkin(menu) != 0) return;
    loadClick();

    drawFixedParts(menu, dst);
    present(menu, dst, update);
    for (;;) {
        int result = handle_event(menu);
        if (result == MENU_KEY_LEAVE) break;
        if (result == MENU_KEY_REDRAW) present(menu, dst, update);
    }
    // From here draw_menu only restores the background, so the rows are gone from the canvas
    // before the scripts are copied.
    s_exit = 1;
    present(menu, dst, update);
    present(menu, dst, update);
    copyScriptsToSystem(menu);
    freeClick();
}
