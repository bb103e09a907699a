/*
 * Wraps the process scan and the tool runner in calls that give a pid or -1 and log the failures,
 * and replaces text in place in one pass from left to right.
 */
#include "utils.h"

#include "process_scan.h"
#include "tool_runner.h"
#include "zorvik_logger.h"

#include <cstdio>

int check_process_exist(const char* name) {
    int pid = process_scan::findProgram(name);
    // An unreadable /proc has its own code here; callers see the same -1 as for no match.
    if (pid == process_scan::kProcUnreadable) {
        tprintf("can not open /proc\n");
        return -1;
    }
    return pid;
}

int fork_wrapper(const char* file, char* const argv[], int* inFd, int* outFd) {
    // Both pointers are needed: with just one given, no pipe is made and it is not written.
    const bool wantPipes = inFd && outFd;
    // The child inherits nothing but its three standard streams.
    unsigned flags = tool_runner::kErrorsToo | tool_runner::kOnlyStandardStreams;
    flags |= wantPipes ? tool_runner::kInputPipe | tool_runner::kOutputPipe
                       : tool_runner::kInputFromNull | tool_runner::kOutputToNull;
    tool_runner::Child child;
    tool_runner::StartFailure failure = tool_runner::kNotFailed;
    if (tool_runner::start(file, argv, flags, child, &failure) != 0) {
        perror(failure == tool_runner::kOutputPipeFailed  ? "pipe error"
               : failure == tool_runner::kInputPipeFailed ? "pipe wr error"
                                                          : "fork error");
        return -1;
    }
    if (wantPipes) {
        *inFd = child.input;
        *outFd = child.output;
    }
    return child.pid;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // An empty from matches at every position, so the loop below would never end.
    if (from.empty()) return;
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}
