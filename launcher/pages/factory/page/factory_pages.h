// The factory's windows in the page factory: the hardware test menu is the
// page of window type 19, and the stick calibration the window of type 41,
// which the System page's Adjust Joystick row opens by that type. No row,
// key or tab opens the menu: the factory starts the launcher on a saved
// window stack that names it, as the stress run leaves one.
#pragma once

class ZorvisWindow;

void registerFactoryPages();

// The IO test window with the key monitor's flag, for the System page's
// Hardware Test row; it has its own title and window type.
ZorvisWindow* newIoTestWindow(int titleStrIdx, int type);
