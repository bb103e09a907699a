// Reactions that other parts of the user interface (power-off dialogs,
// audio re-open, storage events, language texts) hang on the input mapping
// and the main loop. Every hook is optional; set them before the loop runs.
#pragma once

#include <SDL2/SDL.h>

struct UiHooks {
    // Key-down of the Power key; its result is wait_event's result.
    int (*powerKeyDown)(const SDL_Event& event);
    // User events 20 and 38: the audio output changed.
    void (*audioDeviceChanged)(int code);
    // User event 22: queue the power-off countdown.
    void (*powerOffCountdown)();
    // Start of every frame, before the top window is drawn.
    void (*frameStart)();
    // A storage code reached the loop, before the frame's events end.
    void (*storageEvent)(int code);
    // Text of a window title id, for the log; null gives "".
    const char* (*titleText)(int strIdx);
};

extern UiHooks gUiHooks;
