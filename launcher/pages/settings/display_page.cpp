/*
 * Builds the rows of the Display page in screen order and saves the settings when the page is
 * destroyed. The first four handlers work on the shared memory passed in, the colour rows on their
 * own getters and setters.
 */
#include "display_page.h"

#include "color_handlers.h"
#include "dim_time_handler.h"
#include "led_effects.h"
#include "level_callbacks.h"
#include "level_handlers.h"
#include "setting_switches.h"
#include "settings_save.h"
#include "settings_table.h"
#include "text_ids.h"
#include "zorvik_logger.h"

SettingDispalyMenu::SettingDispalyMenu(KeyShmInfo* shm) : mShm(shm) {
    // One look serves all the value rows; it belongs to a member, so it lasts as long as the page.
    const ValueRowLook& look = mValuePictures.look();
    tprintf("mRightArrowF=%p\n", static_cast<void*>(look.rightArrow));
    addValueRow(STRING_BRIGHTNESS,
                new ShmValueHandler(shm, MONITOR_BRIGHTNESS, settingInfo(SETTING_BRIGHTNESS).maximum, applyBacklight),
                look);
    addSwitchRow(STRING_LED, new LEDSwitch(shm), mSwitchPictures);
    // While the LED switch is off, set_led_brightness still stores the level but keeps the scale
    // at 0, so stepping this row lights nothing.
    addValueRow(STRING_LED_BRIGHTNESS,
                new ShmValueHandler(shm, MONITOR_LED_BRIGHTNESS, LED_LEVEL_MAX, set_led_brightness), look);
    addValueRow(STRING_LOCK_SCREEN_TIME, new DimTimeHandler(shm), look);
    addValueRow(STRING_CONTRAST, new ColorContrastHandler(), look);
    addValueRow(STRING_SATURATION, new ColorSaturationHandler(), look);
    addValueRow(STRING_COLOR_TEMPERATURE, new ColorTemperatureHandler(), look);
    addValueRow(STRING_EXPOSURE, new ColorBrightnessHandler(), look);
}

// Saved before the rows go; the pictures the rows borrow go with the members.
SettingDispalyMenu::~SettingDispalyMenu() { saveSettingsOnClose(mShm); }
