// The show and hide editor of the Game, App and Best tabs: an icon grid of
// every record of the tab's catalogue list, each with a check box that is
// the record's show flag. Leaving with OK writes each catalogue folder's
// show.json; Cancel puts the flags back as they were and writes nothing.
#pragma once

#include "catalogue_records.h"
#include "icon_menu.h"

#include <vector>

// The check boxes over one catalogue list; the icon menu owns it and
// calls save when the menu is deleted.
class ShowEditor : public EditorProvider {
public:
    // Puts the show flags back as they were when editing began; save then
    // writes nothing.
    virtual void discard() = 0;
};

// An editor grid over list (gEmuList, gBestEmuList), the window type of
// its icons MENU_EMU_ROMS.
IconMenu* newEmuEditor(std::vector<EmuItem>& list);
// An editor grid over gAppList.
IconMenu* newAppEditor(std::vector<AppItem>& list);

// The pop-up row "Edit": asks the tabbed window for editor mode; 54.
int change_to_editor_mode(void* unused);
// OK of the save question; 54.
int save_modification(void* unused);
// Cancel of the save question.
void cancel_modification();
// Whether the last answer to the save question was Cancel.
bool editorDiscarded();
