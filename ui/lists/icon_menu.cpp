/*
 * Builds the icon items and the menu that owns them, and turns key codes into moves, activations
 * or codes for the caller. An item borrows its frames and its data record but holds its own two
 * icons, fetched through focusIcon() and icon(). eventHandling() feeds one code to handleKey(),
 * which gives 0 for a code that needs nothing more, the code itself when the caller must act on
 * it, or the result of select() or moveUp(). The moves only change the selection, page and focus
 * slot; draw() later places the cards from them.
 */
#include "icon_menu.h"

#include "langutil.h"
#include "screenwrapper.h"
#include "ui_hooks.h"
#include "window_types.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

#include <utility>

namespace {

constexpr int kIconCacheSize = 100;

}  // namespace

IconMenuItem::IconMenuItem(const char* label, std::string (*getSubLabel)(void*), const char* focusIconPath,
                           const char* iconPath, ZorvikSurface* focusBG, ZorvikSurface* bg,
                           ZorvikSurface* focusBGInactive, int type, void* data, std::string background,
                           std::string themeColor, std::string effect)
    : mFocusBG(focusBG),
      mFocusBGInactive(focusBGInactive),
      mBG(bg),
      mLabel(label ? label : ""),
      mLabelStrIdx(-1),
      mData(data),
      mType(type),
      mBackground(std::move(background)),
      mThemeColor(std::move(themeColor)),
      mEffect(std::move(effect)),
      mGetSubLabel(getSubLabel),
      mFocusIcon(focusIconPath),
      mIcon(iconPath) {}

// mAnnounced starts true because the log line prints mLabel, which is empty here; the two icons
// are then loaded separately, each when its own getter is called. Without an inactive frame, the
// selected strip card shows no frame while the menu has no focus.
IconMenuItem::IconMenuItem(int labelStrIdx, const char* focusIconPath, const char* iconPath, ZorvikSurface* focusBG,
                           ZorvikSurface* bg, int type, std::string background, std::string themeColor,
                           std::string effect)
    : mFocusBG(focusBG),
      mFocusBGInactive(nullptr),
      mBG(bg),
      mLabelStrIdx(labelStrIdx),
      mData(nullptr),
      mType(type),
      mBackground(std::move(background)),
      mThemeColor(std::move(themeColor)),
      mEffect(std::move(effect)),
      mGetSubLabel(nullptr),
      mFocusIcon(focusIconPath),
      mIcon(iconPath),
      mAnnounced(true) {}

IconMenuItem::~IconMenuItem() = default;

ZorvikSurface* IconMenuItem::focusIcon() {
    announceIcons();
    return mFocusIcon.get();
}

ZorvikSurface* IconMenuItem::icon() {
    announceIcons();
    return mIcon.sameAs(mFocusIcon) ? mFocusIcon.get() : mIcon.get();
}

// The labelled items log their icons' sizes once both are loaded, which
// is at their first draw.
void IconMenuItem::announceIcons() {
    if (mAnnounced) return;
    // Set before the pictures are fetched, so an item with a missing icon is checked once and then
    // stays silent instead of being checked at every draw.
    mAnnounced = true;
    ZorvikSurface* focus = mFocusIcon.get();
    ZorvikSurface* normal = mIcon.sameAs(mFocusIcon) ? focus : mIcon.get();
    if (focus && normal) {
        tprintf("%s focusicon %dx%d, nofocusicon %dx%d\n", mLabel.c_str(), focus->getWidth(), focus->getHeight(),
                normal->getWidth(), normal->getHeight());
    }
}

std::string IconMenuItem::labelText() const { return mLabel.empty() ? getLangStr(mLabelStrIdx) : mLabel; }

std::string IconMenuItem::subLabelText() const { return mGetSubLabel ? mGetSubLabel(mData) : std::string(); }

IconMenu::IconMenu(int rows, int cols) : mCols(cols), mRows(rows), mIconCache(release_surface, kIconCacheSize) {}

IconMenu::~IconMenu() {
    tprintf("IconMenu::freeListItem\n");
    for (IconMenuItem* item : mItemList) delete item;
    mItemList.clear();
    // The items are already deleted when save() runs, so an editor has to save from the records,
    // which the items only borrow, and must not follow an item pointer here.
    if (mEditor) {
        mEditor->save();
        delete mEditor;
    }
    mIconCache.clear();
}

// The focus slot is fixed as the item number mCols arrives, so items go in before the first draw,
// where placeStrip() copies mFocusSlot into mCurrentPos: a strip of five opens on item 5 / 2 - 1 =
// 1.
void IconMenu::insertItem(IconMenuItem* item) {
    if (!item) return;
    mItemList.push_back(item);
    // Once the strip is full the selection rests in the second slot of
    // five (the first of three) while it scrolls.
    if (getListNum() == mCols && mFocusSlot == 0) mFocusSlot = mCols / 2 - 1;
}

IconMenuItem* IconMenu::itemAt(int index) const {
    if (index < 0 || index >= static_cast<int>(mItemList.size())) return nullptr;
    return mItemList[index];
}

int IconMenu::select() {
    IconMenuItem* item = itemAt(mCurrentPos);
    if (!item) return -1;
    // Tested before the type, so that in editor mode an app entry is ticked and not launched.
    if (mEditor) {
        mEditor->switchItemCheckState(item);
        return 0;
    }
    if (item->mType == MENU_APPS || item->mType == MENU_PORTS) {
        return gUiHooks.launchApp ? gUiHooks.launchApp(item->mData, item->mType) : -1;
    }
    if (!gUiHooks.openIconPage) return -1;
    gUiHooks.openIconPage(*item);
    return 0;
}

int IconMenu::eventHandling() { return handleKey(wait_event(nullptr)); }

int IconMenu::handleKey(int code) {
    switch (code) {
        case KEY_A:
        case KEY_Y:
            return select();
        case KEY_B:
        case KEY_X:
            return EVENT_CLOSE_WINDOW;
        case KEY_START:
        case KEY_SELECT_COIN:
        case KEY_MENU_KEY:
        case KEY_HOTKEY1:
        case KEY_HOTKEY2:
        case EVENT_REFRESH:
            return code;
        case KEY_UP:
            return moveUp();
        case KEY_DOWN:
            moveDown();
            return 0;
        case KEY_LEFT:
            // On an empty menu the wrap to the last item, n - 1, would set the selection to -1.
            if (getListNum() == 0) return 0;
            mRows == 1 ? moveStripLeft() : moveGridLeft();
            return 0;
        case KEY_RIGHT:
            if (getListNum() == 0) return 0;
            mRows == 1 ? moveStripRight() : moveGridRight();
            return 0;
        default:
            // The storage codes, a pop-up's choice and the editor's request.
            if (code >= EVENT_SDCARD_MOUNTED && code <= EVENT_EXTUDISK_UMOUNTED) return code;
            return 0;
    }
}
