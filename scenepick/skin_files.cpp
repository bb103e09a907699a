/*
 * Loads the menu's pictures and fonts from two tables that pair a file or a size with the MenuData
 * member receiving the handle. loadSkin walks the images, then the fonts, and stops at the first
 * null. Both openers build their path through joinPath, and SDL_ttf must be initialised before the
 * fonts are reached.
 */
#include "skin_files.h"

#include <SDL2/SDL_image.h>

#include <cstdio>

namespace {

const char kSkinFolder[] = "./skin";
const char kFontFile[] = "DingTalkJinBuTi-Regular.ttf";
constexpr size_t kPathSize = 128;

// root/name in `path`; false when it does not fit.
bool joinPath(char (&path)[kPathSize], const char* root, const char* name) {
    if (!root || !name) {
        SDL_SetError("no folder for %s", name ? name : "");
        return false;
    }
    int length = std::snprintf(path, sizeof path, "%s/%s", root, name);
    // snprintf returns the full length without the terminator: 127 characters fit, 128 are refused
    // rather than cut short.
    if (length >= 0 && static_cast<size_t>(length) < sizeof path) return true;
    SDL_SetError("path too long: %s/%s", root, name);
    return false;
}

struct SkinImage {
    const char* file;
    // A pointer to member, so one loop can fill different fields of the menu.
    SDL_Surface* MenuData::*slot;
};

// In the order they load.
const SkinImage kImages[] = {
    {"bg.png", &MenuData::background},
    {"fnkey-bg.png", &MenuData::fnkeybg},
    {"bg-list-long-n.png", &MenuData::listbg},
    {"bg-list-long-a.png", &MenuData::listselbg},
    {"checkbox-checked.png", &MenuData::checkbg},
    {"checkbox-uncheck.png", &MenuData::uncheckbg},
    {"tips-B.png", &MenuData::btnb},
};

struct SkinFont {
    int size;
    TTF_Font* MenuData::*slot;
};

// Title and list share size 42 but get a handle each.
const SkinFont kFonts[] = {{42, &MenuData::titlefont}, {42, &MenuData::listfont}, {29, &MenuData::statfont}};

}  // namespace

SDL_Surface* open_image(const char* root, const char* name) {
    char path[kPathSize];
    return joinPath(path, root, name) ? IMG_Load(path) : nullptr;
}

TTF_Font* open_font(const char* root, const char* name, int size) {
    char path[kPathSize];
    return joinPath(path, root, name) ? TTF_OpenFont(path, size) : nullptr;
}

int loadSkin(MenuData& menu) {
    for (const SkinImage& image : kImages) {
        // Stored before the check, so a failed picture leaves null in its slot.
        menu.*image.slot = open_image(kSkinFolder, image.file);
        if (!(menu.*image.slot)) {
            std::fprintf(stderr, "open menubg %s fail\n", image.file);
            return -1;
        }
    }
    // The background is copied, not blended, so the list area can be
    // restored from it exactly.
    SDL_SetSurfaceBlendMode(menu.background, SDL_BLENDMODE_NONE);
    for (const SkinFont& font : kFonts) {
        // The font lies beside the skin folder, in the current directory.
        menu.*font.slot = open_font(".", kFontFile, font.size);
        if (!(menu.*font.slot)) {
            std::fprintf(stderr, "open font %s fail : %s\n", kFontFile, SDL_GetError());
            return -1;
        }
    }
    return 0;
}
