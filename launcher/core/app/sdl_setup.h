// The launcher's SDL side: SDL with its fonts, the mixer, the screen and
// the background music. A step that fails prints its message, takes down
// what was set up before it and gives the launcher's status 2.
#pragma once

#include "slotctl.h"

// SDL (timer, video, joystick) and the font library; then the environment
// of the show flag and the audio driver. 0 or 2.
int startSdl();
// ALSA (or the headset AUDIODEV names) at 44100 Hz, 16-bit stereo, 64
// samples a chunk, four channels. 0 or 2.
int openMixer();
// The window "Main", 1280x720, with its renderer. 0 or 2.
int openScreen();
// The skin could not be set up: 2, with the screen and SDL gone.
int skinFailed();

// The theme's music, looping, at the volume of its slot.
void startBackgroundMusic(KeyShmInfo* keyShm);

// Sets the show flag to "no", closes the mixer, the fonts and SDL, and
// logs "quit". status is the launcher's; it is handed back.
int cleanup(int status);
