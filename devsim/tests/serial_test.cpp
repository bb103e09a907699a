// Serial ports: a program opens and configures "/dev/ttyS4" like the UART,
// bytes pass unchanged both ways, and the test sees the speed it set.
#include "devsim.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

std::string readSome(int fd, size_t want) {
    std::string got;
    char buf[256];
    pollfd p{fd, POLLIN, 0};
    while (got.size() < want && poll(&p, 1, 20000) > 0) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        got.append(buf, static_cast<size_t>(n));
    }
    return got;
}

TEST(Serial, ProgramSetsUpThePortAndBytesPassUnchanged) {
    devsim::SerialPort port;
    ASSERT_EQ(port.create("/dev/ttyS4"), 0);
    int fd = open("/dev/ttyS4", O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    termios t;
    ASSERT_EQ(tcgetattr(fd, &t), 0);
    // Only the speed changes, as a daemon that trusts the port's raw defaults.
    ASSERT_EQ(cfsetispeed(&t, B19200), 0);
    ASSERT_EQ(cfsetospeed(&t, B19200), 0);
    ASSERT_EQ(tcsetattr(fd, TCSANOW, &t), 0);
    EXPECT_EQ(port.inputSpeed(), 19200);

    const std::string frame("\xa5\x0d\x0a\x03\x11\x00\xff\x5a", 8);
    ASSERT_EQ(port.send(frame), 0);
    EXPECT_EQ(readSome(fd, frame.size()), frame);

    ASSERT_EQ(write(fd, "\x01\x0a", 2), 2);
    EXPECT_EQ(port.receive(), std::string("\x01\x0a", 2));
    close(fd);

    // Closing and opening again keeps the port (no hang-up for the test).
    fd = open("/dev/ttyS4", O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(port.send("x"), 0);
    EXPECT_EQ(readSome(fd, 1), "x");
    close(fd);
}

TEST(Serial, RemovedPortDoesNotOpen) {
    devsim::SerialPort port;
    ASSERT_EQ(port.create("/dev/ttyS3"), 0);
    ASSERT_EQ(port.remove(), 0);
    EXPECT_LT(open("/dev/ttyS3", O_RDWR | O_NOCTTY), 0);
}

}  // namespace
