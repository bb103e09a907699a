/*
 * Checks where tprintf sends its lines and that none are lost or put out of order. The choice made
 * by initLogger holds for the whole process, so a test that selects the system log has to switch
 * back. The first test expects an empty procname and so depends on running before initLogger(1).
 * Records in the simulated system log are polled for, as they need not be there when tprintf
 * returns. The remaining tests cover the millisecond clock and the escaping of text for log lines.
 */
#include "log_text.h"
#include "zorvik_logger.h"

#include <gtest/gtest.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "devsim.h"

namespace {

// The kernel ends the name with a newline, which getline drops, and keeps at most 15 characters of
// it. Reading it here is therefore more reliable than comparing with the program's file name.
std::string ownCommName() {
    std::ifstream comm("/proc/self/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

TEST(LoggerTest, StandardOutputUntilTheSystemLogIsChosen) {
    testing::internal::CaptureStdout();
    tprintf("before init %d\n", 1);
    initLogger(0);
    tprintf("after init(0)\n");
    fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "before init 1\nafter init(0)\n");
    // Standard output needs no process name.
    EXPECT_STREQ(procname, "");
}

TEST(LoggerTest, SystemLogAtUserDebugUnderTheKernelName) {
    initLogger(1);
    EXPECT_EQ(std::string(procname), ownCommName());
    EXPECT_EQ(std::string(procname).find('\n'), std::string::npos);

    tprintf("volume %d\n", 7);
    devsim::SyslogRecord found;
    ASSERT_TRUE(devsim::waitFor([&] {
        // Searches by message, since the log may also hold records from elsewhere.
        for (const devsim::SyslogRecord& record : devsim::syslogRecords()) {
            if (record.message == "volume 7\n") {
                found = record;
                return true;
            }
        }
        return false;
    }));
    EXPECT_EQ(found.facility, "user");
    EXPECT_EQ(found.priority, "debug");
    EXPECT_EQ(found.ident, ownCommName());
    EXPECT_EQ(found.pid, getpid());

    // Returns to standard output, so that later tests in this process can capture it.
    initLogger(0);
    testing::internal::CaptureStdout();
    tprintf("back to stdout\n");
    fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "back to stdout\n");
}

// Each source's lines arrive all and in order, and "last", logged after
// the threads ended, after every one of them. The line too long for a
// datagram may or may not arrive, as the system allows.
TEST(LoggerTest, EveryLineArrivesInOrderWhenTheProgramExitsAtOnce) {
    const int lines = 3000;
    // Uses a separate program, because what is tested is the sending of queued lines while a
    // process exits.
    devsim::Process probe;
    ASSERT_EQ(probe.start({LOGPROBE_PATH, std::to_string(lines)}), 0);
    ASSERT_EQ(probe.wait(), 0);
    std::vector<std::string> got;
    auto collect = [&] {
        // Each poll reads the whole log again, so the list is rebuilt to avoid counting a record
        // twice. The oversized line consists of 'x' and is left out, as its arrival is not
        // certain.
        got.clear();
        for (const devsim::SyslogRecord& record : devsim::syslogRecords())
            if (record.ident == "logprobe" && record.message[0] != 'x') got.push_back(record.message);
        // Three sources with 3000 lines each, plus "child" and "last", make 9002. Waiting for at
        // least that many lets the exact comparison below catch duplicates.
        return got.size() >= 3 * lines + 2;
    };
    ASSERT_TRUE(devsim::waitFor(collect)) << got.size() << " lines arrived";
    EXPECT_EQ(got.size(), 3u * lines + 2);
    EXPECT_EQ(got.back(), "last\n");
    EXPECT_NE(std::find(got.begin(), got.end(), "child\n"), got.end());
    for (const std::string source : {"main", "first", "second"}) {
        int next = 0;
        // Lines of different sources may mix, so each source is followed on its own. The count
        // stops at the first gap: if 5 came after 3, next would stay at 4 and the check would
        // fail.
        for (const std::string& message : got) {
            if (message.compare(0, source.size() + 1, source + " ") != 0) continue;
            if (message != source + " " + std::to_string(next) + "\n") break;
            ++next;
        }
        EXPECT_EQ(next, lines) << source << "'s lines in order";
    }
}

TEST(LoggerTest, ClockIsTheTimeOfDayInMilliseconds) {
    timeval before;
    gettimeofday(&before, nullptr);
    unsigned long now = systemms();
    timeval after;
    gettimeofday(&after, nullptr);
    unsigned long low = before.tv_sec * 1000UL + before.tv_usec / 1000;
    unsigned long high = after.tv_sec * 1000UL + after.tv_usec / 1000;
    // Both limits are rounded down to whole milliseconds, so now may equal either of them.
    EXPECT_GE(now, low);
    EXPECT_LE(now, high);
}

}  // namespace

TEST(LogSafeText, ControlCharactersAndBackslashesAreEscaped) {
    EXPECT_EQ(logSafeText("plain %s text"), "plain %s text");
    EXPECT_EQ(logSafeText("a\nb\rc\td\\e"), "a\\nb\\rc\\td\\\\e");
    // The explicit length of 7 carries the zero byte and the 'z' behind it into the string.
    EXPECT_EQ(logSafeText(std::string("\x1b[2J\x7f\0z", 7)), "\\x1b[2J\\x7f\\x00z");
    EXPECT_EQ(logSafeText("caf\xc3\xa9"), "caf\xc3\xa9");  // UTF-8 stays as it is
}
