/*
 * Takes events one at a time from wait_event, hands them to the keyboard and returns its code as
 * the window's own, so the result of the typed text's action reaches the caller unchanged.
 */
#include "ime_window.h"

#include "langutil.h"
#include "page_frame.h"
#include "theme_path.h"
#include "zorvik_event.h"

#include <utility>

ImeWindow::ImeWindow(int titleId, Action* action, int hintId, std::string name)
    : ZorvisWindow(titleId, MENU_KEYBOARD),
      mWidget(imeWindowResource(), action, hintId, false, true),
      mKeyboardBG(LoadZorvikSurface(gThemePath, "skin/bg-wifi-keyboard.png")),
      mEmuName(std::move(name)) {}

ImeWindow::~ImeWindow() = default;

int ImeWindow::eventHandling() { return mWidget.handleKey(wait_event(nullptr)); }

void ImeWindow::draw() {
    draw_back(getLangStr(mTitleStrIdx), mType, "", "", "");
    drawPictureAt(mKeyboardBG.get(), 10, 80);
    mWidget.draw();
}

// An absent or wrongly typed entry fails its cJSON check, null included, and leaves the member's
// earlier value standing.
int ImeWindow::restoreState(cJSON* jsonloaded) {
    cJSON* parent = cJSON_GetObjectItem(jsonloaded, "parenttype");
    if (cJSON_IsNumber(parent)) mParentType = parent->valueint;
    cJSON* name = cJSON_GetObjectItem(jsonloaded, "emuname");
    if (cJSON_IsString(name)) mEmuName = name->valuestring;
    return 0;
}
