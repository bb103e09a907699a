// The full-screen keyboard window (MENU_KEYBOARD) around one keyboard: it
// hands the typed text to its action on OK or START. The Wi-Fi password
// and hotspot pages open it; start-up restores it from the saved stack.
#pragma once

#include "ime_widget.h"
#include "zorvik_window.h"

#include <memory>
#include <string>

class ImeWindow : public ZorvisWindow {
public:
    // action (owned through the keyboard, may be null) gets the typed text
    // as its dowork argument, and its result goes to the loop. name is the
    // creator's (the emulator or network the text is for), kept, not shown.
    ImeWindow(int titleId, Action* action, int hintId, std::string name);
    ~ImeWindow() override;

    int eventHandling() override;
    void draw() override;
    void quit() override {}
    void init() override {}
    // Nothing of its own: a saved keyboard keeps only its title and type.
    void saveState(cJSON*) override {}
    // "parenttype" and "emuname", each only when present.
    int restoreState(cJSON* jsonloaded) override;
    void refresh() override {}

    ImeWidget& widget() { return mWidget; }
    int parentType() const { return mParentType; }
    const std::string& emuName() const { return mEmuName; }

private:
    ImeWidget mWidget;
    std::unique_ptr<ZorvikSurface> mKeyboardBG;
    int mParentType = -1;
    std::string mEmuName;
};
