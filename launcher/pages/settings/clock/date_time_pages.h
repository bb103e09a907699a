// The Date And Time page (window type MENU_DATE_TIME): time zone, 24-hour
// clock, network time and, while network time is off, Set Date; and the
// Set Date page (MENU_SET_DATE), whose six fields set the clocks when it
// closes after an edit.
#pragma once

#include "setting_menu.h"
#include "setting_pictures.h"
#include "slotctl.h"

class DateTimeMenu : public SettingMenu {
public:
    explicit DateTimeMenu(KeyShmInfo* shm);
    // Writes system.json.
    ~DateTimeMenu() override;
    // A rebuild asked for while the key was handled runs after it.
    int eventHandling() override;
    // Every row anew; the Set Date row reads the clock. The cursor stays.
    void refreshItems();
    void rebuildAfterKey() { mRebuildPending = true; }

private:
    KeyShmInfo* mShm;
    SwitchPictures mSwitchPictures;
    bool mRebuildPending = false;
};

class SetDateMenu : public SettingMenu {
public:
    // The fields of gEditedTime; the clock's when no page read it yet.
    SetDateMenu();
    // Sets the clocks when a field changed; writes no settings.
    ~SetDateMenu() override;

private:
    ValueRowPictures mValuePictures;
};
