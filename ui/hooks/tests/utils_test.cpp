/*
 * Checks the string, process lookup and program start helpers, the last two against real child
 * processes. The lookup cases run sleep under invented program names, wait until the names can be
 * found, compare pids, then kill and reap the children. The start cases run sh and judge it by
 * what comes through the pipes and by its exit status.
 */
#include "utils.h"
#include "devsim.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

struct ReplaceCase {
    std::string text, from, to, expected;
};

TEST(ReplaceAll, Cases) {
    // In "aaa" each a becomes "aa" and the search resumes at 2, 4 and 6, so three replacements
    // give six letters. The empty from must leave the text as it is.
    const std::vector<ReplaceCase> cases = {
        {"it's Bob's", "'", "''", "it''s Bob''s"},  // inserted text is not searched again
        {"abc", "", "x", "abc"},
        {"aaa", "a", "aa", "aaaaaa"},
        {"one two one", "one", "1", "1 two 1"},
        {"nothing", "zz", "y", "nothing"},
        {"xx", "xx", "", ""},
    };
    for (const ReplaceCase& c : cases) {
        std::string text = c.text;
        replaceAll(text, c.from, c.to);
        EXPECT_EQ(text, c.expected) << c.text << " / " << c.from;
    }
}

// A sleeping child whose command line starts with programPath.
pid_t startNamed(const char* programPath) {
    // The file run is sleep, but argv[0] carries the invented name the lookup compares. 30 is
    // sleep's time in seconds, so a child left behind ends by itself.
    char* argv[] = {const_cast<char*>(programPath), const_cast<char*>("30"), nullptr};
    pid_t pid = fork_wrapper("sleep", argv, nullptr, nullptr);
    EXPECT_GT(pid, 0);
    return pid;
}

void stop(pid_t pid) {
    kill(pid, SIGKILL);
    // Reaps the killed child, which would otherwise stay in the process table as a zombie.
    waitpid(pid, nullptr, 0);
}

TEST(CheckProcessExist, MatchesTheProgramNameEndedByTheEndOrASpace) {
    pid_t full = startNamed("/usr/sbin/udhcpc");
    // The space lies inside argv[0] itself, so this child tests the name that ends at a space.
    pid_t spaced = startNamed("/usr/sbin/ntpd -n");
    pid_t longer = startNamed("hostapd_cli");
    // A command line is visible once its child has executed.
    devsim::waitFor([] {
        return check_process_exist("udhcpc") > 0 && check_process_exist("ntpd") > 0 &&
               check_process_exist("hostapd_cli") > 0;
    });

    EXPECT_EQ(check_process_exist("udhcpc"), full);
    EXPECT_EQ(check_process_exist("udhcp"), -1);  // only a prefix of the name
    EXPECT_EQ(check_process_exist("ntpd"), spaced);
    EXPECT_EQ(check_process_exist("hostapd"), -1);  // "_cli" follows
    EXPECT_EQ(check_process_exist("/usr/sbin/udhcpc/longer"), -1);
    stop(full);
    stop(spaced);
    stop(longer);
}

TEST(ForkWrapper, ReportsAProgramThatCannotStart) {
    if (devsim::underEmulation())
        GTEST_SKIP() << "qemu-user runs posix_spawn's vfork as a fork: a failed exec is not reported";
    char* argv[] = {const_cast<char*>("no-such-program-here"), nullptr};
    // Preset to -1 so the checks below show that a failed start leaves both untouched.
    int in = -1, out = -1;
    EXPECT_EQ(fork_wrapper("no-such-program-here", argv, &in, &out), -1);
    EXPECT_EQ(in, -1);
    EXPECT_EQ(out, -1);
}

TEST(ForkWrapper, ConnectsTheChildsStreamsToTheCaller) {
    char* argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"),
                    const_cast<char*>("read line; echo \"got $line\"; echo err >&2; ls /proc/self/fd"), nullptr};
    int in = -1, out = -1;
    pid_t pid = fork_wrapper("sh", argv, &in, &out);
    ASSERT_GT(pid, 0);
    ASSERT_EQ(write(in, "ping\n", 5), 5);
    close(in);
    std::string output;
    char buf[256];
    ssize_t n;
    while ((n = read(out, buf, sizeof(buf))) > 0) output.append(buf, static_cast<size_t>(n));
    close(out);
    int status = 0;
    // Comes after the output is read to its end: a child blocked on a full pipe would never exit.
    waitpid(pid, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Searching backwards from 0 can match only at the start. The two lines take 9 and 4
    // characters, so the listing of ls begins at 13.
    EXPECT_EQ(output.rfind("got ping\nerr\n", 0), 0u) << output;
    // Only the three standard streams and ls's own directory handle.
    EXPECT_EQ(output.substr(13), "0\n1\n2\n3\n");
}

TEST(ForkWrapper, WithoutPipesTheChildWritesToNowhereAndStillRuns) {
    char* argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>("echo lost; exit 7"), nullptr};
    pid_t pid = fork_wrapper("sh", argv, nullptr, nullptr);
    ASSERT_GT(pid, 0);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));  // not killed by a broken pipe
    EXPECT_EQ(WEXITSTATUS(status), 7);
}

}  // namespace
