// The one numbering of key, event and window codes, and the input mapping
// that turns SDL events into them.
#pragma once

#include <SDL2/SDL.h>

enum ZorvikCode {
    KEY_NONE = 0,
    KEY_A,
    KEY_B,
    KEY_X,
    KEY_Y,
    KEY_UP,
    KEY_DOWN,
    KEY_LEFT,
    KEY_RIGHT,
    KEY_START,
    KEY_SELECT_COIN,
    KEY_MENU_KEY,
    KEY_HOTKEY1,
    KEY_HOTKEY2,
    KEY_HOTKEY3,
    KEY_HOTKEY4,
    TEST_KEY_PWR,
    TEST_KEY_VOL_UP,
    TEST_KEY_VOL_DOWN,
    EVENT_BATTERY,  // 19
    EVENT_HOTPLUG,
    EVENT_NOTIFY,
    EVENT_POWEROFF,
    EVENT_COUNTDOWN,
    EVENT_POWEROFF_NOW,
    EVENT_REFRESH,  // 25
    EVENT_CHDIR,
    EVENT_TEST_TIMEOUT,
    EVENT_WIFI_SCAN_END,
    EVENT_NEW_MESSAGE,
    EVENT_WIFI_CONNECTED,  // 30
    EVENT_WIFI_REFRESH,
    EVENT_BLUETOOTH_SCAN,
    EVENT_BLUETOOTH_SCAN_FAIL,
    EVENT_BLUETOOTH_ITEM,
    EVENT_BLUETOOTH_STATUS,  // 35
    EVENT_BLUETOOTH_CONNECT_OK,
    EVENT_BLUETOOTH_CONNECT_FAIL,
    EVENT_BLUETOOTH_MEDIACONTROL,
    EVENT_BLUETOOTH_REMOVED,
    EVENT_WIFI_CONNECT_FAIL,  // 40
    EVENT_DOWNLOAD_OK,
    EVENT_DOWNLOAD_FAIL,
    EVENT_MARKET_REFRESH,
    EVENT_SDCARD_MOUNTED,
    EVENT_SDCARD_UMOUNTED,  // 45
    EVENT_POPUP_RETURN_VALUE,
    EVENT_ICON_MENU_EDITOR,
    EVENT_EXTUDISK_MOUNTED,
    EVENT_EXTUDISK_UMOUNTED,
    EVENT_BLUETOOTH_OFF,  // 50
    EVENT_BLUETOOTH_ON,
    // 52 is not used.
    EVENT_IME_TEXT_CHANGED = 53,
    EVENT_CLOSE_WINDOW,
    EVENT_QUIT,  // 55
    EVENT_QUIT_MAINUI,
    EVENT_POP_WINDOW,
    EVENT_FOCUS_LEFT,
    EVENT_FOCUS_RIGHT,
    EVENT_FOCUS_UP,  // 60
};

// Number of key codes the repeat state tracks (0 to 18).
constexpr int kKeyCodeCount = TEST_KEY_VOL_DOWN + 1;

// The SD card and USB disk mount codes, which every window hands up so that
// the catalogue reloads whatever is on top.
bool isStorageCode(int code);

// Posts code as an SDL user event; safe from any thread. SDL's result.
int postEventCode(int code);

// Takes at most one event from SDL's queue (never blocks) and maps it to a
// code; copies the polled event into event when given. UI thread only.
int wait_event(SDL_Event* event);

// Opens every joystick; gJoystick keeps the last open's result. Handles
// opened by an earlier call are closed first.
void initJoyStick();

extern SDL_Joystick* gJoystick;
