// The actions of a ROM list's pop-up that touch its ROM database: remove
// one ROM, and refresh every database.
#pragma once

#include "favourite_actions.h"

// Removes the row at pos of its list (for a database list: the ROM file,
// its row, its favourite and recent entries); 54 closes the dialog.
class DeleteRomAction : public MenuAction {
public:
    DeleteRomAction(int type, ListMenu* menu, int pos) : MenuAction(type, menu), mPos(pos) {}
    int dowork(void* arg) override;

    int mPos;
};

// "Refresh Roms": every ROM database and key map deleted behind a progress
// dialog titled "Refresh".
Action* newRefreshRomsAction();
