// Finding processes by their command line, against real processes of the
// simulated device.
#include "process_finder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "devsim.h"
#include "fake_device.h"

namespace powerwatch {
namespace {

using ::testing::Contains;

// The value returned for a match is where the word starts, 9 in "/usr/bin/bluetoothd", and -1
// stands for no match.
TEST(ProcessFinderText, WordMustEndAtTheEndOrASpace) {
    struct Case {
        const char* text;
        const char* word;
        long at;
    } cases[] = {
        {"/usr/bin/bluetoothd", "bluetoothd", 9},
        {"bluetoothd", "bluetoothd", 0},
        {"/usr/bin/bluetoothd-helper", "bluetoothd", -1},
        {"sh /tmp/cmd_to_run.sh -x", "cmd_to_run.sh", 8},
        // Only the first occurrence counts.
        {"/opt/btwardenx/btwarden", "btwarden", -1},
        {"", "hciattach", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(findWordEnd(c.text, c.word), c.at) << c.text;
}

TEST(ProcessFinderText, ArgumentsJoinOnlyWhenAsked) {
    // Taking one off the size drops the literal's own terminator but keeps the zero byte after the
    // last argument, which turns into the trailing space expected below.
    const char bytes[] = "sh\0/tmp/cmd_to_run.sh\0";
    EXPECT_EQ(commandLineText(bytes, sizeof bytes - 1, 0), "sh");
    EXPECT_EQ(commandLineText(bytes, sizeof bytes - 1, 1), "sh /tmp/cmd_to_run.sh ");
}

// Starts real child processes with chosen command lines and ends them after each test, so that
// none is left for a later search to find.
class ProcessFinderTest : public ::testing::Test {
protected:
    // A sleeping process whose command line is `args`; `program` runs.
    pid_t spawn(const char* program, std::vector<std::string> args) {
        pid_t pid = fork();
        if (pid == 0) {
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(&a[0]);
            argv.push_back(nullptr);
            execv(program, argv.data());
            // If exec fails, the child must leave at once rather than carry on as a second copy of
            // the test program.
            _exit(127);
        }
        children.push_back(pid);
        // Until exec has replaced the command line the child shows ours.
        std::string cmdline;
        // /proc ends every argument with a zero byte, the last one included, so the expected text
        // does too.
        for (const std::string& a : args) cmdline += a + '\0';
        EXPECT_TRUE(devsim::waitFor([&] {
            return devsim::readFile("/proc/" + std::to_string(pid) + "/cmdline") == cmdline;
        })) << program;
        return pid;
    }
    ~ProcessFinderTest() override {
        for (pid_t pid : children) {
            // The kill comes first, since waitpid would otherwise block until the sleep ran out.
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    FakeDevice log;
    std::vector<pid_t> children;
};

TEST_F(ProcessFinderTest, FindsByProgramPathOrWholeCommandLine) {
    // The program run is sleep, but its argument 0 is the daemon's path, and that is what the
    // search sees.
    pid_t daemon = spawn("/bin/sleep", {"/usr/sbin/bluetoothd", "30"});
    // The closing ":" gives the shell a command to run after sleep, so it stays alive under its
    // own command line instead of being replaced by sleep.
    pid_t hand_off = spawn("/bin/sh", {"sh", "-c", "sleep 30; :", "/tmp/cmd_to_run.sh"});
    EXPECT_EQ(find_pid_by_cmdline(log, "bluetoothd", 0, 0), daemon);
    EXPECT_EQ(find_pid_by_cmdline(log, "cmd_to_run.sh", 1, 1), hand_off);
    // Without arguments only "sh" is compared, so the script's name is not found.
    EXPECT_EQ(find_pid_by_cmdline(log, "cmd_to_run.sh", 0, 0), -1);
    EXPECT_EQ(find_pid_by_cmdline(log, "bluealsa", 0, 0), -1);
}

TEST_F(ProcessFinderTest, VerboseLogsTheMatchAndTheResult) {
    pid_t daemon = spawn("/bin/sleep", {"/usr/bin/hciattach", "30"});
    log.take();
    find_pid_by_cmdline(log, "hciattach", 1, 0);
    find_pid_by_cmdline(log, "wpa_supplicant", 1, 0);
    std::vector<std::string> lines = log.take();
    // The word ends the text here, so the character logged after it is 0.
    EXPECT_THAT(lines, Contains("log [check: hciattach] p=hciattach in /usr/bin/hciattach, pnlen=9, cmp 0, p[9]=0\n"));
    EXPECT_THAT(lines, Contains("log [check: hciattach] pid " + std::to_string(daemon) + "\n"));
    EXPECT_THAT(lines, Contains("log [check: wpa_supplicant] fail\n"));
}

}  // namespace
}  // namespace powerwatch
