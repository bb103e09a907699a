/*
 * Implements the clock, flag file and log interfaces with direct system and logger calls.
 */
#include "system_seams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "zorvik_logger.h"

namespace powerwatch {

long MonotonicClock::nowMs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // 2 s and 500000000 ns give 2500.
    return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

void MonotonicClock::sleepMs(long ms) {
    timespec left{ms / 1000, (ms % 1000) * 1000000L};
    // nanosleep writes the remaining time back into left, so a signal does not shorten the pause.
    while (nanosleep(&left, &left) < 0 && errno == EINTR) {}
}

bool FlagFileSystem::exists(const char* path) { return access(path, F_OK) == 0; }

void FlagFileSystem::create(const char* path) {
    int fd = open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) close(fd);
}

void FlagFileSystem::remove(const char* path) { unlink(path); }

// Passed as an argument, so a percent sign in the message is not read as a format.
void LoggerSink::write(const std::string& message) { tprintf("%s", message.c_str()); }

}  // namespace powerwatch
