// The video player's own settings and their file "/mnt/UDISK/player.json":
// aspect ratio, rotation and speed (the last two only kept), the audio
// track and the folder the browser opens in.
#pragma once

#include "shared_files.h"

#include <string>

enum PLAYER_ASPECT_RATIO { RATIO_DEFAULT = 0, RATIO4_3 = 1, RATIO16_9 = 2 };

enum PLAYER_ROTATION {
    VIDEO_ROTATE_DEGREE_0 = 0,
    VIDEO_ROTATE_DEGREE_90 = 1,
    VIDEO_ROTATE_DEGREE_180 = 2,
    VIDEO_ROTATE_DEGREE_270 = 3
};

enum PLAYER_SPEED {
    VIDEO_SPEED_FAST_FORWARD_16 = 0,
    VIDEO_SPEED_FAST_FORWARD_8 = 1,
    VIDEO_SPEED_FAST_FORWARD_4 = 2,
    VIDEO_SPEED_FAST_FORWARD_2 = 3,
    VIDEO_SPEED_1 = 4,
    VIDEO_SPEED_FAST_BACKWARD_2 = 5,
    VIDEO_SPEED_FAST_BACKWARD_4 = 6,
    VIDEO_SPEED_FAST_BACKWARD_8 = 7,
    VIDEO_SPEED_FAST_BACKWARD_16 = 8
};

extern PLAYER_ASPECT_RATIO gPlayerAspectRatio;
extern PLAYER_ROTATION gPlayerRotation;
extern PLAYER_SPEED gPlayerSpeed;
extern int gAudioTrack;
extern std::string gSavedDir;

// Defaults first (ratio, rotation, speed; the track and folder keep their
// values), then each key of the file that holds a value in its range. A
// saved folder counts only when it begins with "/mnt/", has no "." or ".."
// component and is a folder. 0 when the file was read, -1 otherwise.
int loadPlayerConfig();
// The file's text for the settings now: "ratio", "rotation", "speed",
// "dir" when a folder is saved, "audiotrack" when above 0; "" when it
// cannot be made.
std::string playerConfigText();
// Builds the text, then replaces the file whole (mode 0755) and flushes the
// file systems. 0; -1, with the old file kept and a log line, on failure.
int savePlayerConfig();
// Whether path may be the browser's start folder (see loadPlayerConfig).
bool usableSavedDir(const std::string& path);
