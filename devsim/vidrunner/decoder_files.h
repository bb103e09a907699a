// Where the decoder stand-in talks to the player, and its own record of
// what it was told (for the tests: $DEVSIM_LOG/vidrunner.log, one JSON
// array of strings a line, as the stand-in tools' calls.log).
#pragma once

#include <string>
#include <vector>

namespace vidrunner {

constexpr char kCommandPath[] = "/tmp/reelview/cmd";
constexpr char kStatusPath[] = "/tmp/reelview/status";
constexpr char kInfoPath[] = "/tmp/reelview/info";

// Appends one record; nothing outside the simulated device (no $DEVSIM_LOG).
void record(const std::vector<std::string>& fields);

}  // namespace vidrunner
