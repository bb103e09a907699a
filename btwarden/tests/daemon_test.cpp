// The daemon as the launcher meets it, inside the simulated device: its
// FIFOs, the ready flag, the Bluetooth tools' stand-ins replaying what the
// real tools print, and the answers read back byte for byte.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include <cjson/cJSON.h>

extern char** environ;

namespace {

const char kDaemon[] = "/usr/zorvik/bin/btwarden";
const char kRequest[] = "/tmp/bluetooth_request";
const char kResult[] = "/tmp/bluetooth_result";
const char kReady[] = "/tmp/bluetooth_ready";
const char kDaemonLog[] = "/tmp/btwarden.log";
const std::string kAddr = "11:22:33:44:55:66";

std::string devsimLog() {
  const char* dir = getenv("DEVSIM_LOG");
  return dir != nullptr ? dir : "/run/devsim/log";
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool waitFor(const std::function<bool()>& condition, int ms = 10000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return condition();
}

// A tool's behaviour for this test: a shell script run in its place.
void can(const std::string& tool, const std::string& script) {
  const std::string dir = devsimLog() + "/canned";
  mkdir(dir.c_str(), 0755);
  const std::string path = dir + "/" + tool;
  std::ofstream(path) << "#!/bin/sh\n" << script;
  chmod(path.c_str(), 0755);
}

// The recorded calls of the stand-ins, one argument vector each.
std::vector<std::vector<std::string>> calls() {
  std::vector<std::vector<std::string>> out;
  std::istringstream lines(readFile(devsimLog() + "/calls.log"));
  std::string line;
  while (std::getline(lines, line)) {
    cJSON* array = cJSON_Parse(line.c_str());
    std::vector<std::string> words;
    const cJSON* word = nullptr;
    cJSON_ArrayForEach(word, array) {
      if (cJSON_IsString(word)) words.push_back(word->valuestring);
    }
    cJSON_Delete(array);
    out.push_back(words);
  }
  return out;
}

int countCalls(const std::vector<std::string>& call) {
  int count = 0;
  for (const auto& c : calls()) count += c == call;
  return count;
}

// What the client prints; the scan runs until it is killed, the way the
// real one does.
const char kClientScript[] = R"(case "$1" in
  power) echo "Changing power on succeeded" ;;
  agent) echo "Agent registered" ;;
  default-agent) echo "Default agent request successful" ;;
  info) if [ "$2" = 11:22:33:44:55:66 ]; then
          printf 'Device %s (public)\n\tName: JBL Flip 5\n\tIcon: audio-card\n\tPaired: yes\n\tTrusted: yes\n\tConnected: yes\n' "$2"
        else
          echo "Device $2 not available"
        fi ;;
  connect) printf 'Attempting to connect to %s\n[CHG] Device %s Connected: yes\nConnection successful\n' "$2" "$2" ;;
  scan) printf 'Discovery started\n'
        printf '[\033[0;92mNEW\033[0m] Device 11:22:33:44:55:66 JBL Flip 5\n'
        printf '[\033[0;93mCHG\033[0m] Device 11:22:33:44:55:66 RSSI: -60\n'
        while :; do sleep 0.1; done ;;
esac
)";

class DaemonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unlink(kRequest);
    unlink(kResult);
    unlink(kReady);
    unlink((devsimLog() + "/calls.log").c_str());
    can("bluetoothctl", kClientScript);
    // Under a terminal every line ends in CR LF.
    can("script", "sh -c \"$3\" | sed 's/$/\\r/'\n");
    // killall, for real, inside the device's own process space
    can("killall", "[ \"$1\" = -9 ] && pkill -9 -x \"$2\"\nexit 0\n");
    can("l2ping", "printf 'Ping: %s from AA:BB:CC:DD:EE:FF (data size 44) ...\\n' \"$3\"\n"
                  "printf '1 sent, 1 received, 0%% loss\\n'\n");
  }

  void TearDown() override {
    if (mPid > 0) {
      kill(mPid, SIGKILL);
      waitpid(mPid, nullptr, 0);
    }
    if (mResultFd >= 0) close(mResultFd);
    if (mRequestFd >= 0) close(mRequestFd);
    if (HasFailure()) std::cout << "daemon log:\n" << readFile(kDaemonLog);
  }

  void startDaemon() {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, kDaemonLog,
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char* argv[] = {const_cast<char*>(kDaemon), const_cast<char*>("-d"), nullptr};
    ASSERT_EQ(posix_spawn(&mPid, kDaemon, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_TRUE(waitFor([] { return readFile(kDaemonLog).find("request_read_thread start") !=
                                    std::string::npos; }));
    mRequestFd = open(kRequest, O_RDWR);
    mResultFd = open(kResult, O_RDWR | O_NONBLOCK);
    ASSERT_GE(mRequestFd, 0);
    ASSERT_GE(mResultFd, 0);
  }

  void send(const std::string& bytes) {
    ASSERT_EQ(write(mRequestFd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // The way the launcher sends: the word and its NUL in one write.
  void request(const std::string& word) { send(word + '\0'); }

  // Reads answers until `size` bytes have come, or the wait ends.
  std::string answers(size_t size, int ms = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (mAnswered.size() < size && std::chrono::steady_clock::now() < end) {
      pollfd pfd{mResultFd, POLLIN, 0};
      if (poll(&pfd, 1, 50) <= 0) continue;
      char buf[4096];
      const ssize_t got = read(mResultFd, buf, sizeof buf);
      if (got > 0) mAnswered.append(buf, static_cast<size_t>(got));
    }
    std::string text = mAnswered.substr(0, std::min(size, mAnswered.size()));
    mAnswered.erase(0, text.size());
    return text;
  }
  std::string expectAnswers(const std::string& expected) { return answers(expected.size()); }

  pid_t mPid = -1;
  int mRequestFd = -1;
  int mResultFd = -1;
  std::string mAnswered;
};

const std::string kPingAnswer = "{\"func\":\"ping\",\"addr\":\"" + kAddr + "\",\"ping\":1}";
const std::string kInfoAnswer = "{\"func\":\"info\",\"addr\":\"" + kAddr +
                                "\",\"icon\":\"audio-card\",\"name\":\"JBL Flip 5\",\"connected\":1}";

TEST_F(DaemonTest, FifosAreOwnerOnlyAndAForeignFileIsReplaced) {
  std::ofstream(kRequest) << "not a fifo";
  startDaemon();
  for (const char* path : {kRequest, kResult}) {
    struct stat st;
    ASSERT_EQ(lstat(path, &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << path;
    EXPECT_EQ(st.st_mode & 0777, 0600u) << path;
  }
}

TEST_F(DaemonTest, EndsWithStatusOneWhenTheResultFifoCannotBeOpened) {
  // a folder with content can be neither opened as a FIFO nor removed
  mkdir(kResult, 0755);
  mkdir((std::string(kResult) + "/in-use").c_str(), 0755);
  char* argv[] = {const_cast<char*>(kDaemon), const_cast<char*>("-d"), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, kDaemonLog,
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid;
  ASSERT_EQ(posix_spawn(&pid, kDaemon, &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(readFile(kDaemonLog).find("create fifo /tmp/bluetooth_result fail"), std::string::npos);
  rmdir((std::string(kResult) + "/in-use").c_str());
  rmdir(kResult);
}

TEST_F(DaemonTest, RequestsWaitForTheReadyFlagThenRunInOrderAfterTheAgentSetUp) {
  startDaemon();
  // two requests in one write, one on its own
  send("getdevs" + std::string(1, '\0') + "ping " + kAddr + std::string(1, '\0'));
  request("info " + kAddr);
  EXPECT_EQ(answers(1, 800), "");
  EXPECT_EQ(countCalls({"bluetoothctl", "agent", "on"}), 0);

  std::ofstream(kReady).close();
  EXPECT_EQ(expectAnswers("{\"func\":\"getdevs\"}" + kPingAnswer + kInfoAnswer),
            "{\"func\":\"getdevs\"}" + kPingAnswer + kInfoAnswer);
  const auto recorded = calls();
  ASSERT_GE(recorded.size(), 5u);
  EXPECT_EQ(recorded[0], (std::vector<std::string>{"bluetoothctl", "agent", "on"}));
  EXPECT_EQ(recorded[1], (std::vector<std::string>{"bluetoothctl", "default-agent"}));
  EXPECT_EQ(recorded[2], (std::vector<std::string>{"bluetoothctl", "power", "on"}));
  EXPECT_EQ(recorded[3], (std::vector<std::string>{"l2ping", "-c", "1", kAddr}));
  EXPECT_EQ(recorded[4], (std::vector<std::string>{"bluetoothctl", "info", kAddr}));
  // the set-up succeeded and is not run again
  request("ping " + kAddr);
  EXPECT_EQ(expectAnswers(kPingAnswer), kPingAnswer);
  EXPECT_EQ(countCalls({"bluetoothctl", "agent", "on"}), 1);
}

TEST_F(DaemonTest, MalformedWordsAreIgnoredWithoutAnyCommand) {
  std::ofstream(kReady).close();
  startDaemon();
  send("getdevs");                          // no NUL: read as "getdev"
  request("info");                          // no space
  request("connect 11:22:33:44:55");        // not an address
  request("remove 11:22:33:44:55:66 && reboot");
  request("ping " + kAddr);
  EXPECT_EQ(expectAnswers(kPingAnswer), kPingAnswer);
  EXPECT_EQ(answers(1, 500), "");
  for (const auto& call : calls()) {
    EXPECT_TRUE(call[0] == "l2ping" || call[1] == "agent" || call[1] == "default-agent" ||
                call[1] == "power")
        << call[0] << " " << call[1];
  }
}

TEST_F(DaemonTest, ScanAnswersEachDeviceLineUntilAKillingWordEndsIt) {
  std::ofstream(kReady).close();
  startDaemon();
  request("scan on");
  const std::string found = "{\"func\":\"scan\",\"addr\":\"" + kAddr +
                            "\",\"icon\":\"\",\"name\":\"JBL Flip 5\",\"path\":\"\","
                            "\"theclass\":\"\",\"connected\":0}";
  EXPECT_EQ(expectAnswers(found + found), found + found);
  EXPECT_EQ(countCalls({"script", "-q", "-c", "/usr/bin/bluetoothctl scan on", "/dev/null"}), 1);

  // a ping waits for the scan; the info after it ends the scan
  request("ping " + kAddr);
  EXPECT_EQ(answers(1, 600), "");
  request("info " + kAddr);
  EXPECT_EQ(expectAnswers(kPingAnswer + kInfoAnswer), kPingAnswer + kInfoAnswer);
  EXPECT_EQ(countCalls({"killall", "-9", "bluetoothctl"}), 1);
  EXPECT_EQ(countCalls({"killall", "-9", "script"}), 1);

  // with no scan running, "scan off" still ends every client
  request("scan off");
  EXPECT_TRUE(waitFor([] { return countCalls({"killall", "-9", "script"}) == 2; }));
}

TEST_F(DaemonTest, ConnectedDeviceIsListedAndRemoved) {
  std::ofstream(kReady).close();
  startDaemon();
  request("connect " + kAddr);
  const std::string connected = "{\"func\":\"connect\",\"addr\":\"" + kAddr +
                                "\",\"icon\":\"\",\"name\":\"\",\"connected\":1}";
  EXPECT_EQ(expectAnswers(connected), connected);
  request("getdevs");
  const std::string listed = "{\"func\":\"getdevs\",\"devices\":[{\"addr\":\"" + kAddr +
                             "\",\"icon\":\"audio-card\",\"name\":\"JBL Flip 5\",\"path\":\"\","
                             "\"theclass\":\"\",\"connected\":1}]}";
  EXPECT_EQ(expectAnswers(listed), listed);
  request("remove " + kAddr);
  const std::string removed = "{\"func\":\"remove\",\"addr\":\"" + kAddr + "\",\"result\":1}";
  EXPECT_EQ(expectAnswers(removed), removed);
  request("getdevs");
  EXPECT_EQ(expectAnswers("{\"func\":\"getdevs\"}"), "{\"func\":\"getdevs\"}");
}

}  // namespace
