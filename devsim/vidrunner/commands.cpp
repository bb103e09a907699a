/*
 * Turns one line of text into a Command. The line is split at white space, and its first word is
 * looked up in kWords, which fixes how many integers must follow. Every failure returns through
 * invalid(), which gives the reason.
 */
#include "commands.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace vidrunner {

namespace {

struct Word {
    const char* text;
    CommandKind kind;
    size_t numbers;
};

// No count may exceed 4, the size of the values array in parseCommand.
const Word kWords[] = {
    {"play", CommandKind::kPlay, 0},
    {"pause", CommandKind::kPause, 0},
    {"fastforward", CommandKind::kFastForward, 0},
    {"rewind", CommandKind::kRewind, 0},
    {"audiotrack", CommandKind::kAudioTrack, 1},
    {"volume", CommandKind::kVolume, 1},
    {"win", CommandKind::kWindow, 4},
};

bool toInt(const std::string& text, int& value) {
    errno = 0;
    char* end = nullptr;
    long n = std::strtol(text.c_str(), &end, 10);
    // Refuses trailing text such as "12x", and numbers outside the range of long or int.
    if (text.empty() || *end != '\0' || errno != 0 || n < INT_MIN || n > INT_MAX) return false;
    value = static_cast<int>(n);
    return true;
}

Command invalid(const std::string& why) {
    Command c;
    c.why = why;
    return c;
}

}  // namespace

Command parseCommand(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> parts;
    for (std::string part; in >> part;) parts.push_back(part);
    if (parts.empty()) return invalid("empty line");
    for (const Word& w : kWords) {
        if (parts[0] != w.text) continue;
        if (parts.size() != w.numbers + 1) return invalid("wrong number of values");
        int values[4] = {0, 0, 0, 0};
        for (size_t i = 0; i < w.numbers; ++i)
            if (!toInt(parts[i + 1], values[i])) return invalid("not a number: " + parts[i + 1]);
        Command c;
        c.kind = w.kind;
        c.number = values[0];
        // Both fields are filled for every kind: "volume 7" gives number 7 and window {7, 0, 0,
        // 0}.
        c.window = Rect{values[0], values[1], values[2], values[3]};
        return c;
    }
    return invalid("unknown command");
}

}  // namespace vidrunner
