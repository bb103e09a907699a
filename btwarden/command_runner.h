// How the daemon runs its outside tools: each command is an argument
// vector (no shell), its standard output comes back through a pipe.
// The abstract runner is the seam that tests replace.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "tool_runner.h"

using CommandLine = std::vector<std::string>;

// A started command is the tool runner's reader: its output stream and,
// for a real process, its id. The flags are the tool runner's too.
using RunningCommand = tool_runner::Reader;

class CommandRunner {
public:
    virtual ~CommandRunner() = default;
    // Starts a command; 0, or -1 when it cannot be started.
    virtual int start(const CommandLine& line, unsigned flags, RunningCommand& out) = 0;
    // Closes the output and waits for the command to end.
    virtual void finish(RunningCommand& command) = 0;
};

// Runs programs with posix_spawn; a name without a slash is looked up on
// PATH. The output pipe is close-on-exec on the daemon's side.
class SpawnRunner : public CommandRunner {
public:
    int start(const CommandLine& line, unsigned flags, RunningCommand& out) override;
    void finish(RunningCommand& command) override;
};

// Runs a command and waits for it, its output thrown away; 0, or -1 when
// it cannot be started.
int runQuietly(CommandRunner& runner, const CommandLine& line);

// Runs a command, reads at most `size` - 1 bytes of its output into `buf`
// (NUL-terminated), logs them with `format` and waits for it. Returns 0,
// or -1 when it cannot be started (then nothing is logged).
int runAndLog(CommandRunner& runner, const CommandLine& line, const char* format, char* buf, size_t size);

// Reads one line of a command's output without its limit on length;
// false at the end of the output.
bool readOutputLine(FILE* output, std::string& line);
