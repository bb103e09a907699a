// The action of a ROM row or a ROM folder row: in an emulator's ROM list,
// the search windows, the favourites and the recent page.
#pragma once

#include "catalogue_records.h"
#include "zorvik_action.h"

#include <string>

class EmuAction : public Action {
public:
    // type is the row's window type: MENU_EMU_ROMS, MENU_SEARCH_EMU,
    // MENU_SEARCH_ALL, a built-in game type, or a stored favourite's or
    // recent entry's type. launchIdx -1 runs the emulator's own launch path.
    EmuAction(EmuItem* emu, const char* label, const char* rompath, const char* imgpath, int type, bool showDetail,
              int isFolder, int launchIdx);

    // A: a folder row opens its page (0); a ROM launches (its code; -1
    // when the launch is refused and the page stays).
    int dowork(void* row) override;
    // X: the emulator's launch list as a pop-up; 0.
    int dowork2(void* row) override;
    // RIGHT: the game detail window (0), or -1 for rows without details.
    int showdetail(void* row, int index) override;
    // The context pop-up is offered for ROM rows only.
    bool showmenu() override { return mIsFolder == 0; }
    std::string getImgPath() override { return mImgPath; }

    EmuItem* mEmu;  // borrowed from the catalogue
    std::string mImgPath;
    std::string mRomPath;
    std::string mLabel;
    bool mShowDetail;
    int mIsFolder;
    std::string mFolderName;  // a folder row's parent-path key, set by its creator
    int mLaunchIdx;

private:
    int launch();
};
