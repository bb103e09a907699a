// The launcher's own long-lived objects; the others of its kind live with
// the modules that work with them (the caches in ui/cache, the catalogue
// lists, the theme list). Each is empty before main runs.
#pragma once

#include "screenwrapper.h"

#include <vector>

// Surfaces the launcher keeps for its whole run; they are built on the
// renderer's textures, so they go when the screen does.
extern std::vector<ZorvikSurface*> gAppIconList;

// Deletes every surface of gAppIconList and empties it: a screen release
// hook (addScreenReleaseHook), so it runs before the renderer goes.
void releaseAppIcons();
