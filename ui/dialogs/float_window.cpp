/*
 * Gives the float windows their shared backdrop: init takes the screen picture, drawBackdrop
 * paints it with the mask on top, and the destructor frees it.
 */
#include "float_window.h"

#include "screenwrapper.h"
#include "skin.h"
#include "theme_path.h"
#include "window_types.h"
#include "zorvik_event.h"

FloatWindow::FloatWindow(int titleStrIdx) : ZorvisWindow(titleStrIdx, MENU_FLOAT) {}

FloatWindow::~FloatWindow() { delete mBackground; }

void FloatWindow::init() {
    if (!mBackground) mBackground = ScreenSnapshot();
}

void FloatWindow::drawBackdrop(bool mask) {
    if (mBackground) mBackground->render(nullptr, nullptr, false, nullptr);
    if (mask && background_float) background_float->render(nullptr, nullptr, false, nullptr);
}

void FloatWindow::draw() { drawBackdrop(true); }

bool FloatWindow::passesUp(int code) { return code == EVENT_REFRESH || isStorageCode(code); }

ZorvikSurface* loadFloatPicture(const char* name) { return LoadZorvikSurface(gThemePath, name); }

// An 800 x 420 panel lands at 240, 150; a picture larger than the screen gets a negative corner.
SDL_Point centredOnScreen(int w, int h) { return SDL_Point{(1280 - w) / 2, (720 - h) / 2}; }
