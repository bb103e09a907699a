/*
 * Shows one folder at a time as a page of six rows and turns keys into moves or row actions.
 * mItemsPtr points at a list owned by mBrowser and is replaced on each change of folder. Choosing
 * a folder takes two steps: the row's action may call requestFolderChange, and the EVENT_CHDIR it
 * posts comes back through eventHandling, which then switches lists. draw calls placePage first,
 * so the page follows the selection without the key code having to move it.
 */
#include "file_browser_menu.h"

#include "scan_state.h"
#include "screenwrapper.h"
#include "skin.h"
#include "text_draw.h"
#include "theme_path.h"
#include "zorvik_action.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

#include <algorithm>

namespace {

constexpr int kRowHeight = 96;
// Six rows of 96 take 576 pixels and fit the default height of 580.
constexpr int kPageRows = 6;
constexpr int kIconLeft = 30;
constexpr int kLabelGap = 5;
constexpr const char* kZoneFolder = "/usr/share/zoneinfo";

// A picture 60 high in a row of 96 starts 18 below the row's top. picture must not be null.
int centredIn(int top, int height, ZorvikSurface* picture) { return top + (height - picture->getHeight()) / 2; }

}  // namespace

// The order of mTypeIcons matters: iconOf takes index 0 for files and 1 for folders.
FileBrowserMenu::FileBrowserMenu(const char* rootDir)
    : mDir(rootDir),
      mTypeIcons{LoadZorvikSurface(gThemePath, "skin/ic-game.png"),
                 LoadZorvikSurface(gThemePath, "skin/ic-folder.png")},
      mFileIcon(LoadZorvikSurface(gThemePath, "skin/ic-file.png")),
      mSelBG(LoadZorvikSurface(gThemePath, "skin/bg-list-long-a.png")),
      mNormalBG(LoadZorvikSurface(gThemePath, "skin/bg-list-long-n.png")) {
    // Below the navigation bar, the rows' width; a page sets its own.
    mRect = {10, 80, 1260, 580};
}

// The rows are not freed here; mBrowser's destructor does that.
FileBrowserMenu::~FileBrowserMenu() {
    for (ZorvikSurface* icon : mTypeIcons) delete icon;
    delete mFileIcon;
    delete mSelBG;
    delete mNormalBG;
}

void* FileBrowserMenu::getItemByIndex(int index) {
    if (index < 0 || index >= getListNum()) return nullptr;
    return (*mItemsPtr)[index];
}

// Works on the selected row; an empty list or a row without an action gives -1.
int FileBrowserMenu::runRowAction(bool second) {
    auto* row = static_cast<TextMenuItemProvider*>(getItemByIndex(mCurrentPos));
    Action* action = row ? row->getAction() : nullptr;
    if (!action) return -1;
    const int code = second ? action->dowork2(row) : action->dowork(row);
    return code < 0 ? -1 : code;
}

int FileBrowserMenu::select() { return runRowAction(false); }

int FileBrowserMenu::xselect() { return runRowAction(true); }

// A new folder is shown from its first row.
void FileBrowserMenu::show(std::vector<void*>* list) {
    mItemsPtr = list;
    mCurrentPos = 0;
    mPageStartPos = 0;
    // A full page even for a shorter list; placePage cuts it to the rows there are.
    mPageEndPos = kPageRows - 1;
}

