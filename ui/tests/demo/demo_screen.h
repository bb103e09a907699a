// What the demo programs share: a 1280 x 720 window on the X display with
// the built-in theme applied (fonts, colours, pictures, texts), and the
// "shown NAME" line a driving test waits for before it looks.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>

// SDL's subsystems a demo starts; a demo driven by keyboard keys alone may
// leave out the joystick.
constexpr uint32_t kDemoSdlSystems = SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_JOYSTICK;

// The start every demo program shares, in two steps for a demo that loads
// its settings in between. First SDL with systems, TTF, the screen, the
// mixer on the dummy audio driver and the working folder appRoot/bin whose
// "../res/" is the installed theme (appRoot empty: the caller has entered
// its own). 0, or -1 after a message.
int startDemoDisplay(const std::string& appRoot, uint32_t systems = kDemoSdlSystems);
// Then the texts in the current language, the built-in theme and window
// titles from the texts. 0, or -1 after a message.
int applyDemoLooks();
// Both; no key shared memory.
int startDemoProgram(const std::string& appRoot, uint32_t systems = kDemoSdlSystems);
// The theme, screen, mixer, TTF and SDL again.
void stopDemoProgram();

// startDemoProgram, and the key shared memory attached for the status bar.
int startDemoScreen(const std::string& appRoot);
void stopDemoScreen();

// Prints "shown NAME" once the frame that shows it has been presented.
void announceShown(const std::string& name);
// The demos' frame-start step: the previous frame is on the screen now, so
// what it drew is announced when it differs from the last announcement;
// `drawing` ("" for nothing to announce) is what the coming frame draws.
void announceDrawn(const std::string& drawing);
