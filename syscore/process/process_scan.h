// Finding a running process by a word of its command line: the one walk
// over /proc that every program uses.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace process_scan {

// The text of /proc/<pid>/cmdline as read: with `withArgs` the NUL
// separators become spaces, else the text ends at the program path.
std::string commandLineText(const char* bytes, size_t length, int withArgs);

// Where the first occurrence of `word` in `text` is followed by the end or a
// space: its offset, or -1. Only the first occurrence counts.
long findWordEnd(const std::string& text, const char* word);

constexpr int kProcUnreadable = -2;

// Gives `matches` the command line text of each process in /proc, in
// directory order, until it says yes (at most 511 bytes are read; an
// unreadable command line is empty). That process's number, -1 when none
// matched, kProcUnreadable when /proc does not open.
int findProcess(int withArgs, const std::function<bool(const std::string& text)>& matches);

// The first process whose program path (arguments never count) holds
// `name` at its end or before a space: check_process_exist's rule.
int findProgram(const char* name);

}  // namespace process_scan
