// Start-up steps that put the console's hardware into a known state from
// the key shared memory's slots: the UI layer, the LEDs, the CPU, the
// vibration motor, volume, key layout and backlight.
#pragma once

#include "slotctl.h"

// The UI layer opaque over the video layer.
void setOpaqueUiLayer();
// Clears the volume-changed hand-shake and sets the LEDs' brightest level
// (0 while they are switched off).
void setupLeds(KeyShmInfo* keyShm);
// The "ondemand" governor between 1.2 and 2.0 GHz.
void setupCpu();
// The motor off, at the strength of the rumble level.
void setupRumble(KeyShmInfo* keyShm);
// Volume, the default key layout (the user's applies when a game starts)
// and the backlight.
void restoreDeviceLevels(KeyShmInfo* keyShm);
