// The decoder's two report files, "status" and "info": JSON objects that
// the player's watch thread reads. Each is replaced whole (a temporary file
// renamed over it), so a reader never sees half a report.
#pragma once

#include <string>

namespace vidrunner {

struct Status {
    std::string state;  // "prepared", "playing", "paused", "completed", "error"
    long durationMs = 0;
    long positionMs = 0;
    int volume = 0;
    int audioTrack = 0;
    std::string error;  // why, with the state "error"
};

struct Info {
    int width = 0, height = 0;
    int audioStreams = 0;
};

std::string statusText(const Status& status);
std::string infoText(const Info& info);

// Writes text to path through "<folder>/.<name>.tmp" and a rename; 0 or -1.
int replaceReport(const std::string& path, const std::string& text);

}  // namespace vidrunner
