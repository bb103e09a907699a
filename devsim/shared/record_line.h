// The one line format of the device's records (calls.log and the device
// logs): a JSON array of strings, e.g. ["amixer","sset","Master","50%"].
#pragma once

#include <string>
#include <vector>

namespace devsim {

// The line for `fields`, with its line end.
std::string formatRecordLine(const std::vector<std::string>& fields);
// Parses one line (without its line end); false when it is no such array.
bool parseRecordLine(const std::string& line, std::vector<std::string>& fields);

}  // namespace devsim
