// The in-game menu's own reading of the gamepad: every event device under
// /dev/input, opened while the menu is open, turned into the toolkit's key
// codes. Runs on the thread that shows the menu.
#pragma once

namespace ingame {

// The toolkit's key codes that the menu acts on.
enum MenuKey {
    MENU_KEY_NONE = -1,
    MENU_KEY_A = 1,
    MENU_KEY_B = 2,
    MENU_KEY_UP = 5,
    MENU_KEY_DOWN = 6,
    MENU_KEY_LEFT = 7,
    MENU_KEY_RIGHT = 8,
};

// The key an input event stands for, or MENU_KEY_NONE.
int mapInputEvent(unsigned type, unsigned code, int value);

constexpr const char* kInputFolder = "/dev/input";

// Opens every usable event device of kInputFolder and prints what it
// found; 0, or -1 when the folder cannot be read.
int open_menu_devices();
// Waits up to 100 ms for one key on the opened devices; MENU_KEY_NONE when
// none came.
int read_menu_key();
// Closes every opened device.
void close_menu_devices();
// Number of listed devices.
int menu_device_count();

}  // namespace ingame
