// First process inside the simulated device (started by devsim/run as root
// of the sandbox's user namespace). It finishes the device tree, which needs
// the sandbox's mount rights, runs the syslog capture and, on request, an X
// server, starts the program (as another user when asked), and exits with
// the program's status once the program has ended. Everything it started
// dies with the sandbox's PID namespace.
//
//   devsim-init [--uid N] [--xvfb] [--xvfb-size WxH] -- program [args...]

#include "egl_preload.h"
#include "syslog_capture.h"
#include "tree_setup.h"
#include "xvfb.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sched.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Options {
    long uid = 0;
    bool xvfb = false;
    std::string xvfbSize = "1280x720";
    char** program = nullptr;
};

int parseOptions(int argc, char** argv, Options& opts) {
    int i = 1;
    for (; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--") {
            ++i;
            break;
        }
        if (a == "--uid" && i + 1 < argc) {
            opts.uid = std::strtol(argv[++i], nullptr, 10);
        } else if (a == "--xvfb") {
            opts.xvfb = true;
        } else if (a == "--xvfb-size" && i + 1 < argc) {
            opts.xvfb = true;
            opts.xvfbSize = argv[++i];
        } else {
            std::fprintf(stderr, "devsim-init: unknown option %s\n", a.c_str());
            return -1;
        }
    }
    if (i >= argc) {
        std::fprintf(stderr, "usage: devsim-init [--uid N] [--xvfb] [--xvfb-size WxH] -- program [args...]\n");
        return -1;
    }
    opts.program = argv + i;
    return 0;
}

int writeWhole(const char* path, const std::string& text) {
    int fd = open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    ssize_t n = write(fd, text.data(), text.size());
    close(fd);
    return n == static_cast<ssize_t>(text.size()) ? 0 : -1;
}

// Becomes user `uid` of a nested user namespace in which the sandbox's root
// appears as that user: no capabilities after exec, so access modes apply.
int becomeUser(long uid) {
    setgroups(0, nullptr);  // refused where the sandbox already denies it; then there are none
    if (unshare(CLONE_NEWUSER) != 0) return -1;
    std::string map = std::to_string(uid) + " 0 1\n";
    if (writeWhole("/proc/self/setgroups", "deny") != 0) return -1;
    if (writeWhole("/proc/self/uid_map", map) != 0) return -1;
    if (writeWhole("/proc/self/gid_map", map) != 0) return -1;
    return 0;
}

// The stand-in library for the ioctl devices goes in front of whatever the
// caller preloads; the GPU window stand-in follows for a program that
// links libEGL.
void preloadStandIns(const char* program) {
    std::string list;
    const char* lib = std::getenv("DEVSIM_PRELOAD");
    if (lib && *lib) list = lib;
    const char* before = std::getenv("LD_PRELOAD");
    if (before && *before) list += (list.empty() ? "" : ":") + std::string(before);
    list = devsim::preloadFor(program, list);
    if (!list.empty()) setenv("LD_PRELOAD", list.c_str(), 1);
}

pid_t startProgram(const Options& opts, const sigset_t& blocked) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    sigprocmask(SIG_UNBLOCK, &blocked, nullptr);
    preloadStandIns(opts.program[0]);
    if (opts.uid != 0 && becomeUser(opts.uid) != 0) {
        std::fprintf(stderr, "devsim-init: cannot run as user %ld: %s\n", opts.uid, std::strerror(errno));
        _exit(126);
    }
    execvp(opts.program[0], opts.program);
    std::fprintf(stderr, "devsim-init: cannot run %s: %s\n", opts.program[0], std::strerror(errno));
    _exit(errno == ENOENT ? 127 : 126);
}

int exitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options opts;
    if (parseOptions(argc, argv, opts) != 0) return 2;

    if (devsim::setUpTree() != 0) return 125;

    devsim::SyslogCapture syslog;
    if (syslog.open("/dev/log", devsim::logDir() + "/syslog") != 0) {
        std::fprintf(stderr, "devsim-init: cannot listen on /dev/log: %s\n", std::strerror(errno));
        return 125;
    }

    devsim::XServer xserver;
    if (opts.xvfb && xserver.start(opts.xvfbSize) != 0) {
        std::fprintf(stderr, "devsim-init: the X server did not start\n");
        return 125;
    }

    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGCHLD);
    sigaddset(&blocked, SIGTERM);
    sigaddset(&blocked, SIGINT);
    sigaddset(&blocked, SIGHUP);
    sigprocmask(SIG_BLOCK, &blocked, nullptr);
    int sigfd = signalfd(-1, &blocked, SFD_CLOEXEC);

    pid_t child = startProgram(opts, blocked);
    if (child < 0) return 125;

    int code = -1;
    while (code < 0) {
        pollfd fds[2] = {{syslog.fd(), POLLIN, 0}, {sigfd, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[0].revents & POLLIN) syslog.drain();
        if (fds[1].revents & POLLIN) {
            signalfd_siginfo info;
            if (read(sigfd, &info, sizeof info) != sizeof info) continue;
            if (info.ssi_signo != SIGCHLD) {
                kill(child, static_cast<int>(info.ssi_signo));
                continue;
            }
            int status = 0;
            pid_t done;
            while ((done = waitpid(-1, &status, WNOHANG)) > 0) {
                if (done == child) code = exitCodeOf(status);
                xserver.noteExited(done);
            }
        }
    }
    syslog.drain();
    xserver.stop();
    return code < 0 ? 1 : code;
}
