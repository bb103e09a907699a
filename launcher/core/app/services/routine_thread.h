// The status watcher "statroutinethread": once a second it samples the
// battery and the charger (event 19; plugging the charger in turns a dark
// screen on) and the network mode (event 31). It only reads and posts user
// events, and sets the backlight.
#pragma once

#include "slotctl.h"

// The network mode of the radio daemons that run.
enum WIFI_MODE { UNKOWN = 1, WPA_MODE = 2, HOSTAP_MODE = 3 };

// keyShm holds the backlight level a woken screen gets. 0, or -1 when its
// lock or thread cannot be made.
int startRoutineThread(KeyShmInfo* keyShm);
// Wakes the thread at once and waits for it to end.
void stopRoutineThread();
