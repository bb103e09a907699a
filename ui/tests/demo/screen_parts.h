// Drawing the theme's pictures and texts where the toolkit's windows put
// them, for pages whose window classes do not exist yet: the demo
// composes them from the real pictures at the real positions.
#pragma once

#include "screenwrapper.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <string>
#include <vector>

namespace screens {

// Text ids of the built-in texts the screens show.
enum Text {
    kTextApp = 2,
    kTextKeymap = 22,
    kTextFactoryReset = 28,
    kTextHardwareTest = 31,
    kTextCancel = 45,
    kTextOk = 46,
    kTextRemove = 52,
    kTextResumeDefaultsQuestion = 68,
    kTextPowerOff = 86,
    kTextVolume = 95,
    kTextTheme = 108,
    kTextWifi = 111,
    kTextConnect = 113,
    kTextHotspot = 114,
    kTextBluetooth = 117,
    kTextNetplay = 118,
    kTextRefreshRoms = 27,
    kTextDisplay = 142,
    kTextSystem = 143,
    kTextDateAndTime = 171,
    kTextChangePassword = 183,
    kTextForget = 184,
    kTextSetting = 15,
    kTextGame = 0,
    kTextFavorite = 1,
    kTextRecent = 18,
};

// Window types of the pages shown (they choose the hint bar's hints).
enum PageType { kTabsPage = 0, kWifiPage = 25, kSystemPage = 40 };

// The theme picture "skin/NAME.png" through the icon cache; null when
// the theme lacks it.
ZorvikSurface* picture(const std::string& name);
int pictureWidth(const std::string& name);
int pictureHeight(const std::string& name);
// At its own size with its top-left corner at x, y.
void drawPicture(const std::string& name, int x, int y);
// At its own size, cut to at most maxW x maxH from its top-left corner.
void drawPictureCut(const std::string& name, int x, int y, int maxW, int maxH);
// Vertically centred in a row of rowH from rowY.
void drawPictureInRow(const std::string& name, int x, int rowY, int rowH);

int drawText(TTF_Font* font, const SDL_Rect& box, const std::string& text, SDL_Color colour, int align);

// The dimming mask over the whole screen, as every float window has it.
void drawFloatMask();

}  // namespace screens