int FileBrowserMenu::eventHandling() {
    const int code = wait_event(nullptr);
    // pressedForAWhile is asked only for UP and DOWN, and only when paging is switched on.
    const bool longRun = mPageWhenHeld && (code == KEY_UP || code == KEY_DOWN) && pressedForAWhile(code);
    switch (code) {
        case KEY_A:
        case KEY_Y:
            tprintf("a\n");
            return select();
        case KEY_X:
            if (mXRunsSecondAction) return xselect();
            [[fallthrough]];
        case KEY_B:
            tprintf("b or c\n");
            // At the root there is nothing above, so the window is asked to close.
            if (mBrowser.atRoot()) return EVENT_CLOSE_WINDOW;
            show(mBrowser.ParentDir());
            return -1;
        case KEY_UP:
        case KEY_DOWN:
            stepOrPage(code, longRun);
            return -1;
        case KEY_MENU_KEY:
        case EVENT_REFRESH:
            return code;
        case EVENT_CHDIR: {
            const std::string folder = takePendingFolder();
            if (folder.empty()) return -1;
            tprintf("change dir %s\n", folder.c_str());
            // A ".." row has a path such as "/mnt/a/.."; going through ParentDir shortens
            // mDirList, where ChildDir would make it one level deeper.
            show(isParentPath(folder) ? mBrowser.ParentDir() : mBrowser.ChildDir(folder.c_str()));
            return -1;
        }
        default:
            return isStorageCode(code) ? code : onUnhandledEvent(code);
    }
}

// Moves the page only as far as the selection needs: with rows 0 to 5 shown and row 7 selected, it
// becomes 2 to 7.
void FileBrowserMenu::placePage() {
    // 0 to 0 is widened to a full page first; the clip at the end narrows it again for a list of
    // one row.
    if (mPageStartPos == 0 && mPageEndPos == 0) mPageEndPos = kPageRows - 1;
    if (mCurrentPos < mPageStartPos) {
        mPageStartPos = mCurrentPos;
        mPageEndPos = mPageStartPos + kPageRows - 1;
    }
    if (mCurrentPos > mPageEndPos) {
        mPageStartPos = mCurrentPos - (kPageRows - 1);
        mPageEndPos = mCurrentPos;
    }
    // A start of 2 - 5 = -3 becomes 0, and a list of 4 rows ends at 3.
    mPageStartPos = std::max(mPageStartPos, 0);
    mPageEndPos = std::min(mPageEndPos, getListNum() - 1);
}

ZorvikSurface* FileBrowserMenu::iconOf(const DirEntryRow* row) const {
    if (row->mKind == DIR_ENTRY_FOLDER) return mTypeIcons[1];
    // The zone folder may stand anywhere in the path; files below it get the plain file icon, not
    // the game icon.
    if (row->mKind != DIR_ENTRY_FILE || row->mPath.find(kZoneFolder) != std::string::npos) return mFileIcon;
    return mTypeIcons[0];
}

void FileBrowserMenu::draw() {
    placePage();
    // Also covers a null mItemsPtr, before a root has been loaded.
    if (getListNum() == 0) return;
    const int textHeight = gListFontTxt ? TTF_FontHeight(gListFontTxt) : 0;
    for (int i = mPageStartPos; i <= mPageEndPos; ++i) {
        const auto* row = static_cast<const DirEntryRow*>((*mItemsPtr)[i]);
        const int x = mRect.x;
        // With the default rectangle the sixth row starts at 80 + 96 * 5 = 560.
        const int y = mRect.y + kRowHeight * (i - mPageStartPos);
        ZorvikSurface* background = i == mCurrentPos ? mSelBG : mNormalBG;
        if (background) drawPictureAt(background, x, centredIn(y, kRowHeight, background));
        int labelX = x + kIconLeft;
        // Without an icon the label starts where the icon would. With one 40 wide it starts at 10
        // + 30 + 40 + 5 = 85 and has 1185 pixels up to the right edge.
        if (ZorvikSurface* icon = iconOf(row)) {
            drawPictureAt(icon, labelX, centredIn(y, kRowHeight, icon));
            labelX += icon->getWidth() + kLabelGap;
        }
        SDL_Rect label = {labelX, y + (kRowHeight - textHeight) / 2, mRect.x + mRect.w - labelX, textHeight};
        DrawString(gListFontTxt, label, row->label.c_str(), gListColorTxt, ALIGN_TOP_LEFT, false);
    }
}

// LoadDir frees the lists loaded before, so mItemsPtr must not be read while this runs.
// endScanning comes last, once the new list is in place.
int prepare_file_browser_thread(void* menu) {
    auto* browser = static_cast<FileBrowserMenu*>(menu);
    browser->mItemsPtr = browser->mBrowser.LoadDir(browser->mDir.c_str());
    endScanning();
    return 0;
}
