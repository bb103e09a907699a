#include "pad_gpio.h"

#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
const char* const kLines[] = {
    "echo 110 > /sys/class/gpio/export",
    "echo -n out > /sys/class/gpio/gpio110/direction",
    "echo -n 1 > /sys/class/gpio/gpio110/value",
    "echo 114 > /sys/class/gpio/export",
    "echo -n out > /sys/class/gpio/gpio114/direction",
    "echo -n 1 > /sys/class/gpio/gpio114/value",
    "echo 243 > /sys/class/gpio/export",
    "echo -n in > /sys/class/gpio/gpio243/direction",
};

void run_shell_line(const char* line) {
  char sh[] = "/bin/sh";
  char dashC[] = "-c";
  char* argv[] = {sh, dashC, const_cast<char*>(line), nullptr};
  pid_t pid;
  if (posix_spawn(&pid, sh, nullptr, nullptr, argv, environ) != 0) return;
  int status;
  waitpid(pid, &status, 0);
}
}  // namespace

void export_pad_gpios() {
  for (const char* line : kLines) run_shell_line(line);
}

bool read_function_switch(int* value) {
  int fd = open(kFunctionSwitchPath, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char text[5] = {};
  ssize_t n = read(fd, text, 4);
  close(fd);
  if (n < 0) return false;
  *value = std::atoi(text);
  return true;
}
