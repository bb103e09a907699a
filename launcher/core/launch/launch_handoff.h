// Starting a game or an app: the launcher writes one shell line to the
// hand-off file, sets the key layout, records the launch in the recent list
// and returns EVENT_QUIT_MAINUI (56), so that it exits and the start-up
// environment runs the line. A launch that cannot write its line whole is
// refused: -1, and the hand-off file, the key layout and the recent list
// stay as they were. The callers go through startLaunch (launch_request.h).
#pragma once

#include "catalogue_records.h"

#include <string>

// The window code of a launch, EVENT_QUIT_MAINUI of the toolkit, which this
// SDL-free code cannot include; the windows that hand it on check the two agree.
constexpr int kLaunchStarted = 56;

// What a launch needs of the rest of the launcher; every member may stay
// unset (null) and is set once at start-up. The key layout and netplay
// mode come from launcherKeySlot (launcher_key_shm.h).
struct LaunchHooks {
    // Paints the page background and the loading text and presents the
    // frame, before a built-in system's line is written.
    void (*showLoadingScreen)(const std::string& background, const std::string& themecolor,
                              const std::string& effectsh);
    // Announces a hosted netplay game to the hall; its result is not used.
    int (*createHostFile)(const char* label, const char* rompath, const char* imgpath, int gametype,
                          const char* gamelabel);
};

extern LaunchHooks gLaunchHooks;

// Replaces the hand-off file with line, whole; 0 or -1.
int writeLaunchHandOff(const std::string& line);

// An app or a port (type 3 or 47, recorded in the recent list).
int loadapp_internal(AppItem* app, int type);
// A ROM of a catalogue emulator with its own launch path (launchIdx -1 or
// outside the list) or an entry of its launch list. hostip, a dotted IPv4
// address, joins that console's game; null hosts one when the netplay mode
// is on. Recorded in the recent list and announced as MENU_EMU_ROMS
// whatever type (the list that started it) says.
int emu_loadrom_internal(const char* label, EmuItem* emu, const char* rompath, const char* imgpath, int type,
                         const char* hostip, int launchIdx);
// A ROM of a built-in system with its libretro core (the arcade, NEOGEO
// and FC types have one; the others are refused).
int defemu_loadrom_internal(const char* label, const char* rompath, const char* imgpath, int type, const char* hostip,
                            std::string background, std::string themecolor, std::string effectsh);

// True for the built-in game types whose core the image carries.
bool builtInHasCore(int type);

// The key layout of the key shared memory's keymap slot.
void setup_keymap();

// The ROM's picture: its path with the extension made ".png" and the ROM
// folder "/mnt/SDCARD/Roms" made "/mnt/SDCARD/Imgs", when that file exists;
// fallback otherwise.
std::string makeThumbPath(const std::string& rompath, const std::string& fallback);
constexpr char kDefaultThumb[] = "../res/skin/ic-game-580.png";
