// The pictures of a text list: the 90 x 90 row pictures and the selected
// row's big picture beside the list, decoded and scaled once per path.
#include "list_rows.h"
#include "screenwrapper.h"
#include "text_menu_drawer.h"
#include "theme_path.h"

#include <SDL2/SDL_image.h>

namespace {

const char kRowDefault[] = "../res/skin/ic-game-530.png";
const char kBigPlaceholder[] = "../res/skin/ic-game-580.png";
constexpr int kRowPicture = 90;
const SDL_Rect kBigBox = {868, 80, 400, 580};

// The picture at path fitted into the big box, keeping its proportions;
// an empty surface when it does not load or has no area to scale.
ZorvikSurface* loadBigPicture(const std::string& path) {
    SDL_Surface* image = IMG_Load(path.c_str());
    if (!image) return new SDL2ZorvikSurface(nullptr, nullptr);
    int w = image->w;
    int h = image->h;
    if (w == kBigBox.w && h == kBigBox.h) return SizedZorvikSurface(image, w, h);
    int fitW = h > 0 ? w * kBigBox.h / h : 0;
    int fitH = kBigBox.h;
    if (fitW > kBigBox.w) {
        fitW = kBigBox.w;
        fitH = w > 0 ? h * kBigBox.w / w : 0;
    }
    if (fitW <= 0 || fitH <= 0) {
        SDL_FreeSurface(image);
        return new SDL2ZorvikSurface(nullptr, nullptr);
    }
    return SizedZorvikSurface(image, fitW, fitH);
}

}  // namespace

ZorvikSurface* TextMenuDrawer::rowPicture(TextMenuItemProvider* row, int index) {
    const std::string path = getThemePath(row, index);
    const std::string key = path.empty() ? kRowDefault : path;
    if (void* cached = mIconCache.get(key)) return static_cast<ZorvikSurface*>(cached);
    // The default picture stands in for a path that does not load.
    ZorvikSurface* picture = LoadZorvikSurfaceSpecSized(path.c_str(), kRowPicture, kRowPicture, kRowDefault, true);
    mIconCache.put(key, picture);
    return picture;
}

void TextMenuDrawer::drawBigPicture() {
    const std::string path = getThemePath(static_cast<TextMenuItemProvider*>(getItemByIndex(mCurrentPos)), mCurrentPos);
    ZorvikSurface* picture = path.empty() ? nullptr : static_cast<ZorvikSurface*>(mIconCacheBig.get(path));
    if (!path.empty() && !picture) {
        // Kept even when empty, so a broken file is not read every frame.
        picture = loadBigPicture(path);
        mIconCacheBig.put(path, picture);
    }
    if (picture && picture->getWidth() > 0) {
        drawPictureAt(picture, kBigBox.x + (kBigBox.w - picture->getWidth()) / 2,
                      kBigBox.y + (kBigBox.h - picture->getHeight()) / 2);
        return;
    }
    // The placeholder stands only for a row without a picture: round a
    // cover its frame would show as a stray edge.
    auto* placeholder = static_cast<ZorvikSurface*>(mIconCacheBig.get(kBigPlaceholder));
    if (!placeholder) {
        placeholder = LoadZorvikSurface(gThemePath, kBigPlaceholder);
        if (placeholder) mIconCacheBig.put(kBigPlaceholder, placeholder);
    }
    if (placeholder) drawPictureAt(placeholder, kBigBox.x, kBigBox.y);
}
