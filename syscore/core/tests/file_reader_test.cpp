/*
 * Pins down how files are loaded into memory and which ones are refused. The first group hands
 * loadContent an open stream, so that size limits, the terminator and short reads are tested
 * without any path. The second group works by path on a temporary folder holding a regular file, a
 * directory, a FIFO and links. Opening a FIFO without a writer can block, so calls that may meet
 * one run on a helper thread with a time limit. Standard output is captured throughout the failure
 * cases, and where the log line matters it is compared with the expected text.
 */
#include "file_reader.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <string>
#include <thread>

namespace {

// Flushes first, so that text still in stdio's buffer lands in the capture.
std::string capturedStdout() {
    fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

// tmpfile gives a file without a name that disappears when closed, so the caller only has to call
// fclose. The zero byte planted at index 1 shows up any loading that goes by string length instead
// of file size.
FILE* fileOfSize(long size, char fill) {
    FILE* file = tmpfile();
    std::string bytes(static_cast<size_t>(size), fill);
    if (size > 2) bytes[1] = '\0';  // binary content is read as it is
    fwrite(bytes.data(), 1, bytes.size(), file);
    rewind(file);
    return file;
}

TEST(LoadContentTest, ReadsWholeFileAndTerminatesIt) {
    // 0x1FFFF is 131071, one byte below the size refused in the next test. The terminator sits
    // right behind the last data byte, so the buffer must hold at least 131072 bytes.
    FILE* file = fileOfSize(0x1FFFF, 'x');
    char* content = nullptr;
    ASSERT_EQ(loadContent("big.json", file, &content), 0);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content[0], 'x');
    EXPECT_EQ(content[1], '\0');
    EXPECT_EQ(content[0x1FFFE], 'x');
    EXPECT_EQ(content[0x1FFFF], '\0');
    // Left open, at its end.
    EXPECT_EQ(ftell(file), 0x1FFFFL);
    // The buffer belongs to the caller and is released with free, not delete.
    free(content);
    fclose(file);
}

TEST(LoadContentTest, RejectsEmptyAndOversizedFiles) {
    struct Case {
        long size;
        const char* message;
    } cases[] = {
        {0, "cfg.json invalid size 0\n"},
        {0x20000, "cfg.json invalid size 131072\n"},
    };
    for (const Case& c : cases) {
        FILE* file = fileOfSize(c.size, 'y');
        char* content = nullptr;
        testing::internal::CaptureStdout();
        EXPECT_EQ(loadContent("cfg.json", file, &content), -1);
        EXPECT_EQ(capturedStdout(), c.message);
        // A refused size hands out no buffer, so this path has nothing to free.
        EXPECT_EQ(content, nullptr);
        fclose(file);
    }
}

// A stream that claims 100 bytes but delivers only 10.
struct ShortStream {
    off64_t position = 0;
};

// Serves 'z' bytes up to position 10 and then returns 0, which stdio takes as the end of the file.
// At position 4, for example, a request for 100 bytes gets 6.
ssize_t shortRead(void* cookie, char* buffer, size_t size) {
    ShortStream* stream = static_cast<ShortStream*>(cookie);
    // After a seek to the claimed end the position is 100. Without this test the difference would
    // be negative and turn into a huge size_t below.
    off64_t left = stream->position < 10 ? 10 - stream->position : 0;
    size_t count = size < static_cast<size_t>(left) ? size : static_cast<size_t>(left);
    memset(buffer, 'z', count);
    stream->position += static_cast<off64_t>(count);
    return static_cast<ssize_t>(count);
}

// Places the end at 100, so that seeking there and asking for the position measures 100 bytes.
// fopencookie expects the new position back through offset.
int claimedSizeSeek(void* cookie, off64_t* offset, int whence) {
    ShortStream* stream = static_cast<ShortStream*>(cookie);
    if (whence == SEEK_END)
        stream->position = 100 + *offset;
    else if (whence == SEEK_CUR)
        stream->position += *offset;
    else
        stream->position = *offset;
    *offset = stream->position;
    return 0;
}

TEST(LoadContentTest, ShortReadLogsAndLeavesTheBufferToTheCaller) {
    ShortStream stream;
    // The order is read, write, seek, close. No close function is needed, as the stream state
    // lives on this test's stack and outlives the file.
    cookie_io_functions_t functions = {shortRead, nullptr, claimedSizeSeek, nullptr};
    FILE* file = fopencookie(&stream, "r", functions);
    ASSERT_NE(file, nullptr);
    char* content = nullptr;
    testing::internal::CaptureStdout();
    EXPECT_EQ(loadContent("short.json", file, &content), -1);
    std::string message = capturedStdout();
    // The error number and its text are matched loosely, because reaching the end of a file early
    // sets no errno of its own.
    EXPECT_THAT(message, testing::MatchesRegex("read short\\.json \\(10 vs 100\\)error : -?[0-9]+:.*\n"));
    ASSERT_NE(content, nullptr);
    // Compares exactly the ten delivered bytes and does not rely on a terminator behind them.
    EXPECT_EQ(std::string(content, 10), std::string(10, 'z'));
    free(content);
    fclose(file);
}

// A folder of its own under /tmp holding one of each kind of entry.
class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char folder[] = "/tmp/datafile-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        mFolder = folder;
        FILE* file = fopen(path("plain.json").c_str(), "w");
        ASSERT_NE(file, nullptr);
        fputs("{\"a\":1}", file);
        fclose(file);
        ASSERT_EQ(mkfifo(path("fifo.json").c_str(), 0644), 0);
        ASSERT_EQ(mkdir(path("folder.json").c_str(), 0755), 0);
        // The relative targets resolve inside the folder itself, so these links work wherever
        // mkdtemp put it.
        ASSERT_EQ(symlink("plain.json", path("to-plain.json").c_str()), 0);
        ASSERT_EQ(symlink("fifo.json", path("to-fifo.json").c_str()), 0);
        // A link to /dev/null gives a character device here without the privileges that mknod
        // would need.
        ASSERT_EQ(symlink("/dev/null", path("device.json").c_str()), 0);
    }
    void TearDown() override {
        for (const char* name : {"plain.json", "fifo.json", "to-plain.json", "to-fifo.json", "device.json"})
            unlink(path(name).c_str());
        // Directories need rmdir, and the outer folder can only go once every entry in it is gone.
        rmdir(path("folder.json").c_str());
        rmdir(mFolder.c_str());
    }
    std::string path(const std::string& name) const { return mFolder + "/" + name; }

    // Runs read on a thread of its own. A read still blocked after the wait
    // is a failure; the FIFO is then opened for writing once, which lets
    // the read go on, so that the suite does not hang with it.
    bool endsWithoutAWriter(const std::function<void()>& read) {
        std::promise<void> done;
        std::future<void> ended = done.get_future();
        std::thread reader([&] {
            read();
            done.set_value();
        });
        const bool inTime = ended.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        if (!inTime) {
            // A non-blocking open for writing succeeds only while a reader holds or awaits the
            // FIFO and otherwise fails at once, so this step cannot hang. Closing again gives the
            // reader its end of file.
            int writer = open(path("fifo.json").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0) close(writer);
        }
        // Must happen on both paths: destroying a joinable std::thread ends the program, and the
        // thread uses the locals of this function and of its caller.
        reader.join();
        return inTime;
    }

    std::string mFolder;
};

