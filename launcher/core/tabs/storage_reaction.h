// What the launcher does when the SD card or the external disk is mounted
// or removed (the loop's storage codes 44, 45, 48, 49): every window above
// the tabbed window closes; then the catalogue is read again, or, with
// neither medium left, the catalogue tabs are cleared and the App tab
// shows the built-in apps.
#pragma once

// The loop's storage hook.
void onStorageEvent(int code);
