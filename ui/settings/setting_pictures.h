// The pictures a settings page lends its rows, loaded from the current
// theme (gThemePath, then the built-in theme) and freed with the page. A
// picture that loads nowhere stays null and is not drawn.
#pragma once

#include "setting_rows.h"

class ZorvikSurface;

// The arrows of the focused and of the other rows, and the value field.
class ValueRowPictures {
public:
    ValueRowPictures();
    ~ValueRowPictures();
    ValueRowPictures(const ValueRowPictures&) = delete;
    ValueRowPictures& operator=(const ValueRowPictures&) = delete;
    const ValueRowLook& look() const { return mLook; }

private:
    ValueRowLook mLook;
};

// The on and off pictures of switch rows.
class SwitchPictures {
public:
    SwitchPictures();
    ~SwitchPictures();
    SwitchPictures(const SwitchPictures&) = delete;
    SwitchPictures& operator=(const SwitchPictures&) = delete;

    ZorvikSurface* on;
    ZorvikSurface* off;
};