// Only a regular file, or a link to one, is read; anything else reads as a
// missing file with one line, and its open never waits.
TEST_F(DataFileTest, OnlyARegularFileIsRead) {
    struct Case {
        const char* name;
        int result;
        bool logged;
    } cases[] = {
        {"plain.json", 0, false},   {"to-plain.json", 0, false}, {"missing.json", -1, false}, {"fifo.json", -1, true},
        {"to-fifo.json", -1, true}, {"folder.json", -1, true},   {"device.json", -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = path(c.name);
        char* content = nullptr;
        // Starts at a value that is none of the expected results, so a call that never set it
        // would show.
        int result = 1;
        testing::internal::CaptureStdout();
        EXPECT_TRUE(endsWithoutAWriter([&] { result = loadDataFile(file.c_str(), &content); }));
        EXPECT_EQ(capturedStdout(), c.logged ? file + " is not a regular file\n" : "");
        EXPECT_EQ(result, c.result);
        if (c.result == 0) {
            ASSERT_NE(content, nullptr);
            EXPECT_STREQ(content, "{\"a\":1}");
        } else {
            EXPECT_EQ(content, nullptr);
        }
        // After a refusal content is still null, which free accepts.
        free(content);
    }
}

TEST_F(DataFileTest, TheOpenTellsARefusalFromAFailure) {
    // A result of -2 means that something is there but is refused, and -1 that nothing could be
    // opened. to-plain.json falls on both sides: followed, it leads to a regular file, while with
    // O_NOFOLLOW the link itself is refused.
    struct Case {
        const char* name;
        int flags;
        int result;  // 0: a descriptor
    } cases[] = {
        {"plain.json", 0, 0}, {"to-plain.json", 0, 0}, {"to-plain.json", O_NOFOLLOW, -2}, {"missing.json", 0, -1},
        {"fifo.json", 0, -2}, {"folder.json", 0, -2},  {"device.json", O_NOFOLLOW, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.flags ? " without following links" : ""));
        struct stat info = {};
        int fd = -3;
        int error = 0;
        testing::internal::CaptureStdout();
        EXPECT_TRUE(endsWithoutAWriter([&] {
            fd = openRegularFile(path(c.name).c_str(), c.flags, &info);
            // errno belongs to a thread, so it is copied here on the reader's thread. The test's
            // own thread would see a different one.
            error = errno;
        }));
        capturedStdout();
        if (c.result == 0) {
            ASSERT_GE(fd, 0);
            EXPECT_TRUE(S_ISREG(info.st_mode));
            EXPECT_EQ(info.st_size, 7);
            EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);  // reads as any other descriptor
            EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
            close(fd);
        } else {
            EXPECT_EQ(fd, c.result);
            EXPECT_EQ(error, ENOENT);  // a refusal reads as a missing file
        }
    }
}

TEST_F(DataFileTest, AWholeFileUpToALimit) {
    std::string text = "left over";
    // The file is 7 bytes long, so a limit of 7 just admits it, while the limit of 6 below makes
    // the read fail.
    EXPECT_EQ(readWholeFile(path("to-plain.json").c_str(), 7, &text), 0);
    EXPECT_EQ(text, "{\"a\":1}");
    struct Case {
        const char* name;
        size_t limit;
        int result;
    } cases[] = {{"plain.json", 6, -1}, {"fifo.json", 100, -2}, {"missing.json", 100, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text = "left over";
        testing::internal::CaptureStdout();
        EXPECT_TRUE(
            endsWithoutAWriter([&] { EXPECT_EQ(readWholeFile(path(c.name).c_str(), c.limit, &text), c.result); }));
        capturedStdout();
        // A failed read also clears what the string held before, so old text cannot pass for the
        // content of this file.
        EXPECT_EQ(text, "");  // never cut
    }
}

}  // namespace
