// The player's skin: one font file in its own folder at fixed sizes, white
// texts with the green highlight, and the few pictures its windows share,
// from the theme folder with the player's folder "./" behind it. It fills
// the toolkit's font, colour and picture globals that the bars, lists and
// dialogs draw with.
#pragma once

class ZorvikSurface;

namespace player {

constexpr char kFontFile[] = "./wqy-microhei.ttf";
constexpr char kFallbackRoot[] = "./";

extern ZorvikSurface* gIconVideo;
extern ZorvikSurface* gIconFolder;
extern ZorvikSurface* gTipMenu;  // the hint bar's MENU, A and B icons
extern ZorvikSurface* gTipA;
extern ZorvikSurface* gTipB;

// Opens the fonts and loads the pictures; a missing one stays null.
void init_skin();
void uninit_skin();
// A picture of the theme folder, else of "./"; null when neither loads.
ZorvikSurface* loadSkinPicture(const char* name);

}  // namespace player
