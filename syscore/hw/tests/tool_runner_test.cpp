// Starting tools: exit statuses, the program apart from argv[0], variables
// of the tool's own, and a failed start that leaves no descriptor behind.
#include "tool_runner.h"

#include "devsim.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// The count includes the "." and ".." entries and the descriptor opendir itself holds. That
// surplus is the same at every call, so compare two counts instead of reading one as a total.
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
    // The result is a raw wait status, not an exit code, so it must be taken apart with the wait
    // macros.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
}

TEST(ToolRunner, ProgramNeedNotBeArgumentZero) {
    const char* argv[] = {"given-name", "-c", "echo $0", nullptr};
    tool_runner::Reader reader;
    // The shell is found by the first argument, while "$0" prints the name from argv[0].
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
    // The newline completes the line, so the shell's read returns before the pipe is closed.
    ASSERT_EQ(write(child.input, "hello\n", 6), 6);
    close(child.input);
    char text[32] = "";
    ssize_t got = read(child.output, text, sizeof text - 1);
    close(child.output);
    tool_runner::waitFor(child.pid);
    // A failed read gives -1, which as a string length would become a huge number, hence the
    // fallback to 0.
    EXPECT_EQ(std::string(text, got > 0 ? got : 0), "[hello]\n");
}

TEST(ToolRunner, VariablesOfItsOwnOverTheCallersEnvironment) {
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    setenv("TOOL_RUNNER_KEPT", "kept", 1);
    const char* argv[] = {"sh", "-c", "printf '%s %s %s' \"$LC_ALL\" \"$TOOL_RUNNER_KEPT\" \"$EXTRA\"", nullptr};
    // Only the first '=' separates name from value, so EXTRA must arrive as "x=y".
    const char* env[] = {"LC_ALL=C", "EXTRA=x=y", nullptr};
    tool_runner::Child child;
    ASSERT_EQ(tool_runner::start("sh", argv, env, tool_runner::kOutputPipe, child), 0);
    char text[64] = "";
    ssize_t got = read(child.output, text, sizeof text - 1);
    close(child.output);
    tool_runner::waitFor(child.pid);
    EXPECT_EQ(std::string(text, got > 0 ? got : 0), "C kept x=y");
    // The override belongs to the child; this process keeps its own value.
    EXPECT_STREQ(getenv("LC_ALL"), "fr_FR.UTF-8");
    unsetenv("LC_ALL");
}

TEST(ToolRunner, FailedStartNamesTheStepAndLeavesNothingOpen) {
    if (devsim::underEmulation())
        GTEST_SKIP() << "qemu-user runs posix_spawn's vfork as a fork: a failed exec is not reported";
    const int before = openDescriptors();
    const char* argv[] = {"no-such-tool-here", nullptr};
    EXPECT_EQ(tool_runner::run(argv), -1);
    tool_runner::Child child;
    tool_runner::StartFailure failure = tool_runner::kNotFailed;
    EXPECT_EQ(tool_runner::start(argv[0], argv, tool_runner::kInputPipe | tool_runner::kOutputPipe, child, &failure),
              -1);
    EXPECT_EQ(failure, tool_runner::kSpawnFailed);
    EXPECT_EQ(child.pid, -1);
    EXPECT_EQ(child.input, -1);
    EXPECT_EQ(child.output, -1);
    // An equal count shows that the failed start closed the pipe ends it had opened.
    EXPECT_EQ(openDescriptors(), before);
}

}  // namespace
