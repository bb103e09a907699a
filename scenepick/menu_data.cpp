/*
 * Turns key codes into changes of the cursor, the scroll position and the ticks, and frees the
 * window's pictures and fonts. The current item is always startpos + selection, so a move changes
 * just one of the two. The result tells the caller whether to repaint, leave or do nothing.
 */
#include "menu_data.h"

#include "scene_keys.h"

#include <cstdio>

MenuData::~MenuData() {
    for (SDL_Surface* surface : {background, fnkeybg, listbg, listselbg, checkbg, uncheckbg, btnb})
        SDL_FreeSurface(surface);
    // SDL_FreeSurface accepts null, but a font is checked before it is closed.
    for (TTF_Font* font : {titlefont, listfont, statfont})
        if (font) TTF_CloseFont(font);
}

namespace {

void toggleCurrent(MenuData& menu) {
    int index = menu.startpos + menu.selection;
    if (index >= 0 && index < static_cast<int>(menu.items.size()))
        menu.items[index].selected = !menu.items[index].selected;
}

void moveUp(MenuData& menu) {
    if (menu.selection > 0)
        --menu.selection;
    else if (menu.startpos > 0)
        --menu.startpos;
}

void moveDown(MenuData& menu) {
    // With six items the cursor goes down to row 3, then startpos grows to 2; 2 + 3 = 5 is the
    // last item, so further presses change nothing.
    if (menu.startpos + menu.selection >= static_cast<int>(menu.items.size()) - 1) return;
    if (menu.selection < kVisibleRows - 1)
        ++menu.selection;
    else
        ++menu.startpos;
}

}  // namespace

int applyMenuKey(MenuData& menu, int key) {
    switch (key) {
        case QKEY_A:
        case QKEY_X:
            std::printf("a\n");
            toggleCurrent(menu);
            return MENU_KEY_REDRAW;
        case QKEY_B:
            return MENU_KEY_LEAVE;
        case QKEY_UP:
            std::printf("up\n");
            moveUp(menu);
            return MENU_KEY_REDRAW;
        case QKEY_DOWN:
            std::printf("down\n");
            moveDown(menu);
            return MENU_KEY_REDRAW;
        default:
            return MENU_KEY_UNUSED;
    }
}
