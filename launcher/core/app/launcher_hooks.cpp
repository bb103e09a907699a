/*
 * Fills the hook tables through which the toolkit and the core call back into the program. A
 * function whose signature already fits is stored directly; the others go through small adapters
 * that convert types, check for null, or build a page and hand it to pushWindow. runLauncher
 * installs the hooks once SDL is up and before the windows run.
 */
#include "launcher_hooks.h"

#include "detail_window.h"
#include "file_action.h"
#include "file_types.h"
#include "icon_menu.h"
#include "langutil.h"
#include "launch_handoff.h"
#include "launcher_key_shm.h"
#include "loading_screen.h"
#include "menu_titles.h"
#include "page_factory.h"
#include "page_window.h"
#include "row_windows.h"
#include "storage_reaction.h"
#include "ui_hooks.h"
#include "zorvik_logger.h"

namespace {

// Returns -1 without launching when there is no record; any other pointer must be an AppItem.
int launchApp(void* record, int type) { return record ? loadapp_internal(static_cast<AppItem*>(record), type) : -1; }

void openIconPage(const IconMenuItem& item) {
    // A type with a window class of its own (Wi-Fi, the store) opens that.
    if (WindowBuilder build = findWindow(item.mType)) {
        // A builder that returns null opens nothing, and the generic page below is not tried.
        if (ZorvisWindow* own = build(item.mLabelStrIdx, item.mType)) pushWindow(own);
        return;
    }
    // Index 0 is still a valid string index; only a negative one falls back to the item's own
    // text.
    MenuWindow* page = item.mLabelStrIdx >= 0 ? new MenuWindow(item.mLabelStrIdx, item.mType, item.mData)
                                              : new MenuWindow(item.mLabel.c_str(), item.mType, item.mData);
    page->mBackground = item.mBackground;
    page->mThemeColor = item.mThemeColor;
    page->mEffect = item.mEffect;
    pushWindow(page);
}

void openFolderPage(const std::string& title, int type, EmuItem* emu, const std::string& folderKey) {
    auto* page = new MenuWindow(title.c_str(), type, emu);
    page->mSubPath = folderKey;
    // emu may be null, in which case no background is taken over.
    if (emu) page->takeBackground(*emu);
    pushWindow(page);
}

Action* makeFileAction(const char* path, int kind) { return new FileAction(path, kind); }

bool fileFilter(const char* name, const char* fullPath) { return file_filter(name, fullPath) != 0; }

}  // namespace

void installLauncherHooks() {
    gUiHooks.storageEvent = onStorageEvent;
    gUiHooks.titleText = getLangStr;
    gUiHooks.launchApp = launchApp;
    gUiHooks.openIconPage = openIconPage;
    gUiHooks.makeFileAction = makeFileAction;
    gUiHooks.fileFilter = fileFilter;
    gStatusBarSources.keyShm = launcherKeyShm();
    gRowWindows.openFolderPage = openFolderPage;
    gRowWindows.openGameDetail = openGameDetail;
    gLaunchHooks.showLoadingScreen = showLoadingScreen;
    gMenuTitleText = getLangStr;
}
