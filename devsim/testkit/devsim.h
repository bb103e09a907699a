// Test kit of the simulated device: what a test running inside devsim/run
// uses to set the device up and to read what the programs did there.
// Formats of the records: devsim/README.md.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace devsim {

// ---- Where things are --------------------------------------------------

// $DEVSIM_LOG: the run's records and canned answers.
std::string logDir();
// $DEVSIM_ARTIFACTS (devsim/run --artifacts), or "" when the run has none.
std::string artifactsDir();
// True inside the simulated device.
bool insideDevice();

// ---- Files -------------------------------------------------------------

// Writes `text` to `path` whole (creating parent folders), then sets `mode`.
int writeFile(const std::string& path, const std::string& text, mode_t mode = 0644);
// The file's bytes; "" (and *ok false) when it cannot be read.
std::string readFile(const std::string& path, bool* ok = nullptr);
bool fileExists(const std::string& path);
// Removes a file, a link or a whole folder; 0 also when nothing was there.
int removePath(const std::string& path);
int makeFolders(const std::string& path, mode_t mode = 0755);

// ---- Waiting -----------------------------------------------------------

// Polls `condition` until it holds or `timeoutMs` passed. Timeouts are
// generous on purpose: a loaded machine is slow, a passing test is not.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 20000, int pollMs = 5);

// ---- Stand-in tools ----------------------------------------------------

// One call of a stand-in tool: its name, then each argument.
using Call = std::vector<std::string>;

// Every call recorded so far, in order.
std::vector<Call> calls();
// The calls of one tool ("amixer", "init.d/hciattach").
std::vector<Call> callsOf(const std::string& tool);
// Forgets the calls recorded so far.
int clearCalls();
// From now on `tool` answers by running `script` (a shell script unless it
// starts with "#!") with the tool's arguments and stdin.
int setCanned(const std::string& tool, const std::string& script);
// Shorthand: `tool` prints `output` and exits with `status`.
int setCannedOutput(const std::string& tool, const std::string& output, int status = 0);
int clearCanned(const std::string& tool);

// ---- Syslog ------------------------------------------------------------

struct SyslogRecord {
  std::string facility;  // "user", "daemon", "local0" ...
  std::string priority;  // "debug", "info", "err" ...
  long pid = 0;
  std::string ident;     // the identity, usually the program's name
  std::string message;   // exactly as logged, line ends included
};

std::vector<SyslogRecord> syslogRecords();

// ---- Running programs --------------------------------------------------

struct RunResult {
  int status = -1;  // exit status, 128 + signal, -1 when it could not start or timed out
  std::string out;
  std::string err;
};

// Runs `argv` (no shell) with `input` on its stdin and waits for it.
RunResult runProgram(const std::vector<std::string>& argv, const std::string& input = "",
                     int timeoutMs = 60000);

// A program running in the background (a daemon under test). Its output
// goes to files in the log folder; stop() ends it.
class Process {
 public:
  Process() = default;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process();

  int start(const std::vector<std::string>& argv);
  pid_t pid() const { return pid_; }
  bool running();
  // Sends `signal` and waits; the status as RunResult::status.
  int stop(int signal = 15, int timeoutMs = 20000);
  // Waits for the program to end by itself; -1 on timeout.
  int wait(int timeoutMs = 20000);
  std::string out() const;
  std::string err() const;

 private:
  pid_t pid_ = -1;
  int status_ = -1;
  std::string outPath_;
  std::string errPath_;
};

}  // namespace devsim
