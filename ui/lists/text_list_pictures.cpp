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
const SDL_Rect kBigBox = kBigPictureBox;

// The picture at path fitted into the big box, keeping its proportions;
// an empty surface when it does not load or has no area to scale.
ZorvikSurface* loadBigPicture(const std::string& path) {
    return FittedZorvikSurface(IMG_Load(path.c_str()), kBigBox.w, kBigBox.h, true);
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
        // From the box's top, where the rows and the placeholder begin: a
        // picture lower than the box does not float in its middle.
        drawPictureAt(picture, kBigBox.x + (kBigBox.w - picture->getWidth()) / 2, kBigBox.y);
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
