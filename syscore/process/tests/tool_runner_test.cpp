// Starting tools: exit statuses, the program apart from argv[0], variables
// of the tool's own, and a failed start that leaves no descriptor behind.
#include "tool_runner.h"

#include "devsim.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

// The count includes "." and ".." and the descriptor that opendir itself holds. That surplus is
// the same on each call, so two counts can be compared, but one alone is not the number of open
// files.
int openDescriptors() {
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir)) ++count;
        closedir(dir);
    }
    return count;
}

TEST(ToolRunner, RunGivesTheWaitStatus) {
    const char* exits[] = {"sh", "-c", "exit 3", nullptr};
    int status = tool_runner::run(exits);
    // run hands back the raw wait status, not the exit code, so the code 3 has to be taken out
    // with the wait macros.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
}

TEST(ToolRunner, ProgramNeedNotBeArgumentZero) {
    // With -c and no further operands the shell takes $0 from its argument zero, so the echoed
    // text shows which name the tool was given.
    const char* argv[] = {"given-name", "-c", "echo $0", nullptr};
    tool_runner::Reader reader;
    ASSERT_EQ(tool_runner::startReading("/bin/sh", argv, reader), 0);
    char line[64] = "";
    ASSERT_NE(fgets(line, sizeof line, reader.output), nullptr);
    tool_runner::finishReading(reader);
    EXPECT_STREQ(line, "given-name\n");
}

TEST(ToolRunner, InputPipeReachesTheTool) {
    const char* argv[] = {"sh", "-c", "read line; echo \"[$line]\"", nullptr};
    tool_runner::Child child;
    ASSERT_EQ(tool_runner::start("sh", argv, tool_runner::kInputPipe | tool_runner::kOutputPipe, child), 0);
    ASSERT_EQ(write(child.input, "hello\n", 6), 6);
    close(child.input);
    char text[32] = "";
    // The shell's output is one short line, so a single read is enough to fetch it; the result is
    // built from the byte count because read adds no terminator.
    ssize_t got = read(child.output, text, sizeof text - 1);
    close(child.output);
    tool_runner::waitFor(child.pid);
    EXPECT_EQ(std::string(text, got > 0 ? got : 0), "[hello]\n");
}

TEST(ToolRunner, VariablesOfItsOwnOverTheCallersEnvironment) {
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    setenv("TOOL_RUNNER_KEPT", "kept", 1);
    const char* argv[] = {"sh", "-c", "printf '%s %s %s' \"$LC_ALL\" \"$TOOL_RUNNER_KEPT\" \"$EXTRA\"", nullptr};
    // LC_ALL is also set in the caller and must be replaced, not doubled. The value "x=y" checks
    // that the name ends at the first '=' and the rest passes through whole.
    const char* env[] = {"LC_ALL=C", "EXTRA=x=y", nullptr};
    tool_runner::Child child;
    ASSERT_EQ(tool_runner::start("sh", argv, env, tool_runner::kOutputPipe, child), 0);
    char text[64] = "";
    ssize_t got = read(child.output, text, sizeof text - 1);
    close(child.output);
    tool_runner::waitFor(child.pid);
    EXPECT_EQ(std::string(text, got > 0 ? got : 0), "C kept x=y");
    // The override is for the tool alone; this process keeps its own value.
    EXPECT_STREQ(getenv("LC_ALL"), "fr_FR.UTF-8");
    unsetenv("LC_ALL");
}

TEST(ToolRunner, FailedStartNamesTheStepAndLeavesNothingOpen) {
    if (devsim::underEmulation())
        GTEST_SKIP() << "qemu-user runs posix_spawn's vfork as a fork: a failed exec is not reported";
    // Counted before both failing starts, so a descriptor lost by run or by the start with two
    // pipes shows up in the final comparison.
    const int before = openDescriptors();
    const char* argv[] = {"no-such-tool-here", nullptr};
    EXPECT_EQ(tool_runner::run(argv), -1);
    tool_runner::Child child;
    // Set to a value that start must change, so the later check proves that the step was written.
    tool_runner::StartFailure failure = tool_runner::kNotFailed;
    EXPECT_EQ(tool_runner::start(argv[0], argv, tool_runner::kInputPipe | tool_runner::kOutputPipe, child, &failure),
              -1);
    EXPECT_EQ(failure, tool_runner::kSpawnFailed);
    EXPECT_EQ(child.pid, -1);
    EXPECT_EQ(child.input, -1);
    EXPECT_EQ(child.output, -1);
    EXPECT_EQ(openDescriptors(), before);
}

TEST(ToolRunner, DetachedToolLeavesNoChildAndKeepsOnlyItsStreams) {
    const char kReport[] = "/tmp/detached_report";
    unlink(kReport);
    // Without the close-on-exec flag exec would pass this descriptor on, so the report says
    // "closed" only if startDetached closes it itself.
    const int inherited = open("/dev/null", O_RDONLY);  // not close-on-exec
    ASSERT_GE(inherited, 0);
    const std::string fd = std::to_string(inherited);
    // The tool reports four words: its parent's pid, its session (the sixth field of stat), the
    // target of its standard input, and whether the inherited descriptor is open. It writes to a
    // temporary name and renames it, so the polling loop below cannot read a half-written report.
    const std::string script =
        "{ echo $PPID; cut -d' ' -f6 /proc/$$/stat; readlink /proc/$$/fd/0;"
        " [ -e /proc/$$/fd/" +
        fd + " ] && echo open || echo closed; } > " + kReport + ".tmp; mv " + kReport + ".tmp " + kReport;
    const char* argv[] = {"sh", "-c", script.c_str(), nullptr};
    ASSERT_EQ(tool_runner::startDetached(argv), 0);
    // Closed only after the start, since the descriptor must be open at the fork for the test to
    // mean anything.
    close(inherited);
    // Nothing is left to collect: the tool is another process's child.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    // ECHILD says that this process has no children at all, running or ended; a child still
    // running would have given 0 instead.
    EXPECT_EQ(errno, ECHILD);
    std::string report;
    // The tool runs on its own and cannot be waited for, so its report is polled: 500 tries with
    // 10 ms pauses give it about 5 seconds.
    for (int tries = 0; tries < 500 && report.empty(); ++tries) {
        if (FILE* file = fopen(kReport, "r")) {
            char line[64];
            while (fgets(line, sizeof line, file)) report += line;
            fclose(file);
        } else {
            usleep(10000);
        }
    }
    std::istringstream lines(report);
    std::string parent, session, input, extra;
    lines >> parent >> session >> input >> extra;
    // The parent cannot be this process, because the middle process stands between them and has
    // already been collected.
    EXPECT_NE(parent, std::to_string(getpid()));
    EXPECT_NE(session, std::to_string(getsid(0)));
    EXPECT_EQ(input, "/dev/null");
    EXPECT_EQ(extra, "closed");
    // A missing program is noticed by the PATH lookup, before any fork, which is why the failure
    // can be reported here.
    const char* missing[] = {"no-such-tool-here", nullptr};
    EXPECT_EQ(tool_runner::startDetached(missing), -1);
}

}  // namespace
