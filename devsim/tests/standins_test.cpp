// Stand-in tools: every call recorded exactly, canned answers honoured,
// found by name and by every usual absolute path.
#include "devsim.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Empties the call record before each test, so comparisons with calls() see that test's calls
// alone. If clearing fails, the test body does not run.
class StandIns : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(devsim::clearCalls(), 0); }
};

TEST_F(StandIns, ArgumentsSurviveExactly) {
    // Each entry would break a careless record in its own way: blanks, both kinds of quotes, an
    // empty argument, a backslash, a line feed and a tab, control bytes, and characters of several
    // bytes.
    std::vector<std::string> awkward = {"sset",        "Master Playback",  "it's \"quoted\"", "",
                                        "back\\slash", "line\nbreak\ttab", "\x01\x7f",        "音量 50%"};
    std::vector<std::string> argv = {"amixer"};
    argv.insert(argv.end(), awkward.begin(), awkward.end());
    ASSERT_EQ(devsim::runProgram(argv).status, 0);
    std::vector<devsim::Call> got = devsim::callsOf("amixer");
    // One call must stay one record even though an argument contains a line feed.
    ASSERT_EQ(got.size(), 1u);
    // The record includes the tool's name as its first word, so it equals the whole argv.
    EXPECT_EQ(got[0], argv);
}

