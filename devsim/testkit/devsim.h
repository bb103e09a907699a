// Test kit of the simulated device: what a test running inside devsim/run
// uses to set the device up and to read what the programs did there.
// Formats of the records: devsim/README.md.
#pragma once

#include <sys/types.h>

#include <cstdint>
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

// ---- Device logs ------------------------------------------------------

// The records of $DEVSIM_LOG/<file> (disp.log, evdev.log, uinput.log,
// fb.log), each a vector of fields.
std::vector<Call> deviceLog(const std::string& file);

// ---- Display driver "/dev/disp" ----------------------------------------

// One request a program sent to the driver.
struct DispRequest {
  long pid = 0;
  int fd = -1;
  unsigned long request = 0;           // 259 get / 258 set brightness, 72 get / 71 set layer
  unsigned long words[4] = {0, 0, 0, 0};  // the argument block (word 1 of a layer request: an address)
  long result = 0;
  int error = 0;                       // errno of a failed request
  std::vector<std::vector<unsigned char>> records;  // layer requests: the records after the request
};

std::vector<DispRequest> dispRequests();
// How often "/dev/disp" was opened.
int dispOpenCount();
// The driver's raw backlight level, and setting it as if a program had.
long dispBrightness();
int setDispBrightness(long raw);
// A layer's 184-byte disp_layer_config as the next get returns it, and
// setting it as the driver's state.
std::vector<unsigned char> dispLayer(unsigned long screen, uint32_t channel, uint32_t layer);
int setDispLayer(unsigned long screen, const std::vector<unsigned char>& record);
// Makes `request` fail with `error` from now on (0: succeed again).
int setDispFault(unsigned long request, int error);
// Back to the state of a fresh run: boot brightness, no layer set, no
// faults, an empty log, "/dev/disp" present. Tests of one binary share
// one run, so a fixture calls this in SetUp.
int resetDisp();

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
