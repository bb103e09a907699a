/*
 * Turns a list of words into an argument vector for the tool runner, and collects or stores what a
 * tool prints. A ToolLine owns its strings, while the vector only points into them, so the line
 * must stay alive and unchanged during the call. An empty line is refused with -1 before the
 * runner is reached.
 */
#include "wpa_cli.h"

#include "atomic_file.h"
#include "shared_files.h"
#include "tool_runner.h"

#include <algorithm>
#include <cstdio>

namespace {

// Outputs are small; this only keeps a runaway tool from filling memory.
constexpr size_t kCaptureMax = 256 * 1024;

std::vector<const char*> argvOf(const ToolLine& line) {
    std::vector<const char*> argv;
    for (const std::string& word : line) argv.push_back(word.c_str());
    // The null pointer marks the end of the vector, which carries no count.
    argv.push_back(nullptr);
    return argv;
}

}  // namespace

ToolLine wpaCliLine(std::initializer_list<const char*> words) {
    ToolLine line = {"wpa_cli", "-p", kWifiControlSockets, "-i", "wlan0"};
    line.insert(line.end(), words.begin(), words.end());
    return line;
}

int runTool(const ToolLine& line) {
    if (line.empty()) return -1;
    return tool_runner::run(argvOf(line).data());
}

int startTool(const ToolLine& line) {
    if (line.empty()) return -1;
    return tool_runner::start(argvOf(line).data());
}

int startDetachedTool(const ToolLine& line) {
    if (line.empty()) return -1;
    return tool_runner::startDetached(argvOf(line).data());
}

int captureTool(const ToolLine& line, std::string& output) {
    if (line.empty()) return -1;
    tool_runner::Reader reader;
    if (tool_runner::startReading(argvOf(line).data(), reader, tool_runner::kInputFromNull) != 0) return -1;
    char block[4096];
    size_t got;
    while ((got = fread(block, 1, sizeof block, reader.output)) > 0) {
        // Past the cap the loop keeps reading and drops the surplus, so it still reaches the end
        // of the output. Text already in output counts too: with 262000 bytes there, a 4096-byte
        // block adds only 144.
        if (output.size() < kCaptureMax) output.append(block, std::min(got, kCaptureMax - output.size()));
    }
    tool_runner::finishReading(reader);
    return 0;
}

int saveToolOutput(const char* path, const std::string& text) {
    return replaceFileContent(path, text.data(), text.size(), 0644);
}

std::string lineText(const ToolLine& line) {
    std::string text;
    for (const std::string& word : line) text += (text.empty() ? "" : " ") + word;
    return text;
}
