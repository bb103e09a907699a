/*
 * Carries out the removal of one list row and builds the action that clears the ROM databases.
 */
#include "rom_menu_actions.h"

#include "menu_actions.h"
#include "rom_cleanup.h"
#include "text_ids.h"
#include "window_types.h"
#include "zorvik_event.h"
#include "zorvik_listmenu.h"
#include "zorvik_logger.h"

int DeleteRomAction::dowork(void* arg) {
    (void)arg;
    mMenu->removeItem(mPos);
    tprintf("removerom_action menu %p, pos %d\n", static_cast<void*>(mMenu), mPos);
    return EVENT_CLOSE_WINDOW;
}

Action* newRefreshRomsAction() {
    // Nothing is deleted here: removeDBAndKeymap is only wrapped, to run once the progress action
    // is carried out.
    return new PopupProgressAction(MENU_FLOAT, STRING_REFRESH,
                                   new GeneralAction(MENU_FLOAT, removeDBAndKeymap, nullptr, false), true);
}
