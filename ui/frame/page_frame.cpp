/*
 * Draws a page's background before its bars, because it covers the whole screen and would hide
 * them otherwise.
 */
#include "page_frame.h"

#include "page_background.h"
#include "status_bar.h"

#include <utility>

void draw_back(const char* title, int windowType, std::string background, std::string ledColor, std::string ledEffect) {
    draw_back_internal(std::move(background), std::move(ledColor), std::move(ledEffect));
    draw_nav_bar(title);
    draw_stat_bar_style1(windowType);
}
