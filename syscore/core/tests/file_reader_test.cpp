#include "file_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string capturedStdout() {
    fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

FILE* fileOfSize(long size, char fill) {
    FILE* file = tmpfile();
    std::string bytes(static_cast<size_t>(size), fill);
    if (size > 2) bytes[1] = '\0';  // binary content is read as it is
    fwrite(bytes.data(), 1, bytes.size(), file);
    rewind(file);
    return file;
}

TEST(LoadContentTest, ReadsWholeFileAndTerminatesIt) {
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
        EXPECT_EQ(content, nullptr);
        fclose(file);
    }
}

// A stream that claims 100 bytes but delivers only 10.
struct ShortStream {
    off64_t position = 0;
};

ssize_t shortRead(void* cookie, char* buffer, size_t size) {
    ShortStream* stream = static_cast<ShortStream*>(cookie);
    off64_t left = stream->position < 10 ? 10 - stream->position : 0;
    size_t count = size < static_cast<size_t>(left) ? size : static_cast<size_t>(left);
    memset(buffer, 'z', count);
    stream->position += static_cast<off64_t>(count);
    return static_cast<ssize_t>(count);
}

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
    cookie_io_functions_t functions = {shortRead, nullptr, claimedSizeSeek, nullptr};
    FILE* file = fopencookie(&stream, "r", functions);
    ASSERT_NE(file, nullptr);
    char* content = nullptr;
    testing::internal::CaptureStdout();
    EXPECT_EQ(loadContent("short.json", file, &content), -1);
    std::string message = capturedStdout();
    EXPECT_THAT(message, testing::MatchesRegex("read short\\.json \\(10 vs 100\\)error : -?[0-9]+:.*\n"));
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(std::string(content, 10), std::string(10, 'z'));
    free(content);
    fclose(file);
}

}  // namespace
