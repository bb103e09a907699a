// The player's own event codes, after the toolkit's key codes. Its table
// has one Bluetooth code fewer than the launcher's, so its mount codes are
// 43, 44, 47 and 48 (handed to the toolkit as its storage codes).
#pragma once

enum PlayerEvent { EVENT_PLAY_FILE = 49, EVENT_PLAY_COMPLETE = 50, EVENT_SEEK_COMPLETE = 51, KEY_MAX_KEY = 52 };

extern const int kPlayerStorageCodes[4];
