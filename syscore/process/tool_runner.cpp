/*
 * Starts outside tools and collects them, in two ways. The start functions meet in the one that
 * takes an environment: it opens the pipes asked for, describes the child's streams as spawn
 * actions, spawns, and keeps this side's pipe ends in Child; run and startReading are built on it.
 * startDetached forks twice instead, so that the tool is not this process's child. A tool from
 * start or startReading stays a zombie after it ends until waitFor, waitUpTo or finishReading
 * collects it.
 */
#include "tool_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <time.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace tool_runner {

namespace {

// Setting the end to -1 makes a second close harmless; start relies on this when it closes the
// child's ends first and then calls closeBoth after a failed spawn.
void closeEnd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

// A pipe's two ends, both close-on-exec; the child's end is dup'ed into place.
struct Pipe {
    int ends[2] = {-1, -1};
    int open() { return pipe2(ends, O_CLOEXEC); }
    void closeBoth() {
        closeEnd(ends[0]);
        closeEnd(ends[1]);
    }
};

// The actions run in the child in the order added. A pipe wins over /dev/null when both flags are
// given, and a stream with neither is inherited.
void addStreams(posix_spawn_file_actions_t* actions, unsigned flags, const Pipe& input, const Pipe& output) {
    if (flags & kInputPipe) {
        posix_spawn_file_actions_adddup2(actions, input.ends[0], STDIN_FILENO);
    } else if (flags & kInputFromNull) {
        posix_spawn_file_actions_addopen(actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    if (flags & kOutputPipe) {
        posix_spawn_file_actions_adddup2(actions, output.ends[1], STDOUT_FILENO);
    } else if (flags & kOutputToNull) {
        posix_spawn_file_actions_addopen(actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    // Must follow the output actions: it copies whatever standard output is by then, so errors
    // join the pipe or /dev/null too.
    if (flags & kErrorsToo) posix_spawn_file_actions_adddup2(actions, STDOUT_FILENO, STDERR_FILENO);
    // Comes last, because the pipe ends have to be open until they are dup'ed onto the standard
    // streams.
    if (flags & kOnlyStandardStreams) posix_spawn_file_actions_addclosefrom_np(actions, STDERR_FILENO + 1);
}

// The error comes in as a value because clean-up calls made before this one may have changed
// errno.
int fail(StartFailure step, StartFailure* failure, int error) {
    if (failure) *failure = step;
    errno = error;
    return -1;
}

// True when entry ("NAME=value") sets a variable that one of env sets too.
bool overridden(const char* entry, const char* const env[]) {
    // For "LANG=C" the name length is 4, so "LANG=fr" matches while "LANGUAGE=fr" does not, having
    // 'U' where the '=' must be. A match on the full length also proves that the index lies inside
    // the other text.
    const char* equals = std::strchr(entry, '=');
    size_t nameLength = equals ? static_cast<size_t>(equals - entry) : std::strlen(entry);
    for (const char* const* e = env; *e; ++e)
        if (std::strncmp(*e, entry, nameLength) == 0 && (*e)[nameLength] == '=') return true;
    return false;
}

// This process's environment with the variables of env over it.
std::vector<char*> environmentWith(const char* const env[]) {
    // Holds borrowed pointers, not copies: env and the process environment must stay unchanged
    // until the spawn has returned.
    std::vector<char*> out;
    for (char** e = environ; e && *e; ++e)
        if (!overridden(*e, env)) out.push_back(*e);
    for (const char* const* e = env; *e; ++e) out.push_back(const_cast<char*>(*e));
    out.push_back(nullptr);
    return out;
}

}  // namespace

int start(const char* program, const char* const argv[], unsigned flags, Child& child, StartFailure* failure) {
    return start(program, argv, nullptr, flags, child, failure);
}

int start(const char* program, const char* const argv[], const char* const env[], unsigned flags, Child& child,
          StartFailure* failure) {
    if (failure) *failure = kNotFailed;
    if (!program) return fail(kSpawnFailed, failure, EINVAL);
    Pipe output, input;
    if ((flags & kOutputPipe) && output.open() != 0) return fail(kOutputPipeFailed, failure, errno);
    if ((flags & kInputPipe) && input.open() != 0) {
        // closeBoth may overwrite errno, so the cause of the failed pipe is saved first.
        int error = errno;
        output.closeBoth();
        return fail(kInputPipeFailed, failure, error);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    addStreams(&actions, flags, input, output);
    std::vector<char*> environment;
    if (env) environment = environmentWith(env);
    pid_t pid = -1;
    // posix_spawnp returns the error number instead of setting errno, so rc is what fail receives.
    int rc = posix_spawnp(&pid, program, &actions, nullptr, const_cast<char* const*>(argv),
                          env ? environment.data() : environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child's ends are its own now.
    closeEnd(input.ends[0]);
    // If this process kept the write end, a reader of the output would not see end of file after
    // the tool ends.
    closeEnd(output.ends[1]);
    if (rc != 0) {
        input.closeBoth();
        output.closeBoth();
        return fail(kSpawnFailed, failure, rc);
    }
    // Child is filled only on success; after a failure it holds what the caller put there.
    child.pid = pid;
    child.input = input.ends[1];
    child.output = output.ends[0];
    return 0;
}

int waitFor(int pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        // A signal handler may interrupt the wait while the tool still runs, so that case waits
        // again.
        if (errno != EINTR) return -1;
    }
    return status;
}

int run(const char* const argv[]) {
    Child child;
    if (start(argv[0], argv, kOutputOnly, child) != 0) return -1;
    return waitFor(child.pid);
}

int start(const char* const argv[]) {
    Child child;
    return start(argv[0], argv, kOutputOnly, child) == 0 ? child.pid : -1;
}

// Polls before it looks at the time, so a timeout of 0 is a single check, and 30 gives checks at
// 0, 10, 20 and 30 ms. Time is counted in pauses, not read from a clock.
int waitUpTo(int pid, int timeoutMs) {
    constexpr long kPollMs = 10;
    for (long waited = 0;; waited += kPollMs) {
        int status = 0;
        int got = waitpid(pid, &status, WNOHANG);
        if (got == pid) return status;
        if (got < 0 && errno != EINTR) return -1;
        if (waited >= timeoutMs) return kStillRunning;
        struct timespec pause = {0, kPollMs * 1000000L};
        nanosleep(&pause, nullptr);
    }
}

namespace {

// The path execv is given: a name with a slash as it is, else the first
// executable of that name on PATH. Looked up before forking, where the
// child may only make async-signal-safe calls.
std::string findProgram(const char* name) {
    if (strchr(name, '/')) return name;
    const char* path = getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    // The bound includes size() so that an empty last entry counts: "/bin:" tries "/bin/ls" and
    // then "./ls", an empty entry meaning the current folder.
    for (size_t start = 0; start <= folders.size();) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::string candidate = folders.substr(start, end - start);
        candidate = (candidate.empty() ? "." : candidate) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

}  // namespace

int startDetached(const char* const argv[]) {
    const std::string program = findProgram(argv[0]);
    if (program.empty()) return -1;
    const pid_t middle = fork();
    if (middle < 0) return -1;
    if (middle == 0) {
        // The middle process only forks and leaves: the daemon is handed to
        // the reaper of orphans.
        const pid_t daemon = fork();
        if (daemon == 0) {
            // A freshly forked child leads no process group, which setsid requires.
            setsid();
            const int null = open("/dev/null", O_RDONLY);
            // If standard input was closed, open returns 0 and /dev/null is already in place;
            // closing it then would undo that.
            if (null >= 0 && null != STDIN_FILENO) {
                dup2(null, STDIN_FILENO);
                close(null);
            }
            closefrom(STDERR_FILENO + 1);
            execv(program.c_str(), const_cast<char* const*>(argv));
            // Reached only when execv fails. _exit skips the exit handlers and stdio buffers
            // copied from the parent, which would otherwise run or be flushed twice.
            _exit(127);
        }
        // Exit code 1 is how the caller learns that the second fork failed. What execv does later
        // is not reported.
        _exit(daemon < 0 ? 1 : 0);
    }
    const int status = waitFor(middle);
    return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : -1;
}

int startReading(const char* const argv[], Reader& reader, unsigned flags) {
    return startReading(argv[0], argv, reader, flags);
}

int startReading(const char* program, const char* const argv[], Reader& reader, unsigned flags) {
    Child child;
    if (start(program, argv, flags | kOutputPipe, child) != 0) return -1;
    reader.output = fdopen(child.output, "r");
    if (!reader.output) {
        // The read end is closed before waiting: a tool blocked on a full pipe then gets a write
        // error instead of keeping both sides waiting for each other.
        close(child.output);
        waitFor(child.pid);
        return -1;
    }
    reader.pid = child.pid;
    return 0;
}

// Closes before it waits, for the same reason as above. The reset makes a second call do nothing,
// as does a Reader that was never started.
void finishReading(Reader& reader) {
    if (reader.output) std::fclose(reader.output);
    if (reader.pid >= 0) waitFor(reader.pid);
    reader = Reader{};
}

}  // namespace tool_runner
