/*
 * Builds the rows of the two clock pages and does their closing work in the destructors. The first
 * page fills gEditedTime while building its Set Date row, and the second edits that same reading,
 * so row and fields start from one moment.
 */
#include "date_time_pages.h"

#include "date_fields.h"
#include "edited_time.h"
#include "settings_pages.h"
#include "settings_save.h"
#include "system_state.h"
#include "text_ids.h"
#include "time_handlers.h"
#include "window_types.h"

DateTimeMenu::DateTimeMenu(KeyShmInfo* shm) : mShm(shm) { refreshItems(); }

DateTimeMenu::~DateTimeMenu() { saveSettingsOnClose(mShm); }

int DateTimeMenu::eventHandling() {
    const int code = SettingMenu::eventHandling();
    // refreshItems replaces the row whose handler may just have dealt with the key, so it waits
    // until the base class has returned.
    if (mRebuildPending) {
        mRebuildPending = false;
        refreshItems();
    }
    return code;
}

void DateTimeMenu::refreshItems() {
    freeListItem();
    addValueRow(STRING_TIME_ZONE, new TimeZoneReader(), ValueRowLook{},
                new OpenWindowAction(MENU_TIME_ZONE, STRING_TIME_ZONE));
    addSwitchRow(STRING_CLOCK_24_HOUR, new HourFormatSwitch(), mSwitchPictures);
    addSwitchRow(STRING_NETWORK_TIME, new NeteworkTimeSwitch(this), mSwitchPictures);
    if (!getSyncTimeFromNetworkFlag()) {
        readEditedTime();
        addValueRow(STRING_SET_DATE, new DateTimeReader(), ValueRowLook{},
                    new OpenWindowAction(MENU_SET_DATE, STRING_SET_DATE));
    }
    // The page spans the whole list: 3 rows end at 2, 4 rows at 3.
    mPageEndPos = getListNum() - 1;
}

SetDateMenu::SetDateMenu() {
    // Must come before the rows, as each handler copies its field when built.
    if (!gEditedTime.read) readEditedTime();
    const ValueRowLook& look = mValuePictures.look();
    addValueRow(STRING_YEAR, new SetYearHandler(), look);
    addValueRow(STRING_MONTH, new SetMonthHandler(), look);
    addValueRow(STRING_DAY, new SetDayHandler(), look);
    addValueRow(STRING_HOUR, new SetHourHandler(), look);
    addValueRow(STRING_MINUTE, new SetMinuteHandler(), look);
    addValueRow(STRING_SECOND, new SetSecondHandler(), look);
}

SetDateMenu::~SetDateMenu() { setClocksIfEdited(); }
