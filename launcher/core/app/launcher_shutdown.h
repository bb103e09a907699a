// The launcher's shutdown once its main loop has ended (the loop saved the
// window stack and freed the windows): the service threads, the skin and
// the screen, the recent list, the key shared memory, the radios' clients,
// then SDL.
#pragma once

#include "zorvik_window.h"

#include <vector>

void shutdownLauncher(std::vector<ZorvisWindow*>& stack);
