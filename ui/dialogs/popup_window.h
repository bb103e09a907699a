// A pop-up menu of choices: a frame picture in the middle of the screen
// and a text list over it, which reads the keys. A row's action that
// opens another window returns EVENT_POP_WINDOW and so closes the pop-up.
#pragma once

#include "float_window.h"

class TextMenu;

class PopUpWindow : public FloatWindow {
public:
    // Takes menu (may be null); frameImage is a theme picture such as
    // "skin/bg-menu-04.png". The menu takes the theme's menu text colours.
    PopUpWindow(int titleId, TextMenu* menu, const char* frameImage);
    ~PopUpWindow() override;
    PopUpWindow(const PopUpWindow&) = delete;
    PopUpWindow& operator=(const PopUpWindow&) = delete;

    int eventHandling() override;
    void draw() override;

    TextMenu* mMenu;
    ZorvikSurface* mFrameBG;
};
