// The built-in theme's pictures shown in place, for screenshots: pages
// composed from the real pictures at the positions their windows draw
// them, the toolkit's pop-up menus and dialog over them, then a contact
// sheet of every picture.
// It first prints "screens: NAME NAME ..."; each screen, once presented,
// is announced as "shown NAME"; Right shows the next, Escape ends.
#include "contact_sheet.h"
#include "demo_screen.h"
#include "langutil.h"
#include "screen_parts.h"
#include "screenwrapper.h"
#include "theme_pages.h"
#include "wifi_status.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using screens::drawPopUp;

struct Screen {
    std::string name;
    std::function<void()> draw;
};

void wifiBackdrop() { screens::drawWifiPage(2); }
void systemBackdrop() { screens::drawSystemPage(2); }

std::vector<Screen> themeScreens() {
    using namespace screens;
    const std::vector<std::string> launchers = {"Standard",    "Fast",        "Accurate",    "Widescreen", "Netplay",
                                                "Low latency", "Shader: CRT", "Shader: LCD", "Rewind on",  "Debug"};
    std::vector<Screen> list = {
        {"settings-tab", [] { drawSettingsTab(true, 2); }},
        {"tab-bar-focused", [] { drawSettingsTab(false, 2); }},
        {"editor-check-boxes", [] { drawEditorTab(1); }},
        {"wifi-list", [] { drawWifiPage(2); }},
        {"popup-1-row", [] { drawPopUp(wifiBackdrop, {getLangStr(STRING_REMOVE)}, 330, 0); }},
        {"popup-3-rows",
         [] {
             drawPopUp(wifiBackdrop,
                       {getLangStr(STRING_CONNECT), getLangStr(STRING_CHANGE_PASSWORD), getLangStr(STRING_FORGET)}, 270,
                       1);
         }},
        {"popup-8-rows", [launchers] { drawPopUp(systemBackdrop, launchers, 120, 0); }},
        {"system-dialog", [] { drawDialog(STRING_FACTORY_RESET, STRING_RESUME_DEFAULT_PROMPT, true); }},
    };
    const std::vector<SheetPage> pages = layOutContactSheet("/usr/zorvik/res/skin");
    for (size_t i = 0; i < pages.size(); ++i) {
        const SheetPage page = pages[i];
        const int number = static_cast<int>(i) + 1, count = static_cast<int>(pages.size());
        list.push_back(
            {"sheet-" + std::to_string(number), [page, number, count] { drawContactSheetPage(page, number, count); }});
    }
    return list;
}

// Right for the next screen, Escape (or closing the window) to end.
int nextKey() {
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT) return SDLK_ESCAPE;
        if (event.type == SDL_KEYDOWN && (event.key.keysym.sym == SDLK_RIGHT || event.key.keysym.sym == SDLK_ESCAPE))
            return event.key.keysym.sym;
    }
    return SDLK_ESCAPE;
}

}  // namespace

int main() {
    if (startDemoScreen("/tmp/themescreens/app") != 0) return 2;
    storeWpaMsg(WPA_MSG{});
    const std::vector<Screen> list = themeScreens();
    std::string names = "screens:";
    for (const Screen& screen : list) names += " " + screen.name;
    printf("%s\n", names.c_str());
    for (const Screen& screen : list) {
        // Two frames, so the X server shows the second whole.
        for (int frame = 0; frame < 2; ++frame) {
            screen.draw();
            ScreenUpdateAndFlip();
        }
        announceShown(screen.name);
        if (nextKey() == SDLK_ESCAPE) break;
    }
    screens::releaseContactSheet();
    stopDemoScreen();
    return 0;
}