TEST_F(StandIns, DefaultAnswerIsSilentSuccess) {
    devsim::RunResult r = devsim::runProgram({"wpa_cli", "-i", "wlan0", "status"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
}

TEST_F(StandIns, CannedAnswerGetsArgumentsAndStdin) {
    // The script shows each channel in turn: the argument count and second argument, then standard
    // input copied by cat, then standard error, then the exit status.
    ASSERT_EQ(devsim::setCanned("wpa_cli", "echo \"args $#: $2\"; cat; echo oops >&2; exit 3\n"), 0);
    devsim::RunResult r = devsim::runProgram({"wpa_cli", "-i", "wlan0 x"}, "piped in\n");
    EXPECT_EQ(r.status, 3);
    // "wlan0 x" counts as one argument, so $# is 2 and not 3.
    EXPECT_EQ(r.out, "args 2: wlan0 x\npiped in\n");
    EXPECT_EQ(r.err, "oops\n");
    // A canned answer does not replace the recording.
    EXPECT_EQ(devsim::callsOf("wpa_cli").size(), 1u);

    // The quotes in the text must come back untouched and not be eaten by a shell; the last value
    // is the exit status.
    ASSERT_EQ(devsim::setCannedOutput("amixer", "Simple mixer control 'it''s'\n", 1), 0);
    r = devsim::runProgram({"amixer", "scontents"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Simple mixer control 'it''s'\n");

    ASSERT_EQ(devsim::clearCanned("amixer"), 0);
    // Without its canned answer the tool is back to silent success.
    EXPECT_EQ(devsim::runProgram({"amixer", "scontents"}).out, "");
}

TEST_F(StandIns, FoundAtTheUsualAbsolutePaths) {
    // hciconfig, udhcpc and hostapd are missing on a plain host.
    const char* paths[] = {"/sbin/poweroff",     "/usr/sbin/poweroff",  "/bin/reboot",   "/usr/bin/killall",
                           "/usr/bin/hciconfig", "/usr/sbin/hciconfig", "/sbin/udhcpc",  "/usr/sbin/udhcpd",
                           "/usr/sbin/hostapd",  "/usr/sbin/ntpd",      "/usr/bin/wget", "/usr/bin/wpa_passphrase"};
    for (const char* p : paths) EXPECT_EQ(devsim::runProgram({p, "x"}).status, 0) << p;
    std::vector<devsim::Call> got = devsim::calls();
    // Stops here on a wrong count, because the loop below uses the same index for the record and
    // for paths.
    ASSERT_EQ(got.size(), std::size(paths));
    for (size_t i = 0; i < got.size(); ++i) {
        std::string name = paths[i];
        // Takes what follows the last slash: "/usr/sbin/udhcpd" is recorded as "udhcpd". The calls
        // come back in the order they were made.
        EXPECT_EQ(got[i], (devsim::Call{name.substr(name.rfind('/') + 1), "x"}));
    }
    // The real tools beside them still work.
    EXPECT_EQ(devsim::runProgram({"/usr/bin/env", "true"}).status, 0);
}

TEST_F(StandIns, WgetSslRecordsThenRunsTheRealWget) {
    devsim::RunResult r = devsim::runProgram({"wget-ssl", "--version"});
    EXPECT_EQ(r.status, 0);
    // rfind with position 0 can match only at the start, so this means "begins with".
    EXPECT_EQ(r.out.rfind("GNU Wget", 0), 0u) << r.out;
    EXPECT_EQ(devsim::callsOf("wget-ssl"), (std::vector<devsim::Call>{{"wget-ssl", "--version"}}));
    // The plain wget stays a silent stand-in; a canned answer still wins.
    EXPECT_EQ(devsim::runProgram({"wget", "--version"}).out, "");
    ASSERT_EQ(devsim::setCannedOutput("wget-ssl", "canned\n", 4), 0);
    r = devsim::runProgram({"wget-ssl", "-q", "http://127.0.0.1:1/x"});
    EXPECT_EQ(r.status, 4);
    // The text is what tells the canned answer from a real attempt to fetch the address.
    EXPECT_EQ(r.out, "canned\n");
    // Put back so that a later call reaches the real wget again.
    devsim::clearCanned("wget-ssl");
}

TEST_F(StandIns, DateRecordsOnlyClockSettingsAndAnswersTheRest) {
    const std::string before = devsim::runProgram({"date", "+%s"}).out;
    EXPECT_EQ(devsim::runProgram({"date", "-s", "2030-01-02 03:04:05"}).status, 0);
    EXPECT_EQ(devsim::runProgram({"/bin/date", "--set=2031-01-01"}).status, 0);
    devsim::RunResult now = devsim::runProgram({"/usr/bin/date", "-u", "+%Y"});
    EXPECT_EQ(now.status, 0);
    // The host's clock did not move, and only the settings were recorded.
    EXPECT_GE(std::stol(now.out), 2024) << now.out;
    EXPECT_LE(std::stol(before), std::stol(devsim::runProgram({"date", "+%s"}).out));
    // Three queries ran as well, one before the settings and two after; the exact list shows that
    // none of them was recorded.
    EXPECT_EQ(devsim::calls(),
              (std::vector<devsim::Call>{{"date", "-s", "2030-01-02 03:04:05"}, {"date", "--set=2031-01-01"}}));
}

TEST_F(StandIns, EtcScriptsAreStandIns) {
    EXPECT_EQ(devsim::runProgram({"/bin/sh", "-c",
                                  "/etc/init.d/hciattach stop; /etc/init.d/ntpd restart; "
                                  "/etc/bluetooth/bluetoothd start"})
                  .status,
              0);
    // Scripts are recorded by their path below /etc, which keeps "init.d/ntpd" apart from the tool
    // recorded as "ntpd".
    std::vector<devsim::Call> want = {
        {"init.d/hciattach", "stop"}, {"init.d/ntpd", "restart"}, {"bluetooth/bluetoothd", "start"}};
    EXPECT_EQ(devsim::calls(), want);
}

TEST_F(StandIns, SceneScriptOfTheImageBesideTheInstalledPrograms) {
    EXPECT_EQ(devsim::runProgram({"/usr/zorvik/bin/scene.sh", "1"}).status, 0);
    ASSERT_EQ(devsim::setCannedOutput("scene.sh", "applied\n", 4), 0);
    // Goes through a shell this time, so both ways of starting the script are covered.
    devsim::RunResult canned = devsim::runProgram({"/bin/sh", "-c", "/usr/zorvik/bin/scene.sh 0"});
    EXPECT_EQ(canned.status, 4);
    EXPECT_EQ(canned.out, "applied\n");
    devsim::clearCanned("scene.sh");
    EXPECT_EQ(devsim::calls(), (std::vector<devsim::Call>{{"scene.sh", "1"}, {"scene.sh", "0"}}));
    // The installed programs stay; the scene folder starts empty and takes files.
    EXPECT_TRUE(devsim::fileExists("/usr/zorvik/bin/powerwatch"));
    // With -A, ls also shows dot files but not "." and "..", so no output means that the folder is
    // truly empty.
    EXPECT_EQ(devsim::runProgram({"/bin/ls", "-A", "/usr/zorvik/scene"}).out, "");
    EXPECT_EQ(devsim::writeFile("/usr/zorvik/scene/wifi.sh", "#!/bin/sh\n"), 0);
    // Leaves the folder empty again, as the check above needs it.
    EXPECT_EQ(devsim::removePath("/usr/zorvik/scene/wifi.sh"), 0);
}

TEST_F(StandIns, IpAnswersForWlan0Only) {
    devsim::RunResult r = devsim::runProgram({"ip", "addr", "show", "wlan0"});
    EXPECT_EQ(r.status, 0);
    // With its indent and line feed the text fixes the layout of the line, not just the address.
    EXPECT_NE(r.out.find("    inet 192.168.1.23/24 brd 192.168.1.255 scope global wlan0\n"), std::string::npos);
    r = devsim::runProgram({"ip", "addr", "show", "eth0"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Device \"eth0\" does not exist.\n");
    // The call that failed is recorded like the one that succeeded.
    EXPECT_EQ(devsim::callsOf("ip"),
              (std::vector<devsim::Call>{{"ip", "addr", "show", "wlan0"}, {"ip", "addr", "show", "eth0"}}));
}

TEST_F(StandIns, CannedDaemonStaysRunningUnderItsName) {
    // A canned script that waits keeps a process called like the tool alive,
    // for code that looks for the daemon among the running processes.
    ASSERT_EQ(devsim::setCanned("bluetoothd", "sleep 30\n"), 0);
    devsim::Process daemon;
    ASSERT_EQ(daemon.start({"bluetoothd", "-n"}), 0);
    std::string comm;
    // The name in comm changes only once the new program has been executed, so it is polled. comm
    // is captured by reference so that a failure prints the last name seen.
    EXPECT_TRUE(devsim::waitFor([&] {
        comm = devsim::readFile("/proc/" + std::to_string(daemon.pid()) + "/comm");
        return comm == "bluetoothd\n";
    })) << comm;
    daemon.stop();
    devsim::clearCanned("bluetoothd");
}

TEST_F(StandIns, ConcurrentCallsGiveWholeLines) {
    // Makes 8 × 25 = 200 calls, from writers that run at the same time.
    constexpr int kWriters = 8, kCallsEach = 25;
    std::vector<pid_t> kids;
    for (int w = 0; w < kWriters; ++w) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The quotes keep "writer 3" one argument, so each call has four words, such as
            // killall, -q, "writer 3" and "17".
            std::string script = "for i in $(seq " + std::to_string(kCallsEach) + "); do killall -q \"writer " +
                                 std::to_string(w) + "\" \"$i\"; done";
            execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
            // Reached only if execl fails; it ends the child at once, so that it does not go on
            // running tests as a second copy of this program.
            _exit(127);
        }
        kids.push_back(pid);
    }
    // The record is complete only after all writers have ended.
    for (pid_t k : kids) waitpid(k, nullptr, 0);
    std::vector<devsim::Call> got = devsim::callsOf("killall");
    ASSERT_EQ(got.size(), static_cast<size_t>(kWriters * kCallsEach));
    for (const devsim::Call& c : got) {
        // Guards the access to the third word below.
        ASSERT_EQ(c.size(), 4u);
        EXPECT_EQ(c[2].rfind("writer ", 0), 0u);
    }
}

}  // namespace
