// The daemon as the launcher meets it, inside the simulated device: its
// FIFOs, the ready flag, the Bluetooth tools' stand-ins replaying what the
// real tools print, and the answers read back byte for byte.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "devsim.h"

namespace {

using devsim::Call;

// Runs the daemon binary as a process of its own and checks the bytes it writes to its result
// FIFO, the tool calls it makes and the files it leaves. The fixture clears the paths and installs
// canned tool scripts. Most tests then create the ready flag, start the daemon, write NUL-ended
// words into the request FIFO and compare the collected answers. Answers carry no separator, so
// they are read by expected length, and surplus bytes stay in the fixture for the next read. A
// test must therefore take its answers in the order the daemon gives them.
const char kDaemon[] = "/usr/zorvik/bin/btwarden";
const char kRequest[] = "/tmp/bluetooth_request";
const char kResult[] = "/tmp/bluetooth_result";
const char kReady[] = "/tmp/bluetooth_ready";
const char kStore[] = "/usr/zorvik/bluetooth_devices";
const std::string kAddr = "11:22:33:44:55:66";

// The search resumes one byte after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
size_t countOf(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A call counts only when the tool name and its whole argument list are equal. A matching
// beginning is not enough.
int countCalls(const Call& call) {
    int count = 0;
    for (const Call& c : devsim::calls()) count += c == call;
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

// Owns the daemon process and both FIFO descriptors for one test. A test may leave the daemon
// running, since TearDown stops it.
class DaemonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The paths must be gone before a daemon starts: a ready flag left behind would let
        // requests run at once, and a leftover store would add devices to the answers.
        for (const char* path : {kRequest, kResult, kReady, kStore}) devsim::removePath(path);
        devsim::clearCalls();
        // Only 11:22:33:44:55:66 is known to "info" here, while "connect" succeeds for whatever
        // address it is given. "disconnect" and "remove" match no case, so they print nothing and
        // exit with 0.
        devsim::setCanned("bluetoothctl", kClientScript);
        // Under a terminal every line ends in CR LF.
        devsim::setCanned("script", "sh -c \"$3\" | sed -u 's/$/\\r/'\n");
        // killall, for real, inside the device's own process space
        devsim::setCanned("killall", "[ \"$1\" = -9 ] && pkill -9 -x \"$2\"\nexit 0\n");
        // The address is the third argument, after "-c 1". The reply is the same for each address,
        // so a ping always finds the device present.
        devsim::setCanned("l2ping",
                          "printf 'Ping: %s from AA:BB:CC:DD:EE:FF (data size 44) ...\\n' \"$3\"\n"
                          "printf '1 sent, 1 received, 0%% loss\\n'\n");
    }

    void TearDown() override {
        // Tests that ran the program to its end, or whose daemon has already gone, have nothing to
        // stop here.
        if (mDaemon.running()) mDaemon.stop(9);
        if (mResultFd >= 0) close(mResultFd);
        if (mRequestFd >= 0) close(mRequestFd);
        if (HasFailure()) std::cout << "daemon log:\n" << mDaemon.out();
    }

    // With `toSyslog` the daemon logs as it does on the console.
    void startDaemon(bool toSyslog = false) {
        // A failed ASSERT leaves only this helper, not the calling test. The descriptors then stay
        // at -1, and the next send reports a failure of its own.
        ASSERT_EQ(mDaemon.start(toSyslog ? std::vector<std::string>{kDaemon} : std::vector<std::string>{kDaemon, "-d"}),
                  0);
        // The FIFOs are opened only after this log line. Opened earlier, a path could still be
        // missing, or still be the old link that the daemon is about to replace.
        ASSERT_TRUE(devsim::waitFor([this, toSyslog] {
            if (!toSyslog) return mDaemon.out().find("request_read_thread start") != std::string::npos;
            for (const devsim::SyslogRecord& record : devsim::syslogRecords()) {
                // The process id is compared as well, so the same line logged by an earlier test's
                // daemon does not end the wait.
                if (record.ident == "btwarden" && record.pid == mDaemon.pid() &&
                    record.message == "request_read_thread start\n") {
                    return true;
                }
            }
            return false;
        }));
        // On Linux, opening a FIFO for both reading and writing does not wait for the other side.
        // It also keeps both ends present, so the daemon meets neither an end of file nor a broken
        // pipe from the test's side.
        mRequestFd = open(kRequest, O_RDWR);
        // Non-blocking, so that a read with nothing to fetch cannot hang the test past its
        // deadline.
        mResultFd = open(kResult, O_RDWR | O_NONBLOCK);
        ASSERT_GE(mRequestFd, 0);
        ASSERT_GE(mResultFd, 0);
    }

    // Bytes go out exactly as given, in one write. The caller supplies each NUL, which lets a test
    // pack several words together or leave the NUL out.
    void send(const std::string& bytes) {
        ASSERT_EQ(write(mRequestFd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // The way the launcher sends: the word and its NUL in one write.
    void request(const std::string& word) { send(word + '\0'); }

    // Reads answers until `size` bytes have come, or the wait ends.
    std::string answers(size_t size, int ms = 10000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (mAnswered.size() < size && std::chrono::steady_clock::now() < end) {
            // Waiting in slices of 50 ms lets the loop look at the deadline again, so a silent
            // daemon delays the return by little more than `ms`.
            pollfd pfd{mResultFd, POLLIN, 0};
            if (poll(&pfd, 1, 50) <= 0) continue;
            char buf[4096];
            const ssize_t got = read(mResultFd, buf, sizeof buf);
            if (got > 0) mAnswered.append(buf, static_cast<size_t>(got));
        }
        // Takes at most `size` bytes and keeps the rest. If 69 bytes have come and 18 are asked
        // for, 51 stay for the next call. After a timeout the text is shorter than asked, or
        // empty, which is how tests check for silence.
        std::string text = mAnswered.substr(0, std::min(size, mAnswered.size()));
        mAnswered.erase(0, text.size());
        return text;
    }
    // Only the length of `expected` is used, and the caller still has to compare the text. A
    // daemon that answers too little costs the full ten seconds before the comparison fails.
    std::string expectAnswers(const std::string& expected) { return answers(expected.size()); }

    devsim::Process mDaemon;
    int mRequestFd = -1;
    int mResultFd = -1;
    // Bytes read from the result FIFO but not yet handed to a test.
    std::string mAnswered;
};

const std::string kPingAnswer = "{\"func\":\"ping\",\"addr\":\"" + kAddr + "\",\"ping\":1}";
const std::string kInfoAnswer =
    "{\"func\":\"info\",\"addr\":\"" + kAddr + "\",\"icon\":\"audio-card\",\"name\":\"JBL Flip 5\",\"connected\":1}";

TEST_F(DaemonTest, FifosAreOwnerOnlyAndAnythingElseIsReplaced) {
    // an old FIFO open to everyone is kept but closed to others; a link is
    // replaced without touching what it points to
    ASSERT_EQ(mkfifo(kRequest, 0666), 0);
    // mkfifo applies the umask to its mode, so chmod is needed to make the FIFO really open to
    // everyone.
    chmod(kRequest, 0666);
    struct stat old;
    // The inode number is noted so that the test can tell a kept FIFO from one removed and created
    // again under the same name.
    ASSERT_EQ(lstat(kRequest, &old), 0);
    devsim::writeFile("/tmp/elsewhere", "keep");
    ASSERT_EQ(symlink("/tmp/elsewhere", kResult), 0);
    startDaemon(true);
    for (const char* path : {kRequest, kResult}) {
        struct stat st;
        // lstat does not follow links, so a link still standing at the result path would fail the
        // FIFO check below.
        ASSERT_EQ(lstat(path, &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode)) << path;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << path;
        // This compares pointers, which works because the loop's list holds the address of
        // kRequest itself.
        if (path == kRequest) {
            EXPECT_EQ(st.st_ino, old.st_ino);
        }
    }
    EXPECT_EQ(devsim::readFile("/tmp/elsewhere"), "keep");
    devsim::removePath("/tmp/elsewhere");
}

TEST_F(DaemonTest, EndsWithStatusOneWhenTheResultFifoCannotBeOpened) {
    // a folder with content can be neither opened as a FIFO nor removed
    devsim::makeFolders(std::string(kResult) + "/in-use");
    // The program is run to its end instead of through startDaemon, which would wait for a start
    // line and then open the FIFOs.
    const devsim::RunResult run = devsim::runProgram({kDaemon, "-d"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("create fifo /tmp/bluetooth_result fail"), std::string::npos);
    devsim::removePath(kResult);
}

// The result path is free in this case, so the message must name the request FIFO.
TEST_F(DaemonTest, EndsWithStatusOneWhenTheRequestFifoCannotBeOpened) {
    devsim::makeFolders(std::string(kRequest) + "/in-use");
    const devsim::RunResult run = devsim::runProgram({kDaemon, "-d"}, "", 10000);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("create fifo /tmp/bluetooth_request fail"), std::string::npos);
    devsim::removePath(kRequest);
}

TEST_F(DaemonTest, ABurstOfRequestsIsAnsweredWhole) {
    devsim::writeFile(kReady, "");
    startDaemon();
    std::string burst, expected;
    for (int i = 0; i < 150; ++i) {
        // The NUL is added as a string of its own, because one inside a literal would end the text
        // there. Each round is 8 + 23 = 31 bytes, so 150 rounds make 4650 bytes. That is more than
        // the 4096 that Linux writes to a pipe in one piece.
        burst += "getdevs" + std::string(1, '\0') + "ping " + kAddr + std::string(1, '\0');
        expected += "{\"func\":\"getdevs\"}" + kPingAnswer;
    }
    send(burst);
    const std::string got = answers(expected.size(), 30000);
    // Two answers for each of 150 rounds. This count shows whether answers are missing when the
    // comparison below fails, as that one prints only true or false, not the 10350 bytes.
    EXPECT_EQ(countOf(got, "{\"func\":"), 300u);
    EXPECT_TRUE(got == expected);
}

TEST_F(DaemonTest, RequestsWaitForTheReadyFlagThenRunInOrderAfterTheAgentSetUp) {
    startDaemon();
    // two requests in one write, one on its own
    send("getdevs" + std::string(1, '\0') + "ping " + kAddr + std::string(1, '\0'));
    request("info " + kAddr);
    // Without the ready flag the daemon must stay silent, so this waits the full 800 ms. The agent
    // set-up may not have begun either.
    EXPECT_EQ(answers(1, 800), "");
    EXPECT_EQ(countCalls({"bluetoothctl", "agent", "on"}), 0);

    devsim::writeFile(kReady, "");
    EXPECT_EQ(expectAnswers("{\"func\":\"getdevs\"}" + kPingAnswer + kInfoAnswer),
              "{\"func\":\"getdevs\"}" + kPingAnswer + kInfoAnswer);
    const auto recorded = devsim::calls();
    // Guards the indexing below, since a shorter list would be read past its end.
    ASSERT_GE(recorded.size(), 5u);
    EXPECT_EQ(recorded[0], (Call{"bluetoothctl", "agent", "on"}));
    EXPECT_EQ(recorded[1], (Call{"bluetoothctl", "default-agent"}));
    EXPECT_EQ(recorded[2], (Call{"bluetoothctl", "power", "on"}));
    // "getdevs" was answered first but runs no tool, so the ping is the first call after the three
    // of the set-up.
    EXPECT_EQ(recorded[3], (Call{"l2ping", "-c", "1", kAddr}));
    EXPECT_EQ(recorded[4], (Call{"bluetoothctl", "info", kAddr}));
    // the set-up succeeded and is not run again
    request("ping " + kAddr);
    EXPECT_EQ(expectAnswers(kPingAnswer), kPingAnswer);
    EXPECT_EQ(countCalls({"bluetoothctl", "agent", "on"}), 1);
}

TEST_F(DaemonTest, MalformedWordsAreIgnoredWithoutAnyCommand) {
    devsim::writeFile(kReady, "");
    startDaemon();
    request("info");                    // no space
    request("connect 11:22:33:44:55");  // not an address
    request("remove 11:22:33:44:55:66 && reboot");
    // The log shows that the last of the three words has been read before the next write goes out.
    ASSERT_TRUE(devsim::waitFor([this] { return mDaemon.out().find("reboot") != std::string::npos; }));
    // The last byte of what was read is taken for the NUL and dropped. The wait below keeps the
    // ping out of the same read, where the two would join into one word.
    send("getdevs");  // no NUL: read as "getdev"
    ASSERT_TRUE(devsim::waitFor([this] { return mDaemon.out().find("new command: getdev\n") != std::string::npos; }));
    request("ping " + kAddr);
    EXPECT_EQ(expectAnswers(kPingAnswer), kPingAnswer);
    // Half a second of silence shows that none of the malformed words got a late answer.
    EXPECT_EQ(answers(1, 500), "");
    for (const Call& call : devsim::calls()) {
        // Only the ping and the three set-up commands may have run. An "info", "connect" or
        // "remove" call would show that a malformed word got through.
        EXPECT_TRUE(call[0] == "l2ping" || call[1] == "agent" || call[1] == "default-agent" || call[1] == "power")
            << call[0] << " " << call[1];
    }
}

TEST_F(DaemonTest, ScanAnswersEachDeviceLineUntilAKillingWordEndsIt) {
    devsim::writeFile(kReady, "");
    startDaemon();
    request("scan on");
    const std::string found = "{\"func\":\"scan\",\"addr\":\"" + kAddr +
                              "\",\"icon\":\"\",\"name\":\"JBL Flip 5\",\"path\":\"\","
                              "\"theclass\":\"\",\"connected\":0}";
    // The client prints three lines, and the two that name a device give one answer each, both the
    // new device and its signal change. "Discovery started" gives none.
    EXPECT_EQ(expectAnswers(found + found), found + found);
    EXPECT_EQ(countCalls({"script", "-q", "-c", "/usr/bin/bluetoothctl scan on", "/dev/null"}), 1);

    // a ping waits for the scan, which "scan off" ends
    request("ping " + kAddr);
    EXPECT_EQ(answers(1, 600), "");
    // Sent after the ping, yet it must take effect first: if it waited its turn behind the ping,
    // neither would ever run.
    request("scan off");
    EXPECT_EQ(expectAnswers(kPingAnswer), kPingAnswer);
    // the stand-ins record their calls as they run, which may trail the answer
    EXPECT_TRUE(devsim::waitFor([] {
        return countCalls({"killall", "-9", "bluetoothctl"}) == 1 && countCalls({"killall", "-9", "script"}) == 1;
    }));

    // an info right after a scan ends it first
    request("scan on");
    EXPECT_EQ(expectAnswers(found + found), found + found);
    request("info " + kAddr);
    EXPECT_EQ(expectAnswers(kInfoAnswer), kInfoAnswer);
    // The count runs on from the first scan, so 2 means that the info request killed the client
    // once more.
    EXPECT_TRUE(devsim::waitFor([] { return countCalls({"killall", "-9", "script"}) == 2; }));

    // with no scan running, "scan off" still ends every client
    request("scan off");
    EXPECT_TRUE(devsim::waitFor([] { return countCalls({"killall", "-9", "script"}) == 3; }));
}

TEST_F(DaemonTest, ConnectedDeviceIsListedAndRemoved) {
    devsim::writeFile(kReady, "");
    startDaemon();
    request("connect " + kAddr);
    const std::string connected =
        "{\"func\":\"connect\",\"addr\":\"" + kAddr + "\",\"icon\":\"\",\"name\":\"\",\"connected\":1}";
    // The answer to "connect" has an empty icon and name. Both appear only in the list that
    // "getdevs" gives next.
    EXPECT_EQ(expectAnswers(connected), connected);
    request("getdevs");
    const std::string listed = "{\"func\":\"getdevs\",\"devices\":[{\"addr\":\"" + kAddr +
                               "\",\"icon\":\"audio-card\",\"name\":\"JBL Flip 5\",\"path\":\"\","
                               "\"theclass\":\"\",\"connected\":1}]}";
    EXPECT_EQ(expectAnswers(listed), listed);
    // the paired device is remembered across restarts in the store
    const std::string stored = "\"addr\":\t\"" + kAddr + "\"";
    // The file is polled because the answer may arrive before the store has been written. The tab
    // after the colon belongs to the store's format.
    EXPECT_TRUE(devsim::waitFor([&] { return devsim::readFile(kStore).find(stored) != std::string::npos; }))
        << devsim::readFile(kStore);
    request("remove " + kAddr);
    const std::string removed = "{\"func\":\"remove\",\"addr\":\"" + kAddr + "\",\"result\":1}";
    EXPECT_EQ(expectAnswers(removed), removed);
    EXPECT_TRUE(devsim::waitFor([&] { return devsim::readFile(kStore).find(stored) == std::string::npos; }))
        << devsim::readFile(kStore);
    request("getdevs");
    // With no devices left, the answer has no "devices" key at all, rather than an empty list.
    EXPECT_EQ(expectAnswers("{\"func\":\"getdevs\"}"), "{\"func\":\"getdevs\"}");
}

TEST_F(DaemonTest, WordsOverAllStoredDevices) {
    devsim::writeFile(kReady, "");
    startDaemon();
    const std::string other = "AA:BB:CC:DD:EE:FF";
    request("connect " + other);
    request("connect " + kAddr);  // the device connected last comes first
    const std::string connected[] = {
        "{\"func\":\"connect\",\"addr\":\"" + other + "\",\"icon\":\"\",\"name\":\"\",\"connected\":1}",
        "{\"func\":\"connect\",\"addr\":\"" + kAddr + "\",\"icon\":\"\",\"name\":\"\",\"connected\":1}"};
    EXPECT_EQ(expectAnswers(connected[0] + connected[1]), connected[0] + connected[1]);

    request("check");
    const std::string checked = "{\"func\":\"check\",\"addr\":\"" + kAddr +
                                "\",\"icon\":\"audio-card\",\"name\":\"JBL Flip 5\",\"connected\":1}"
                                "{\"func\":\"check\",\"addr\":\"" +
                                other + "\",\"icon\":\"\",\"name\":\"\",\"connected\":0}";
    // The order is that of the store, last connected first. The client does not know the other
    // address, so it is reported with connected 0 although its "connect" succeeded.
    EXPECT_EQ(expectAnswers(checked), checked);

    // answered with the stored icon and name; "check" took the icon only
    request("switchon");
    // Each stored device is connected again and answered as a "connect", in store order. The other
    // device has no stored icon, so its answer equals the earlier one.
    const std::string switchedOn = "{\"func\":\"connect\",\"addr\":\"" + kAddr +
                                   "\",\"icon\":\"audio-card\",\"name\":\"\",\"connected\":1}" + connected[0];
    EXPECT_EQ(expectAnswers(switchedOn), switchedOn);

    // "stop" ends every client at once, so it goes first here
    devsim::clearCalls();
    request("stop");
    // The kill must be over before more words are sent, or it could end the clients that those
    // words start.
    ASSERT_TRUE(devsim::waitFor([] { return countCalls({"killall", "-9", "script"}) == 1; }));
    request("switchoff");
    request("power on");
    request("clear");
    request("getdevs");
    // "switchoff", "power on" and "clear" give no answer, so the next bytes are those of
    // "getdevs". Words run in order, so once it is answered the earlier ones are done and the
    // recorded calls can be compared.
    EXPECT_EQ(expectAnswers("{\"func\":\"getdevs\"}"), "{\"func\":\"getdevs\"}");
    EXPECT_EQ(devsim::callsOf("bluetoothctl"), (std::vector<Call>{{"bluetoothctl", "disconnect", kAddr},
                                                                  {"bluetoothctl", "disconnect", other},
                                                                  {"bluetoothctl", "power", "on"},
                                                                  {"bluetoothctl", "remove", kAddr},
                                                                  {"bluetoothctl", "remove", other}}));
}

}  // namespace
