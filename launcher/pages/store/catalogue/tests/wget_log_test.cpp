// Progress read from the download tool's log: the dot lines, the saved and
// "already fully" lines, the length and the file name, and a log file
// whose last bytes start inside a line.
#include "wget_log.h"

#include "devsim.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char kHead[] =
    "--2024-05-01 12:00:00--  http://127.0.0.1:8080/store/packages/sample.zip\n"
    "Connecting to 127.0.0.1:8080... connected.\n"
    "HTTP request sent, awaiting response... 200 OK\n"
    "Length: 5242880 (5.0M) [application/zip]\n"
    "Saving to: '/mnt/UDISK/Downloads/sample.zip'\n\n";

std::string dots(int kb, int percent) {
    std::string line = std::string(kb < 1000 ? "   " : "  ") + std::to_string(kb) + "K";
    for (int i = 0; i < 5; ++i) line += " ..........";
    return line + " " + std::to_string(percent) + "%  512K 3s\n";
}

TEST(WgetLog, ProgressFromTheLastWholeDotLine) {
    struct Case {
        std::string tail;
        bool whole;
        int doneKB, percent;
    } cases[] = {
        {dots(450, 37) + dots(500, 42), true, 500, 42},
        // The line under way has no percentage yet; one cut after its
        // first digit is no percentage either.
        {dots(500, 42) + "   550K .......... .......... ...", true, 500, 42},
        {dots(500, 42) + "   550K .......... .......... .......... .......... .......... 5", true, 500, 42},
        // Only the tail's end of "  2560K ..." : its first line is not taken.
        {"60K .......... .......... .......... .......... .......... 50%\n", false, 0, 0},
        {"\n" + dots(2560, 50), false, 2560, 50},
        {"2024-05-01 12:00:02 (2.1 MB/s) - '/mnt/UDISK/Downloads/sample.zip' saved [5242880/5242880]\n", true, 5120,
         100},
        {"File 'sample.zip' already fully retrieved; nothing to do.\n", true, 0, 100},
        {"", true, 0, 0},
    };
    for (const Case& c : cases) {
        WGET_MSG msg = parseWgetLog(kHead, c.tail, c.whole);
        EXPECT_EQ(msg.doneKB, c.doneKB) << c.tail;
        EXPECT_EQ(msg.percent, c.percent) << c.tail;
        EXPECT_EQ(msg.length, 5242880);
        EXPECT_STREQ(msg.filename, "/mnt/UDISK/Downloads/sample.zip");
    }
}

TEST(WgetLog, LengthAndNameMayBeAbsent) {
    WGET_MSG msg = parseWgetLog("Length: unspecified [application/zip]\nSaving to: 'a b.zip'\n", "", true);
    EXPECT_EQ(msg.length, 0);
    EXPECT_STREQ(msg.filename, "a");  // up to white space
    msg = parseWgetLog("", "", true);
    EXPECT_EQ(msg.length, 0);
    EXPECT_STREQ(msg.filename, "");
}

TEST(WgetLog, ReadsTheLogFileOnce) {
    const char path[] = "/tmp/wget-log-test.txt";
    devsim::removePath(path);
    WGET_MSG none = rx_get_wget_msg(path);
    EXPECT_EQ(none.percent, 0);
    EXPECT_EQ(none.length, 0);

    std::string log = kHead;
    for (int kb = 0; kb < 2560; kb += 50) log += dots(kb, kb * 100 / 5120);
    log += dots(2560, 50);
    devsim::writeFile(path, log);
    WGET_MSG msg = rx_get_wget_msg(path);
    EXPECT_EQ(msg.doneKB, 2560);
    EXPECT_EQ(msg.percent, 50);
    EXPECT_EQ(msg.length, 5242880);
    EXPECT_STREQ(msg.filename, "/mnt/UDISK/Downloads/sample.zip");

    // A log shorter than the tail is read whole.
    devsim::writeFile(path, dots(500, 42));
    EXPECT_EQ(rx_get_wget_msg(path).percent, 42);
}

}  // namespace
