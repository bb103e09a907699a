// The launcher's life: start-up in its fixed order, the main loop over the
// restored (or a new) window stack, and the shutdown once a game or an app
// is to start. main.cpp registers the pages first.
#pragma once

// 0 after the loop ended; 2 when SDL, the fonts, the audio, the screen or
// the skin cannot be set up.
int runLauncher(int argc, char** argv);
