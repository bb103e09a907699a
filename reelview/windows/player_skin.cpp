/*
 * Fills the font, colour and picture globals that the windows draw with, and empties them again.
 * Both directions walk the same tables, so a new entry in kFonts or kPictures is loaded by
 * init_skin and released by uninit_skin without further code. gThemePath has to be set before
 * init_skin runs, since the pictures are looked up through it.
 */
#include "player_skin.h"

#include "screenwrapper.h"
#include "skin.h"
#include "text_draw.h"
#include "theme_path.h"
#include "zorvik_logger.h"

#include <SDL2/SDL_ttf.h>

namespace player {

ZorvikSurface* gIconVideo = nullptr;
ZorvikSurface* gIconFolder = nullptr;
ZorvikSurface* gTipMenu = nullptr;
ZorvikSurface* gTipA = nullptr;
ZorvikSurface* gTipB = nullptr;

namespace {

// Pairs the address of a global font with its point size. Each slot opens its own TTF_Font, even
// where two sizes match, so each is closed once.
struct FontSlot {
    TTF_Font** font;
    int size;
};

const FontSlot kFonts[] = {
    {&gNavFont, 32},  {&gNavFontIcon, 24},    {&gListFontTxt, 36},  {&gListFontSubtxt, 24}, {&gStatFont, 24},
    {&gMenuFont, 36}, {&gPopupFontTitle, 44}, {&gPopupFontTxt, 36}, {&gPopupFontBtn, 36},
};

constexpr SDL_Color kWhite = {255, 255, 255, 255};
constexpr SDL_Color kHighlight = {54, 255, 160, 0};

SDL_Color* const kWhiteTexts[] = {&gNavColorTxt,       &gNavColorTxtSel, &gNavColorIcon,  &gListColorTxt,
                                  &gListColorSubtxt,   &gListColorSeq,   &gStatColorTxt,  &gStatColorTxt2,
                                  &gSettingLabelColor, &gPopupColorTxt,  &gPopupColorBtn, &gMenuColorTxt};

struct Picture {
    ZorvikSurface** surface;
    const char* file;
};

const Picture kPictures[] = {
    {&gIconVideo, "skin/ic-video.png"}, {&gIconFolder, "skin/ic-folder.png"},
    {&background, "skin/bg.png"},       {&back_logo, "skin/icon-back.png"},
    {&gTipMenu, "skin/tips-MENU2.png"}, {&gTipA, "skin/tips-A.png"},
    {&gTipB, "skin/tips-B.png"},        {&background_float, "skin/float-win-mask.png"},
};

}  // namespace

// The caller owns the result: uninit_skin deletes the shared pictures, and a window deletes those
// it loaded itself.
ZorvikSurface* loadSkinPicture(const char* name) { return LoadZorvikSurface(gThemePath, name); }

void init_skin() {
    for (const FontSlot& slot : kFonts) {
        tprintf("open %s\n", kFontFile);
        *slot.font = TTF_OpenFont(kFontFile, slot.size);
    }
    for (SDL_Color* color : kWhiteTexts) *color = kWhite;
    gHighlightColor = kHighlight;
    gPopupColorTitle = kHighlight;
    gMenuColorTxtSel = kHighlight;
    for (const Picture& picture : kPictures) *picture.surface = loadSkinPicture(picture.file);
    if (!background) tprintf("open background fail: %s\n", SDL_GetError());
}

void uninit_skin() {
    for (const FontSlot& slot : kFonts) {
        // A font that failed to open is null and is skipped. Nulling the pointers afterwards lets
        // a second call pass over them and init_skin fill them again.
        if (*slot.font) TTF_CloseFont(*slot.font);
        *slot.font = nullptr;
    }
    clearTextCache();
    for (const Picture& picture : kPictures) {
        delete *picture.surface;
        *picture.surface = nullptr;
    }
}

}  // namespace player
