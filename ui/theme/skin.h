// Themes (skins): the fonts, text colours, skin pictures and sounds that
// all drawing code reads, the built-in theme, and applying a theme.
#pragma once

#include "screenwrapper.h"
#include "signal_colours.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <string>
#include <vector>

enum { THEME_FONT_COUNT = 13, THEME_COLOR_COUNT = 16 };

// The built-in theme's folder, relative to the launcher's working folder.
extern const char* const kBuiltInThemeFolder;

struct ThemeItem {
    std::string name;       // "default" for the built-in theme
    std::string folder;     // ends in '/'; pictures and sounds lie below it
    std::string font;       // relative to folder, or absolute; empty: the language font
    std::string fontascii;  // carried by the theme format, never opened
    int32_t fontsize[THEME_FONT_COUNT];
    SDL_Color fontcolor[THEME_COLOR_COUNT];
};

extern ThemeItem gDefaultTheme;

// Fonts, in the theme's slot order.
extern TTF_Font* gNavFont;
extern TTF_Font* gNavFontIcon;
extern TTF_Font* gListFontTxt;
extern TTF_Font* gListFontSubtxt;
extern TTF_Font* gListFontLarge;
extern TTF_Font* gListFontHuge;
extern TTF_Font* gListFontTxtSel;
extern TTF_Font* gListFontSubtxtSel;
extern TTF_Font* gStatFont;
extern TTF_Font* gMenuFont;
extern TTF_Font* gPopupFontTitle;
extern TTF_Font* gPopupFontTxt;
extern TTF_Font* gPopupFontBtn;

// Colours, in the theme's slot order (the shadow colour has no global).
extern SDL_Color gNavColorTxt;
extern SDL_Color gNavColorTxtSel;
extern SDL_Color gNavColorIcon;
extern SDL_Color gListColorTxt;
extern SDL_Color gListColorSubtxt;
extern SDL_Color gListColorSeq;
extern SDL_Color gSettingLabelColor;
extern SDL_Color gStatColorTxt;
extern SDL_Color gStatColorTxt2;
extern SDL_Color gMenuColorTxt;
extern SDL_Color gMenuColorTxtSel;
extern SDL_Color gPopupColorTitle;
extern SDL_Color gPopupColorTxt;
extern SDL_Color gPopupColorBtn;
extern SDL_Color gHighlightColor;

// Skin pictures; null when missing.
extern ZorvikSurface* background;
extern ZorvikSurface* background_float;
extern ZorvikSurface* main_logo;
extern ZorvikSurface* back_logo;
extern ZorvikSurface* icon_folder;
extern ZorvikSurface* icon_game;
extern ZorvikSurface* main_nav_bg;
extern ZorvikSurface* main_nav_nbg;
extern ZorvikSurface* main_nav_nbgl;
extern ZorvikSurface* main_nav_bg2;
extern ZorvikSurface* main_nav_nbg2;
extern ZorvikSurface* best_unselect_mask;
extern ZorvikSurface* best_select_mask;
extern ZorvikSurface* icon_game_type;
// Bar backgrounds no theme provides; always null.
extern ZorvikSurface* nav_bar_bg;
extern ZorvikSurface* stat_bar_bg;
extern ZorvikSurface* nav_item_bg;
extern ZorvikSurface* stat_item_bg;

extern Mix_Music* gBGMMusic;

// Fills item with the built-in theme (and picks the language font).
void init_def_skin(ThemeItem& item);
// Applies item; true when the page background and the list font loaded.
// Run uninit_skin first when a skin is applied already.
bool init_skin(ThemeItem& item);
// Re-opens the thirteen fonts of item for the current language.
void change_lang_font(ThemeItem& item);
// Closes and frees everything init_skin set.
void uninit_skin();
// At start-up, before the screen: starts decoding the skin pictures of the
// theme in folder (null: the built-in one), which the first init_skin of
// that folder takes; another folder's init_skin drops them.
void prefetchSkinPictures(const char* folder);
// Waits for a prefetch's decoders and frees its pictures; before SDL_Quit.
void dropSkinPrefetch();
// At start-up: applies the theme of themes whose folder is gThemePath (the
// saved one), else the built-in gDefaultTheme with gThemePath "../res/".
// init_skin's result.
bool init_saved_skin(std::vector<ThemeItem>& themes);
