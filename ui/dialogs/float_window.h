// The modal windows of the toolkit, drawn over a frozen picture of the
// screen: dialogs, progress dialogs, pop-up menus, notices and the
// power-off countdown all derive from FloatWindow. They close on
// EVENT_CLOSE_WINDOW like any window on the stack.
#pragma once

#include "zorvik_window.h"

#include <SDL2/SDL.h>

class ZorvikSurface;

class FloatWindow : public ZorvisWindow {
public:
    ~FloatWindow() override;
    int eventHandling() override { return -1; }
    // The screen picture and the dimming mask.
    void draw() override;
    void quit() override {}
    // Takes the screen picture; a second call keeps the first.
    void init() override;
    void saveState(cJSON* json2save) override { (void)json2save; }
    int restoreState(cJSON* jsonloaded) override {
        (void)jsonloaded;
        return 0;
    }
    void refresh() override {}

    // Codes every float window hands up unchanged: a refresh, and a card
    // or disk mounted or removed, which still reloads the catalogue.
    static bool passesUp(int code);

    ZorvikSurface* mBackground = nullptr;  // the screen picture, owned

protected:
    explicit FloatWindow(int titleStrIdx = -1);
    void drawBackdrop(bool mask);
};

// A theme picture of the current theme; null when it does not load.
ZorvikSurface* loadFloatPicture(const char* name);
// Top-left corner that centres a w x h picture on the screen.
SDL_Point centredOnScreen(int w, int h);
