/*
 * Runs shell command lines with posix_spawn and waits for them to end. run() drops the exit
 * status; readLines() connects the child's standard output to a pipe and collects its text. Both
 * reap the child they spawned, so it does not stay behind as a zombie.
 */
#include "shell_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

extern char** environ;

namespace powerwatch {
namespace {

// Spawns `sh -c line` with standard output on `outFd` when it is not -1.
pid_t spawnShell(const char* line, int outFd) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outFd >= 0) posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    char sh[] = "sh";
    char dashC[] = "-c";
    char* argv[] = {sh, dashC, const_cast<char*>(line), nullptr};
    pid_t pid = -1;
    int rc = posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

void reap(pid_t pid) {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {}
}

}  // namespace

void ShellRunner::run(const char* line) {
    pid_t pid = spawnShell(line, -1);
    if (pid > 0) reap(pid);
}

int ShellRunner::readLines(const char* line, std::vector<std::string>* lines) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) < 0) return -1;
    pid_t pid = spawnShell(line, pipeFds[1]);
    // The parent's copy of the write end must be closed before reading, or fgets would never see
    // the end of the output.
    close(pipeFds[1]);
    if (pid < 0) {
        close(pipeFds[0]);
        return -1;
    }
    FILE* out = fdopen(pipeFds[0], "r");
    if (!out) {
        close(pipeFds[0]);
        reap(pid);
        return -1;
    }
    // A line of more than 511 characters arrives as several entries; line feeds are kept.
    char text[512];
    while (fgets(text, sizeof text, out)) lines->emplace_back(text);
    fclose(out);
    // Reaped after the output is drained, since a child blocked on a full pipe would never exit.
    reap(pid);
    return 0;
}

}  // namespace powerwatch
