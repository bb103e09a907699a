// Finds a running process by a word of its command line, through syscore's
// /proc scanner, logging to the daemon's log.
#pragma once

#include <string>

#include "process_scan.h"
#include "seams.h"

namespace powerwatch {

using process_scan::commandLineText;
using process_scan::findWordEnd;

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
