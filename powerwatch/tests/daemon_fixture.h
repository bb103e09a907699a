// Runs the installed daemon in the simulated device and reads what it did.
#pragma once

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
  static bool logged(const std::string& message) {
    for (const devsim::SyslogRecord& record : devsim::syslogRecords()) {
      if (record.ident == "powerwatch" && record.message == message) return true;
    }
    return false;
  }
  static bool loggedStart(const std::string& prefix) {
    for (const devsim::SyslogRecord& record : devsim::syslogRecords()) {
      if (record.ident == "powerwatch" && record.message.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
  }
  static bool called(const devsim::Call& call) {
    for (const devsim::Call& c : devsim::calls()) {
      if (c == call) return true;
    }
    return false;
  }
  static std::string sys(const std::string& path) { return devsim::readFile("/sys/" + path); }

  devsim::Process daemon;
  KeyShmInfo shm{-1, nullptr};
  std::vector<pid_t> helpers;
};

}  // namespace powerwatch
