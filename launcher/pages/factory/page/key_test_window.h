// The IO test window: the console drawing on which each held key lights
// its picture, L and R together run the motor, and the function switch
// shows. The key monitor leaves the power and volume keys to it while the
// flag file exists, which is exactly while the window exists.
#pragma once

#include "key_test_rules.h"
#include "zorvik_window.h"

class ZorvikSurface;

// The keyboard's SDL key code as a test key, -1 for none.
int sdlKeyToKey(int keycode);

class KeyTestWindow2 : public ZorvisWindow {
public:
    KeyTestWindow2();
    ~KeyTestWindow2() override;
    int eventHandling() override;
    void draw() override;
    void quit() override { mRules.close(); }
    void init() override {}
    void saveState(cJSON*) override {}
    int restoreState(cJSON*) override { return 0; }
    void refresh() override {}

    const KeyTestRules& rules() const { return mRules; }

private:
    KeyTestRules mRules;
    ZorvikSurface* mKeys[kTestKeyCount] = {};
    ZorvikSurface* mConsole = nullptr;
    ZorvikSurface* mMenuHint = nullptr;
    ZorvikSurface* mSelectHint = nullptr;
    ZorvikSurface* mVibration = nullptr;
    ZorvikSurface* mSwitch = nullptr;
};
