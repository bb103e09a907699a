#include "zorvik_logger.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string ownCommName()
{
    std::ifstream comm("/proc/self/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// Listens where the C library's syslog sends its datagrams.
class SyslogListener {
public:
    SyslogListener()
    {
        unlink("/dev/log");
        mFd = socket(AF_UNIX, SOCK_DGRAM, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        snprintf(address.sun_path, sizeof address.sun_path, "/dev/log");
        mBound = bind(mFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        timeval timeout = {5, 0};
        setsockopt(mFd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    }
    ~SyslogListener() { close(mFd); }
    bool bound() const { return mBound; }
    std::string next()
    {
        char datagram[1024];
        ssize_t length = recv(mFd, datagram, sizeof datagram, 0);
        return length > 0 ? std::string(datagram, static_cast<size_t>(length)) : std::string();
    }

private:
    int mFd = -1;
    bool mBound = false;
};

TEST(LoggerTest, StandardOutputUntilTheSystemLogIsChosen)
{
    testing::internal::CaptureStdout();
    tprintf("before init %d\n", 1);
    initLogger(0);
    tprintf("after init(0)\n");
    fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "before init 1\nafter init(0)\n");
    // Standard output needs no process name.
    EXPECT_STREQ(procname, "");
}

TEST(LoggerTest, SystemLogAtUserDebugUnderTheKernelName)
{
    SyslogListener listener;
    ASSERT_TRUE(listener.bound());
    initLogger(1);
    EXPECT_EQ(std::string(procname), ownCommName());
    EXPECT_EQ(std::string(procname).find('\n'), std::string::npos);

    tprintf("volume %d\n", 7);
    std::string line = listener.next();
    // <15> is facility user (1 * 8) with priority debug (7).
    EXPECT_EQ(line.rfind("<15>", 0), 0u) << line;
    std::string tail = ownCommName() + "[" + std::to_string(getpid()) + "]: volume 7\n";
    ASSERT_GE(line.size(), tail.size()) << line;
    EXPECT_EQ(line.substr(line.size() - tail.size()), tail) << line;

    initLogger(0);
    testing::internal::CaptureStdout();
    tprintf("back to stdout\n");
    fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "back to stdout\n");
}

TEST(LoggerTest, ClockIsTheTimeOfDayInMilliseconds)
{
    timeval before;
    gettimeofday(&before, nullptr);
    unsigned long now = systemms();
    timeval after;
    gettimeofday(&after, nullptr);
    unsigned long low = before.tv_sec * 1000UL + before.tv_usec / 1000;
    unsigned long high = after.tv_sec * 1000UL + after.tv_usec / 1000;
    EXPECT_GE(now, low);
    EXPECT_LE(now, high);
}

} // namespace
