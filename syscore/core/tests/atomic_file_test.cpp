/*
 * Checks that replaceFileContent swaps a file as a whole: whatever happens to the writer, a reader
 * finds the old text or the new one. The fixture sets up the folder for each test, and others()
 * lists what stands beside the target, so that left-over temporaries can be counted. Writers that
 * are to be cut, killed or run at once are forked, and the parent judges the folder afterwards or
 * meanwhile.
 */
#include "atomic_file.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include "devsim.h"

namespace {

const std::string kFolder = "/mnt/UDISK/atomic";
const std::string kTarget = kFolder + "/store.json";

// Every name in the folder other than the target's own.
std::vector<std::string> others() {
    std::vector<std::string> names;
    if (DIR* dir = opendir(kFolder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (name != "." && name != ".." && name != "store.json") names.push_back(name);
        }
        closedir(dir);
    }
    return names;
}

int replace(const std::string& text, mode_t mode = 0644) {
    return replaceFileContent(kTarget.c_str(), text.data(), text.size(), mode);
}

// Runs body in a child and returns how it ended: its wait status.
template <typename Body>
int inChild(Body body) {
    // The child leaves through _exit, so it neither runs the test program's exit handlers nor
    // flushes output buffers copied from the parent.
    pid_t pid = fork();
    if (pid == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A run that was broken off may have left the folder behind.
        devsim::removePath(kFolder);
        ASSERT_EQ(devsim::makeFolders(kFolder), 0);
    }
    void TearDown() override { devsim::removePath(kFolder); }
};

TEST_F(AtomicFileTest, ReplacesTheWholeFileWithItsModeAndLeavesNothingBeside) {
    // Long first, then short: writing over the old file in place would leave its tail behind the 5
    // new bytes.
    ASSERT_EQ(replace(std::string(5000, 'a'), 0755), 0);
    ASSERT_EQ(replace("short", 0600), 0);
    EXPECT_EQ(devsim::readFile(kTarget), "short");
    struct stat info;
    ASSERT_EQ(stat(kTarget.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_TRUE(others().empty());
}

TEST_F(AtomicFileTest, CutWritesLeaveTheOldFileAndOneTemporaryThatTheNextWriteClears) {
    ASSERT_EQ(replace("old"), 0);
    const std::string big(64 * 1024, 'x');
    // Three cuts in a row show that temporaries do not pile up: the count stays at 1.
    for (int cut = 0; cut < 3; ++cut) {
        // The file size limit stops the write half way, before its rename.
        int status = inChild([&] {
            rlimit none = {0, 0};
            // SIGXFSZ dumps core by default; the limit of 0 prevents the file.
            setrlimit(RLIMIT_CORE, &none);
            // The text has 65536 bytes, so writing on past 4096 raises the signal that ends the
            // child.
            rlimit small = {4096, 4096};
            setrlimit(RLIMIT_FSIZE, &small);
            replace(big);
        });
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
        EXPECT_EQ(devsim::readFile(kTarget), "old");
        EXPECT_EQ(others().size(), 1u) << "after cut " << cut;
    }
    ASSERT_EQ(replace("new"), 0);
    EXPECT_EQ(devsim::readFile(kTarget), "new");
    EXPECT_TRUE(others().empty());
}

TEST_F(AtomicFileTest, KillsAtAnyMomentLeaveAWholeFileAndAtMostOneTemporary) {
    // Different digits and lengths, so that a cut or mixed file equals neither text.
    const std::string first(150 * 1024, '1'), second(90 * 1024, '2');
    ASSERT_EQ(replace(first), 0);
    for (int round = 0; round < 40; ++round) {
        pid_t pid = fork();
        if (pid == 0) {
            // Never ends by itself; the parent's kill does that.
            for (;;) {
                replace(second);
                replace(first);
            }
        }
        // Spreads the kills below 3 ms: round 1 waits 97 microseconds, round 30 waits 2910, round
        // 31 wraps to 7.
        usleep(static_cast<useconds_t>(round * 97 % 3000));
        kill(pid, SIGKILL);
        // Waits for the child's end, so that no writer is still at work while the folder is
        // examined.
        waitpid(pid, nullptr, 0);
        std::string now = devsim::readFile(kTarget);
        EXPECT_TRUE(now == first || now == second) << "round " << round << ": " << now.size() << " bytes";
        EXPECT_LE(others().size(), 1u) << "round " << round;
    }
    ASSERT_EQ(replace("done"), 0);
    EXPECT_TRUE(others().empty());
}

TEST_F(AtomicFileTest, WritersAtOnceEachLeaveAWholeFile) {
    std::vector<std::string> texts;
    // Sizes of 1000, 8000, 15000 and 22000 bytes, each of its own letter, make a mixture
    // recognisable.
    for (int writer = 0; writer < 4; ++writer) texts.push_back(std::string(1000 + writer * 7000, char('a' + writer)));
    // The target exists before the first read, so a missing file cannot count as torn.
    ASSERT_EQ(replace(texts[0]), 0);
    std::vector<pid_t> writers;
    for (const std::string& text : texts) {
        pid_t pid = fork();
        if (pid == 0) {
            for (int i = 0; i < 150; ++i) {
                // The exit status carries the failure to the parent, which cannot see a check made
                // in the child.
                if (replace(text) != 0) _exit(1);
            }
            _exit(0);
        }
        writers.push_back(pid);
    }
    const std::set<std::string> whole(texts.begin(), texts.end());
    int torn = 0;
    // Reads while the writers run; a text that is none of the four counts as torn.
    for (int read = 0; read < 300; ++read) torn += whole.count(devsim::readFile(kTarget)) == 0;
    for (pid_t pid : writers) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(whole.count(devsim::readFile(kTarget)), 1u);
    EXPECT_TRUE(others().empty());
}

TEST_F(AtomicFileTest, WhatStandsAtTheTemporaryNameNeverRedirectsTheWrite) {
    // A planted link is replaced, not followed.
    devsim::writeFile(kFolder + "/elsewhere", "keep");
    // Relies on the temporary being named after the target with ".tmp" added.
    ASSERT_EQ(symlink((kFolder + "/elsewhere").c_str(), (kTarget + ".tmp").c_str()), 0);
    ASSERT_EQ(replace("new"), 0);
    EXPECT_EQ(devsim::readFile(kTarget), "new");
    EXPECT_EQ(devsim::readFile(kFolder + "/elsewhere"), "keep");
    EXPECT_EQ(others(), std::vector<std::string>{"elsewhere"});

    // A folder there: refused, the old file stays.
    ASSERT_EQ(devsim::makeFolders(kTarget + ".tmp/inside"), 0);
    // The folder inside keeps the one at the temporary name from being empty, so it can be neither
    // unlinked nor removed as an empty folder.
    EXPECT_EQ(replace("newer"), -1);
    EXPECT_EQ(devsim::readFile(kTarget), "new");
}

TEST_F(AtomicFileTest, MissingFolderFails) {
    // Cleared so that ENOENT below can only come from this call.
    errno = 0;
    EXPECT_EQ(replaceFileContent("/mnt/UDISK/no-folder/file", "x", 1, 0644), -1);
    EXPECT_EQ(errno, ENOENT);
}

}  // namespace
