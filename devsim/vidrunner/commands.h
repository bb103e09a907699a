// The decoder's command lines, as the player writes them into its command
// file: a word and, for some, decimal numbers after single blanks.
#pragma once

#include <string>

namespace vidrunner {

enum class CommandKind { kPlay, kPause, kFastForward, kRewind, kAudioTrack, kVolume, kWindow, kInvalid };

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

struct Command {
    CommandKind kind = CommandKind::kInvalid;
    int number = 0;   // audiotrack, volume
    Rect window;      // win
    std::string why;  // for kInvalid: what is wrong with the line
};

// One line without its line feed; a trailing carriage return or blanks are
// ignored. Unknown words, missing or extra numbers give kInvalid.
Command parseCommand(const std::string& line);

}  // namespace vidrunner
