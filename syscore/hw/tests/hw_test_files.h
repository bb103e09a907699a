// Small file helpers for the hardware tests, which run inside the
// simulated device and so may change its /sys, /dev and /tmp freely.
#pragma once

#include <string>
#include <vector>

namespace hw_test {

// The file's exact bytes, or "<missing>" when it does not open.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);
void removeFile(const std::string& path);
// Puts a folder where the file was, so opening it for reading or writing
// fails the way a missing driver attribute does.
void blockFile(const std::string& path);
void unblockFile(const std::string& path);
// Writes an executable shell script.
void writeScript(const std::string& path, const std::string& body);
// The simulated device's record folder.
std::string recordDir();
// Calls of outside tools recorded by the stand-ins, one JSON array each.
std::vector<std::string> toolCalls(const std::string& tool);
void clearToolCalls();

}  // namespace hw_test
