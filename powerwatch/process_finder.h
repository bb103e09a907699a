// Finds a running process by a word of its command line in /proc.
#pragma once

#include <string>

#include "seams.h"

namespace powerwatch {

// The command line text of /proc/<pid>/cmdline as read: with `withArgs`
// the NUL separators become spaces, else the text ends at the program path.
std::string commandLineText(const char* bytes, size_t length, int withArgs);

// Where the first occurrence of `word` in `text` is followed by the end or a
// space: its offset, or -1. Only the first occurrence counts.
long findWordEnd(const std::string& text, const char* word);

// Verbose bit 1 logs the match details, any non-zero value the result.
int find_pid_by_cmdline(Log& log, const char* word, int verbose, int withArgs);

class ProcFinder : public Processes {
public:
    explicit ProcFinder(Log& log) : mLog(log) {}
    int findPid(const char* word, int verbose, int withArgs) override {
        return find_pid_by_cmdline(mLog, word, verbose, withArgs);
    }

private:
    Log& mLog;
};

}  // namespace powerwatch
