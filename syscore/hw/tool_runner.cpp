/*
 * Starts child processes with posix_spawnp and collects them with waitpid. Blocking runs, polled
 * runs and runs with a readable pipe share the same spawn step. A started pid must be collected
 * once, through waitUpTo or finishReading, or the ended child stays a zombie.
 */
#include "tool_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <time.h>

#include <cerrno>

extern char** environ;

namespace tool_runner {

namespace {

int spawn(const char* const argv[], const posix_spawn_file_actions_t* actions) {
    pid_t pid = -1;
    // posix_spawnp returns the error number instead of setting errno, so rc is what gets tested.
    int rc = posix_spawnp(&pid, argv[0], actions, nullptr, const_cast<char* const*>(argv), environ);
    return rc == 0 ? pid : -1;
}

int waitFor(int pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        // A signal can interrupt the wait while the child still runs, so only other errors end the
        // loop.
        if (errno != EINTR) return -1;
    }
    return status;
}

}  // namespace

int run(const char* const argv[]) {
    if (!argv[0]) return -1;
    int pid = spawn(argv, nullptr);
    return pid < 0 ? -1 : waitFor(pid);
}

int start(const char* const argv[]) { return argv[0] ? spawn(argv, nullptr) : -1; }

int waitUpTo(int pid, int timeoutMs) {
    constexpr long kPollMs = 10;
    for (long waited = 0;; waited += kPollMs) {
        int status = 0;
        int got = waitpid(pid, &status, WNOHANG);
        if (got == pid) return status;
        if (got < 0 && errno != EINTR) return -1;
        // Tested after the poll, so a timeout of 0 still looks once. The time counted is the sum
        // of pauses: a limit of 25 polls at 0, 10, 20 and 30 ms, then gives up.
        if (waited >= timeoutMs) return kStillRunning;
        struct timespec pause = {0, kPollMs * 1000000L};
        nanosleep(&pause, nullptr);
    }
}

int startReading(const char* const argv[], Reader& reader, unsigned flags) {
    if (!argv[0]) return -1;
    int pipeEnds[2];
    // Close-on-exec keeps the original ends out of the tool; the dup2 copies made below stay open
    // there.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (flags & kInputFromNull) posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    if (flags & kErrorsToo) posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    int pid = spawn(argv, &actions);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held the write end, the reader would never see end of file.
    close(pipeEnds[1]);
    if (pid < 0) {
        close(pipeEnds[0]);
        return -1;
    }
    reader.output = fdopen(pipeEnds[0], "r");
    if (!reader.output) {
        close(pipeEnds[0]);
        waitFor(pid);
        return -1;
    }
    reader.pid = pid;
    return 0;
}

void finishReading(Reader& reader) {
    // Closing before waiting matters: a tool blocked on a full pipe then gets a write error
    // instead of blocking the wait forever.
    if (reader.output) std::fclose(reader.output);
    if (reader.pid >= 0) waitFor(reader.pid);
    reader = Reader{};
}

}  // namespace tool_runner
