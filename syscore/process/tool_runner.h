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

enum ReadFlags : unsigned {
    kOutputOnly = 0,
    kErrorsToo = 1u << 0,            // standard error goes where standard output goes
    kInputFromNull = 1u << 1,        // standard input reads /dev/null
    kInputPipe = 1u << 2,            // standard input reads a pipe that the caller writes
    kOutputPipe = 1u << 3,           // standard output goes to a pipe that the caller reads
    kOutputToNull = 1u << 4,         // standard output goes to /dev/null
    kOnlyStandardStreams = 1u << 5,  // the tool inherits no other descriptor
};

// A started tool and this side's ends of its pipes (close-on-exec), -1
// where it has none. The caller closes them and waits for pid.
struct Child {
    int pid = -1;
    int input = -1;
    int output = -1;
};

// The step at which a start failed.
enum StartFailure { kNotFailed, kOutputPipeFailed, kInputPipeFailed, kSpawnFailed };

// Starts program (looked up on PATH unless it holds a slash) with argv and
// the streams that flags ask for. 0, or -1 with errno set, nothing left
// open and *failure (when given) naming the step.
int start(const char* program, const char* const argv[], unsigned flags, Child& child, StartFailure* failure = nullptr);
// The same with the variables of env ("NAME=value" texts, ended by a null)
// set for the tool over this process's environment, e.g. a fixed locale so
// that the tool's messages can be parsed.
int start(const char* program, const char* const argv[], const char* const env[], unsigned flags, Child& child,
          StartFailure* failure = nullptr);
// Waits for a started tool; its wait status, or -1.
int waitFor(int pid);

// Starts argv[0] the way a shell's "&" leaves a daemon: in a session of
// its own, input from /dev/null, no descriptor beyond the three standard
// streams, and no child of this process, so nobody has to collect it.
// 0 when it was handed over to be started, -1 when the program is not
// found or the hand-over failed.
int startDetached(const char* const argv[]);

// A started tool whose standard output is read through `output`.
struct Reader {
    FILE* output = nullptr;
    int pid = -1;
};

// Starts argv[0] with its standard output on a pipe (close-on-exec on
// this side); -1 when it cannot.
int startReading(const char* const argv[], Reader& reader, unsigned flags = kOutputOnly);
// The same for a program whose path is not argv[0].
int startReading(const char* program, const char* const argv[], Reader& reader, unsigned flags = kOutputOnly);
// Closes the output and waits for the tool.
void finishReading(Reader& reader);

}  // namespace tool_runner
