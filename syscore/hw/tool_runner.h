// Runs an outside tool from an argument vector, never through a shell, so
// no argument can change what runs.
#pragma once

#include <cstdio>

namespace tool_runner {

// Starts argv[0] (looked up on PATH), waits for it to end. -1 when it
// cannot be started, else its wait status.
int run(const char* const argv[]);

// Starts argv[0] without waiting for it: its pid, or -1 when it cannot be
// started. The caller collects it with waitUpTo.
int start(const char* const argv[]);
// Waits at most timeoutMs for a tool from start(): its wait status,
// kStillRunning while it runs on (call again later to collect it), -1 when
// pid is no child of this process.
constexpr int kStillRunning = -2;
int waitUpTo(int pid, int timeoutMs);

// A started tool whose standard output is read through `output`.
struct Reader {
    FILE* output = nullptr;
    int pid = -1;
};
enum ReadFlags : unsigned {
    kOutputOnly = 0,
    kErrorsToo = 1u << 0,      // standard error joins the output pipe
    kInputFromNull = 1u << 1,  // standard input reads /dev/null
};

// Starts argv[0] with its standard output on a pipe (close-on-exec on
// this side); -1 when it cannot.
int startReading(const char* const argv[], Reader& reader, unsigned flags = kOutputOnly);
// Closes the output and waits for the tool.
void finishReading(Reader& reader);

}  // namespace tool_runner
