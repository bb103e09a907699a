/*
 * Runs Xvfb as a child process and keeps its pid until it is stopped or reported as reaped.
 * start() forks, then waits on a pipe for the display number the server writes once ready, and
 * puts it in DISPLAY. stop() and noteExited() both reset the pid, so a later stop() does nothing.
 */
#include "xvfb.h"

#include "tree_setup.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace devsim {

namespace {
constexpr int kStartTimeoutMs = 30000;  // a loaded machine can take long
constexpr int kStopTimeoutMs = 3000;
}  // namespace

int XServer::start(const std::string& size) {
    const std::string screen = size + "x24";
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return -1;
    mPid = fork();
    if (mPid < 0) return -1;
    if (mPid == 0) {
        std::string log = logDir() + "/xvfb.log";
        int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0666);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        // Both pipe ends close on exec; dup() clears that flag, so the server inherits just this
        // copy.
        int fd = dup(ready[1]);  // without close-on-exec
        std::string fdText = std::to_string(fd);
        execlp("Xvfb", "Xvfb", ":0", "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset", "-displayfd",
               fdText.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Without this, a server that dies early would give no end of file, and the poll would run to
    // its timeout.
    close(ready[1]);
    std::string display;
    char buf[32];
    pollfd pfd{ready[0], POLLIN, 0};
    while (poll(&pfd, 1, kStartTimeoutMs) > 0) {
        ssize_t n = read(ready[0], buf, sizeof buf);
        if (n <= 0) break;
        display.append(buf, n);
        if (display.find('\n') != std::string::npos) break;
    }
    close(ready[0]);
    while (!display.empty() && (display.back() == '\n' || display.back() == ' ')) display.pop_back();
    if (display.empty()) {
        stop();
        return -1;
    }
    // A reply of "0\n", trimmed to "0", gives ":0".
    setenv("DISPLAY", (":" + display).c_str(), 1);
    return 0;
}

void XServer::noteExited(pid_t pid) {
    if (pid == mPid) mPid = -1;
}

void XServer::stop() {
    if (mPid <= 0) return;
    kill(mPid, SIGTERM);
    // Up to 300 checks, 10 ms apart, before SIGKILL.
    for (int waited = 0; waited < kStopTimeoutMs; waited += 10) {
        if (waitpid(mPid, nullptr, WNOHANG) == mPid) {
            mPid = -1;
            return;
        }
        usleep(10000);
    }
    kill(mPid, SIGKILL);
    waitpid(mPid, nullptr, 0);
    mPid = -1;
}

}  // namespace devsim
