// The rows of the check list and the state of the list window: the cursor,
// the first visible row, and the pictures and fonts it is drawn with.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <string>
#include <vector>

// Rows shown at once.
constexpr int kVisibleRows = 4;

struct MenuItem {
    std::string name;       // the label shown
    std::string launch;     // the script's file name, here and in the scene folder
    bool selected = false;  // ticked: to be installed
};

// Owns its surfaces and fonts and frees each one that was loaded.
struct MenuData {
    MenuData() = default;
    MenuData(const MenuData&) = delete;
    MenuData& operator=(const MenuData&) = delete;
    ~MenuData();

    int selection = -1;  // cursor row within the visible page, 0 to 3
    int startpos = -1;   // index in items of the first visible row
    std::vector<MenuItem> items;

    SDL_Surface* background = nullptr;
    SDL_Surface* fnkeybg = nullptr;
    SDL_Surface* listbg = nullptr;
    SDL_Surface* listselbg = nullptr;
    SDL_Surface* checkbg = nullptr;
    SDL_Surface* uncheckbg = nullptr;
    SDL_Surface* btnb = nullptr;
    TTF_Font* titlefont = nullptr;
    TTF_Font* listfont = nullptr;
    TTF_Font* statfont = nullptr;
};

// What a key did to the list.
enum MenuKeyResult { MENU_KEY_UNUSED = 0, MENU_KEY_LEAVE = 1, MENU_KEY_REDRAW = 2 };

// Applies one key code (ZORVIS_KEYS) to the list: A and X flip the tick
// under the cursor, Up and Down move the cursor and scroll, B leaves.
int applyMenuKey(MenuData& menu, int key);
