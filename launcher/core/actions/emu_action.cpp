/*
 * Turns the keys pressed on a ROM or folder row into a folder page, a launch, a launch list pop-up
 * or a detail window. dowork chooses by mIsFolder, and launch() packs the action's fields into a
 * LaunchRequest for startLaunch. dowork2 builds one more EmuAction for each launch list entry,
 * differing in mLaunchIdx, so A on an entry comes back through dowork and launch().
 */
#include "emu_action.h"

#include "launch_handoff.h"
#include "launch_request.h"
#include "list_rows.h"
#include "popup_window.h"
#include "row_windows.h"
#include "text_menu.h"
#include "window_types.h"
#include "zorvik_logger.h"
#include "zorvik_window.h"

#include <algorithm>
#include <string>

// A global starts zeroed, so both hooks are null until set; hence the test before each call.
RowWindows gRowWindows;

namespace {

const int kLaunchRowHeight = 60;
const int kLaunchRowsShown = 8;

// The frame picture of a pop-up of rows rows: "skin/bg-menu-02.png" for one.
std::string launchListFrame(int rows) {
    char name[32];
    // Three rows give "skin/bg-menu-04.png"; dowork2 passes 1 to 8 rows, so the number stays
    // between 02 and 09.
    snprintf(name, sizeof name, "skin/bg-menu-%02d.png", rows + 1);
    return name;
}

}  // namespace

EmuAction::EmuAction(EmuItem* emu, const char* label, const char* rompath, const char* imgpath, int type,
                     bool showDetail, int isFolder, int launchIdx)
    : Action(type),
      mEmu(emu),
      mImgPath(imgpath),
      mRomPath(rompath),
      mLabel(label),
      mShowDetail(showDetail),
      mIsFolder(isFolder),
      mLaunchIdx(launchIdx) {}

int EmuAction::dowork(void* row) {
    if (mIsFolder) {
        // The title comes from the row itself, so a folder's row must not be null.
        std::string title = static_cast<TextMenuItemProvider*>(row)->getLabel();
        tprintf("load dir %s, %s\n", title.c_str(), mFolderName.c_str());
        if (gRowWindows.openFolderPage) gRowWindows.openFolderPage(title, mWinType, mEmu, mFolderName);
        return 0;
    }
    return launch();
}

int EmuAction::launch() {
    LaunchRequest request;
    request.type = mWinType;
    request.emu = mEmu;
    request.label = mLabel;
    request.rompath = mRomPath;
    request.imgpath = mImgPath;
    request.launchIdx = mLaunchIdx;
    return startLaunch(request);
}

int EmuAction::dowork2(void* row) {
    (void)row;
    if (mIsFolder || !mEmu) return 0;
    tprintf("mItem->launchlist.size()=%d\n", static_cast<int>(mEmu->launchlist.size()));
    int entries = static_cast<int>(mEmu->launchlist.size());
    if (entries == 0) return 0;
    TextMenu* menu = new TextMenu("skin/bg-menu-item.png", nullptr, 6, 0);
    for (int i = 0; i < entries; ++i) {
        // isFolder 0 sends A on the entry to launch(), and showDetail false makes showdetail give
        // -1 there.
        Action* entry = new EmuAction(mEmu, mLabel.c_str(), mRomPath.c_str(), mImgPath.c_str(), mWinType, false, 0, i);
        menu->mItemList.push_back(new TextMenuItem(mEmu->launchlist[i].name.c_str(), nullptr, entry, true));
    }
    int shown = std::min(entries, kLaunchRowsShown);
    int height = shown * kLaunchRowHeight;
    // Centred in 720 pixels: three entries give height 180 and y 270; ten are capped at eight
    // rows, height 480 and y 120.
    SDL_Rect rect = {338, (720 - height) / 2, 604, height};
    menu->updateRectAndNum(rect, shown);
    menu->setDrawNum(false);
    menu->setDrawThumb(false);
    menu->setDrawStatNum(false);
    pushWindow(new PopUpWindow(0, menu, launchListFrame(shown).c_str()));
    return 0;
}

int EmuAction::showdetail(void* row, int index) {
    if (!mShowDetail) return -1;
    GameDetailRequest request;
    request.name = mLabel;
    request.path = mRomPath;
    request.thumb = mImgPath.empty() ? makeThumbPath(mRomPath, kDefaultThumb) : mImgPath;
    request.index = index;
    request.type = mWinType;
    request.favourite = row && static_cast<TextMenuItemProvider*>(row)->isFavourite();
    // Without an emulator the three theme strings stay empty.
    if (mEmu) {
        request.background = mEmu->background;
        request.themecolor = mEmu->themecolor;
        request.effectsh = mEmu->effectsh;
    }
    if (gRowWindows.openGameDetail) gRowWindows.openGameDetail(request);
    return 0;
}
