// The list menu of the icon pages (game systems, apps, ports, settings,
// "Best"). Two numbers choose its layout: rows other than 1 give pages of
// rows x cols cells with a page indicator; one row of 3 gives a strip of
// three large cards; one row of any other count gives a strip of cards
// that scrolls sideways under the selected item's title.
#pragma once

#include "cache.h"
#include "lazy_picture.h"
#include "zorvik_listmenu.h"

#include <string>
#include <vector>

class ZorvikSurface;

// One icon. The two icons come from the theme current when the item is
// made and belong to the item; they are decoded when the item is first
// drawn (a tab that is never shown costs no decoding), one picture when
// both paths are the same. The frames are borrowed skin pictures and may
// be null.
class IconMenuItem {
public:
    IconMenuItem(const char* label, std::string (*getSubLabel)(void*), const char* focusIconPath, const char* iconPath,
                 ZorvikSurface* focusBG, ZorvikSurface* bg, ZorvikSurface* focusBGInactive, int type, void* data,
                 std::string background, std::string themeColor, std::string effect);
    // A label named by its text id (the settings tab).
    IconMenuItem(int labelStrIdx, const char* focusIconPath, const char* iconPath, ZorvikSurface* focusBG,
                 ZorvikSurface* bg, int type, std::string background, std::string themeColor, std::string effect);
    ~IconMenuItem();
    IconMenuItem(const IconMenuItem&) = delete;
    IconMenuItem& operator=(const IconMenuItem&) = delete;

    // mLabel, else the text of mLabelStrIdx.
    std::string labelText() const;
    // The callback's text for mData; "" without a callback.
    std::string subLabelText() const;
    // The icons, loaded on the first call; null when a file is missing.
    ZorvikSurface* focusIcon();
    ZorvikSurface* icon();

    ZorvikSurface* mFocusBG;
    ZorvikSurface* mFocusBGInactive;  // the selected strip card's frame while the menu has no focus
    ZorvikSurface* mBG;
    std::string mLabel;
    int mLabelStrIdx;         // -1 when mLabel is used
    void* mData;              // the catalogue record the item stands for, borrowed; may be null
    int mType;                // 3 and 47: an app launched at once; else the window type of the page it opens
    std::string mBackground;  // handed to the page it opens
    std::string mThemeColor;
    std::string mEffect;
    std::string (*mGetSubLabel)(void* data);  // asked at every draw; null for none

private:
    void announceIcons();

    LazyPicture mFocusIcon;
    LazyPicture mIcon;  // unused when it names mFocusIcon's file
    bool mAnnounced = false;
};

// Check boxes of an editor mode: the program keeps the check state in the
// items' records.
class EditorProvider {
public:
    virtual ~EditorProvider() {}
    virtual bool isItemChecked(IconMenuItem* item) = 0;
    virtual void switchItemCheckState(IconMenuItem* item) = 0;
    virtual void save() = 0;
};

// One card of a strip as the next draw places it.
struct IconStripSlot {
    int item;  // index into the menu
    int x;     // left edge
    bool focus;
};

struct IconStripLayout {
    int origin = 0;  // x of slot 0 before the focus widening
    std::vector<IconStripSlot> slots;
};

class IconMenu : public ListMenu {
public:
    IconMenu(int rows, int cols);
    // Saves and deletes the editor, deletes every item.
    ~IconMenu() override;
    IconMenu(const IconMenu&) = delete;
    IconMenu& operator=(const IconMenu&) = delete;

    // Appends item; the menu owns it from now on.
    void insertItem(IconMenuItem* item);
    void* getItemByIndex(int index) override { return itemAt(index); }
    IconMenuItem* itemAt(int index) const;
    int getListNum() override { return static_cast<int>(mItemList.size()); }
    // One code from wait_event: A and Y select, B and X give 54, the arrows
    // move (UP may give EVENT_FOCUS_UP), page and storage codes pass up.
    int eventHandling() override;
    // Toggles the check box (editor mode), launches an app entry or opens
    // the item's page; -1 without an item.
    int select() override;
    void draw() override;
    void refresh() override {}

    // What draw does first: the grid's page follows the selection (at most
    // one page a frame); the strip's window is placed around the focus
    // slot. Nothing is drawn.
    void placeGridPage();
    IconStripLayout placeStrip();

    int mIconYOffset = 0;  // grid: icons this far below the cell top when > 0, else centred
    int mFocusSlot = 0;    // strips: the slot of the visible window holding the selection
    std::vector<IconMenuItem*> mItemList;
    int mCols;
    int mRows;
    LRUCache mIconCache;                                    // scaled icons of the sliding strip
    EditorProvider* mEditor = nullptr;                      // editor mode when set; owned
    LazyPicture mCheckedIcon{"skin/checkbox-checked.png"};  // the editor's check boxes
    LazyPicture mUncheckedIcon{"skin/checkbox-uncheck.png"};

private:
    int handleKey(int code);
    int moveUp();
    void moveDown();
    void moveGridLeft();
    void moveGridRight();
    void moveStripLeft();
    void moveStripRight();
    void clampToPage();

    void drawEmpty();
    void drawGrid();
    void drawPageIndicator();
    void drawStrip3();
    void draw1xN();
    void drawSlideCardTexts(IconMenuItem* item, int x, bool focus);
    // item's icon scaled to width x height, cached; null when it cannot be made.
    ZorvikSurface* scaledIcon(IconMenuItem* item, ZorvikSurface* icon, int width, int height);
};
