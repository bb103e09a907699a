#include "command_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "zorvik_logger.h"

extern char** environ;

namespace {

void waitForChild(pid_t pid) {
  if (pid <= 0) return;
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

int SpawnRunner::start(const CommandLine& line, unsigned flags, RunningCommand& out) {
  if (line.empty()) return -1;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return -1;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (flags & kCommandStdinNull) {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  if (flags & kCommandStderrToo) {
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  }

  std::vector<char*> argv;
  for (const std::string& word : line) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);

  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return -1;
  }
  out.output = fdopen(fds[0], "r");
  if (out.output == nullptr) {
    close(fds[0]);
    waitForChild(pid);
    return -1;
  }
  out.pid = pid;
  return 0;
}

void SpawnRunner::finish(RunningCommand& command) {
  if (command.output != nullptr) fclose(command.output);
  waitForChild(command.pid);
  command = RunningCommand();
}

int runQuietly(CommandRunner& runner, const CommandLine& line) {
  RunningCommand command;
  if (runner.start(line, kCommandPlain, command) != 0) return -1;
  char sink[512];
  while (fread(sink, 1, sizeof sink, command.output) > 0) {
  }
  runner.finish(command);
  return 0;
}

int runAndLog(CommandRunner& runner, const CommandLine& line, const char* format,
              char* buf, size_t size) {
  RunningCommand command;
  if (runner.start(line, kCommandPlain, command) != 0) return -1;
  size_t used = 0;
  while (used + 1 < size) {
    const size_t got = fread(buf + used, 1, size - 1 - used, command.output);
    if (got == 0) break;
    used += got;
  }
  buf[used] = '\0';
  tprintf(format, buf);
  runner.finish(command);
  return 0;
}

bool readOutputLine(FILE* output, std::string& line) {
  line.clear();
  int c;
  while ((c = fgetc(output)) != EOF) {
    line.push_back(static_cast<char>(c));
    if (c == '\n') return true;
  }
  return !line.empty();
}
