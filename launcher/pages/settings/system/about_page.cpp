/*
 * Fills the page with label and value rows in the order they are inserted. Each value is fetched
 * or formatted during construction, so an open page does not follow later changes.
 */
#include "about_page.h"

#include "about_values.h"
#include "text_ids.h"

AboutMenu::AboutMenu() : AboutMenu(__DATE__) {}

AboutMenu::AboutMenu(const char* buildDate) {
    insertSettingItem(STRING_MODE, kDeviceMode);
    insertSettingItem(STRING_MODEL_NUMBER, kModelNumber);
    // The temporary string ends with this statement, so its character pointer is valid only during
    // the call.
    insertSettingItem(STRING_SERIAL, serialText().c_str());
    insertSettingItem(STRING_VERSION, firmwareVersionText().c_str());
    insertSettingItem(STRING_UI_VERSION, uiVersionText(buildDate).c_str());
    insertSettingItem(STRING_LINUX_VERSION, linuxVersionText().c_str());
    insertSettingItem(STRING_CPU, cpuText().c_str());
    insertSettingItem(STRING_MEMORY, memoryText().c_str());
    insertSettingItem(STRING_SD_CARD, sdCardText().c_str());
}
