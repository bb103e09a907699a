// The one numbering of window types: the mType of every window, saved with
// the window stack in "/tmp/state.json" and, for the game systems, apps and
// ports, the game type of favourites and recent entries. The numbers are
// stored, so they never change; 20, 21, 27 and 45 name no window.
#pragma once

enum WindowType {
    MENU_FLOAT = -1,  // float windows: dialogs, pop-ups, notices
    MENU_TABS = 0,
    MENU_GAMES = 1,
    MENU_FAVORITE = 2,
    MENU_APPS = 3,
    MENU_FILE = 4,
    // The built-in game systems.
    MENU_ARCADE = 5,
    MENU_NEOGEO = 6,
    MENU_FC = 7,
    MENU_SFC = 8,
    MENU_GB = 9,
    MENU_MD = 10,
    MENU_GBA = 11,
    MENU_MS = 12,
    MENU_PCE = 13,
    MENU_PS = 14,
    MENU_OTHER = 15,
    MENU_GAME_INFO = 16,
    MENU_DEVICE_INFO = 17,
    MENU_RECENT = 18,
    MENU_HW_TEST = 19,
    MENU_LANGUAGE = 22,
    MENU_EMU_ROMS = 23,
    MENU_THEME = 24,
    MENU_WIFI = 25,
    MENU_KEYBOARD = 26,
    MENU_HALL = 28,
    MENU_BLUETOOTH = 29,
    MENU_STORE = 30,
    MENU_STORE_LIST = 31,
    MENU_STORE_ITEM = 32,
    MENU_BEST = 33,
    MENU_SEARCH_ALL = 34,
    MENU_STORE_URL = 35,
    MENU_DISPLAY = 36,
    MENU_VOLUME = 37,
    MENU_HOTSPOT = 38,
    MENU_KEYMAP = 39,
    MENU_SYSTEM = 40,
    MENU_JOYSTICK_TEST = 41,
    MENU_DATE_TIME = 42,
    MENU_TIME_ZONE = 43,
    MENU_SET_DATE = 44,
    MENU_SEARCH_EMU = 46,
    MENU_PORTS = 47,
    MENU_KEY_TEST = 48,

    // The hint bar shows the A hint alone for the types from the Wi-Fi
    // page to the Bluetooth page (the keyboard and the hall among them).
    MENU_A_HINT_ONLY_FIRST = MENU_WIFI,
    MENU_A_HINT_ONLY_LAST = MENU_BLUETOOTH,
};

inline bool showsOnlyAHint(int windowType) {
    return windowType >= MENU_A_HINT_ONLY_FIRST && windowType <= MENU_A_HINT_ONLY_LAST;
}
