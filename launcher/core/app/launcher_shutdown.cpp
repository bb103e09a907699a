#include "launcher_shutdown.h"

#include "hotplug_thread.h"
#include "launcher_globals.h"
#include "launcher_key_shm.h"
#include "launcher_services.h"
#include "recent_list.h"
#include "routine_thread.h"
#include "screenwrapper.h"
#include "sdl_setup.h"
#include "skin.h"
#include "system_setup.h"
#include "theme_path.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

#include <cstdlib>

void shutdownLauncher(std::vector<ZorvisWindow*>& stack) {
    stopRoutineThread();
    stopHotplugThread();
    freeWindows(stack);
    uninit_skin();
    // The app icons go with the other surfaces, before the renderer.
    ScreenUninit();
    saveRecentList();
    UninitKeyShm(launcherKeyShm());
    // Joined, so no thread reads what the exit frees.
    finishSystemCommands();
    stopEarlyServices();
    if (gJoystick) SDL_JoystickClose(gJoystick);
    gJoystick = nullptr;
    tprintf("what happen\n");
    free(gThemePath);
    gThemePath = nullptr;
    cleanup(0);
}
