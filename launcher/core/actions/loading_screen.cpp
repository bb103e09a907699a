/*
 * Draws the page background, then the text over it, and presents the frame itself.
 */
#include "loading_screen.h"

#include "langutil.h"
#include "page_background.h"
#include "screenwrapper.h"
#include "skin.h"
#include "text_draw.h"

void showLoadingScreen(const std::string& background, const std::string& themecolor, const std::string& effectsh) {
    draw_back_internal(background, themecolor, effectsh);
    // The box spans y 70 to 650, so its middle is 360.
    DrawString(gListFontLarge, SDL_Rect{0, 70, 1280, 580}, getLangStr(STRING_LOADING_CAPS), gListColorTxt, ALIGN_CENTER,
               false);
    ScreenUpdateAndFlip();
}
