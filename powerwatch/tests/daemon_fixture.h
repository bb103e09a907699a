// Runs the installed daemon in the simulated device and reads what it did.
#pragma once

#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "devsim.h"
#include "slotctl.h"

namespace powerwatch {

constexpr const char kDaemon[] = "/usr/zorvik/bin/powerwatch";

class DaemonTest : public ::testing::Test {
protected:
    void SetUp() override {
        devsim::clearCalls();
        devsim::resetDisp();
        devsim::removePath("/tmp/poweroff_flag");
        devsim::removePath("/tmp/bluetooth_ready");
        devsim::removePath("/tmp/system_suspend");
        devsim::removePath("/mnt/UDISK/system.json");
        ASSERT_GE(InitKeyShm(&shm), 0);
    }
    void TearDown() override {
        daemon.stop();
        for (pid_t pid : helpers) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        UninitKeyShm(&shm);
    }

    void startDaemon(const std::vector<std::string>& args = {}) {
        std::vector<std::string> argv{kDaemon};
        argv.insert(argv.end(), args.begin(), args.end());
        ASSERT_EQ(daemon.start(argv), 0);
    }
    // A long-running process whose program path is `name`, for the process finder.
    void runFake(const std::string& name) {
        pid_t pid = fork();
        if (pid == 0) {
            execl("/bin/sleep", name.c_str(), "600", static_cast<char*>(nullptr));
            _exit(127);
        }
        helpers.push_back(pid);
    }
    // Whether the daemon of this test logged `message`, or with `prefix` a
    // message that begins with it. The capture receives records a moment after
    // the daemon acts, so a test waits for a record it expects.
    bool logged(const std::string& message, bool prefix = false) {
        for (const devsim::SyslogRecord& record : devsim::syslogRecords()) {
            if (record.ident != "powerwatch" || record.pid != daemon.pid()) continue;
            if (prefix ? record.message.compare(0, message.size(), message) == 0 : record.message == message)
                return true;
        }
        return false;
    }
    static bool called(const devsim::Call& call) {
        for (const devsim::Call& c : devsim::calls()) {
            if (c == call) return true;
        }
        return false;
    }
    // The daemon's inotify, device and socket descriptors that a child would inherit.
    std::vector<std::string> ownDescriptorsWithoutCloseOnExec() {
        std::vector<std::string> leaks;
        std::string fds = "/proc/" + std::to_string(daemon.pid()) + "/fd";
        DIR* dir = opendir(fds.c_str());
        if (!dir) return {"no " + fds};
        while (dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.') continue;
            char target[256] = "";
            ssize_t n = readlink((fds + "/" + entry->d_name).c_str(), target, sizeof target - 1);
            std::string what(target, n > 0 ? n : 0);
            bool own =
                what == "anon_inode:inotify" || what.rfind("/dev/input/", 0) == 0 || what.rfind("socket:", 0) == 0;
            if (!own) continue;
            std::string info = devsim::readFile("/proc/" + std::to_string(daemon.pid()) + "/fdinfo/" + entry->d_name);
            size_t at = info.find("flags:");
            unsigned long flags = at == std::string::npos ? 0 : std::stoul(info.substr(at + 6), nullptr, 8);
            if (!(flags & 02000000)) leaks.push_back(what);
        }
        closedir(dir);
        return leaks;
    }
    static std::string sys(const std::string& path) { return devsim::readFile("/sys/" + path); }

    devsim::Process daemon;
    KeyShmInfo shm{-1, nullptr};
    std::vector<pid_t> helpers;
};

}  // namespace powerwatch
