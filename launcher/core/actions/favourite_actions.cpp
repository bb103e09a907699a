/*
 * Carries out the favourites and recent entries of the context pop-ups. Adding turns the row's own
 * action into a stored line and stars the row once that line is written; removing only marks the
 * row. The two clearing actions empty the stored list and then the rows on screen.
 * gRecentListChanged is set after an add or a clear that went through, but not by a removal.
 */
#include "favourite_actions.h"

#include "app_action.h"
#include "emu_action.h"
#include "favourites.h"
#include "list_rows.h"
#include "recent_list.h"
#include "window_types.h"
#include "zorvik_event.h"
#include "zorvik_listmenu.h"
#include "zorvik_logger.h"

#include <string>

namespace {

bool takesFavourites(int type) {
    // The built-in systems are tested as a range, so the order of the window type values matters.
    // lineOf treats each accepted type except MENU_APPS as a ROM row.
    return type == MENU_APPS || type == MENU_EMU_ROMS || (type >= MENU_ARCADE && type <= MENU_PS);
}

// The favourites line of the row, or "" (logged) when the row lacks what it needs.
std::string lineOf(TextMenuItem* row, int type) {
    if (type == MENU_APPS) {
        auto* action = dynamic_cast<AppAction*>(row->theaction);
        if (!action || !action->mApp) {
            tprintf("add to favorite error: app param %p\n", static_cast<void*>(action));
            return "";
        }
        return favouriteAppLine(*action->mApp, type);
    }
    // The cast gives null when the row holds another kind of action, so a type that doesn't match
    // its row ends in a logged "".
    auto* action = dynamic_cast<EmuAction*>(row->theaction);
    if (!action) {
        tprintf("add to favorite error: emu param %p\n", static_cast<void*>(action));
        return "";
    }
    if (!action->mEmu) {
        tprintf("add to favorite error: emuitem %p\n", static_cast<void*>(action->mEmu));
        return "";
    }
    std::string label = row->getLabel();
    tprintf("add to favorite label %s, launch %s, type %d, rompath %s, imgpath %s, sublabel %s\n", label.c_str(),
            action->mEmu->launch.c_str(), type, action->mRomPath.c_str(), action->mImgPath.c_str(),
            action->mEmu->label.c_str());
    return favouriteRomLine(label, *action->mEmu, type, action->mRomPath, action->mImgPath);
}

}  // namespace

int AddFavoriteAction::dowork(void* arg) {
    (void)arg;
    tprintf("add favorite\n");
    if (!takesFavourites(mWinType)) {
        tprintf("add to favorite error: unkown win %d\n", mWinType);
        return EVENT_CLOSE_WINDOW;
    }
    std::string line = lineOf(mItem, mWinType);
    // An empty line or a failed write leaves the row without its star; the pop-up closes either
    // way.
    if (!line.empty() && addFavouriteLine(line) == 0) {
        mItem->favourite = true;
        gRecentListChanged = true;
    }
    return EVENT_CLOSE_WINDOW;
}

int RemoveFavoriteAction::dowork(void* arg) {
    (void)arg;
    mItem->removed = true;
    return EVENT_CLOSE_WINDOW;
}

int ClearFavoriteAction::dowork(void* arg) {
    (void)arg;
    // On failure the rows stay, as the stored favourites were not cleared.
    if (clearFavourites() != 0) return EVENT_CLOSE_WINDOW;
    mMenu->clearItemList();
    gRecentListChanged = true;
    return EVENT_CLOSE_WINDOW;
}

int ClearRecentAction::dowork(void* arg) {
    (void)arg;
    clearRecentList();
    mMenu->clearItemList();
    gRecentListChanged = true;
    return EVENT_CLOSE_WINDOW;
}
