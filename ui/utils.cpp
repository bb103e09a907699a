/*
 * Finds running programs through /proc, starts child processes and replaces text in strings. The
 * process search reads each numeric folder's command line and compares its first argument with a
 * name. Starting a child either connects its standard streams to two pipes handed to the caller or
 * sends them to /dev/null. Failures come back as -1 and are logged or printed.
 */
#include "utils.h"

#include "zorvik_logger.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

// First argument of a process's command line; empty when unreadable.
std::string readProgramPath(const char* pid) {
    char path[300];
    snprintf(path, sizeof(path), "/proc/%s/cmdline", pid);
    char buf[512];
    size_t n = 0;
    FILE* f = fopen(path, "rb");
    if (f) {
        // Arguments in cmdline are separated by zero bytes, so the string built from buf ends
        // after the first one. The spare byte leaves room for the terminator when the read fills
        // the buffer.
        n = fread(buf, 1, sizeof(buf) - 1, f);
        fclose(f);
    }
    buf[n] = '\0';
    return std::string(buf);
}

bool programMatches(const std::string& program, const char* name) {
    size_t len = strlen(name);
    if (program.size() < len) return false;
    size_t at = program.find(name);
    if (at == std::string::npos) return false;
    size_t after = at + len;
    // The name must end the path or be followed by a space: "/sbin/foo" matches "foo", while
    // "/sbin/foobar" does not.
    return after == program.size() || program[after] == ' ';
}

void closePair(int fds[2]) {
    close(fds[0]);
    close(fds[1]);
}

}  // namespace

int check_process_exist(const char* name) {
    DIR* dir = opendir("/proc");
    if (!dir) {
        tprintf("can not open /proc\n");
        return -1;
    }
    int pid = -1;
    while (struct dirent* entry = readdir(dir)) {
        if (!isdigit(static_cast<unsigned char>(entry->d_name[0]))) continue;
        if (programMatches(readProgramPath(entry->d_name), name)) {
            pid = static_cast<int>(strtol(entry->d_name, nullptr, 10));
            break;
        }
    }
    closedir(dir);
    return pid;
}

int fork_wrapper(const char* file, char* const argv[], int* inFd, int* outFd) {
    // Both pointers are needed for pipes; with either one null the child gets /dev/null.
    const bool wantPipes = inFd && outFd;
    int outPipe[2] = {-1, -1};  // child's output: child writes [1]
    int inPipe[2] = {-1, -1};   // child's input: child reads [0]
    if (wantPipes) {
        if (pipe2(outPipe, O_CLOEXEC) < 0) {
            perror("pipe error");
            return -1;
        }
        if (pipe2(inPipe, O_CLOEXEC) < 0) {
            perror("pipe wr error");
            closePair(outPipe);
            return -1;
        }
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (wantPipes) {
        posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], 2);
    } else {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    // The child inherits nothing but its three standard streams.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);

    pid_t pid = -1;
    int rc = posix_spawnp(&pid, file, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (wantPipes) {
        // The parent gives up the child's ends. If it kept the output's write end, a reader of
        // outFd would never see end of file.
        close(inPipe[0]);
        close(outPipe[1]);
    }
    if (rc != 0) {
        // posix_spawnp returns its error instead of setting errno, which perror reads.
        errno = rc;
        perror("fork error");
        if (wantPipes) {
            close(inPipe[1]);
            close(outPipe[0]);
        }
        return -1;
    }
    if (wantPipes) {
        *inFd = inPipe[1];
        *outFd = outPipe[0];
    }
    return pid;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // An empty pattern matches at every position and could keep the loop going forever.
    if (from.empty()) return;
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Continuing behind the inserted text keeps it from being searched again: replacing "a" by
        // "aa" in "a" ends with "aa".
        at += to.size();
    }
}
