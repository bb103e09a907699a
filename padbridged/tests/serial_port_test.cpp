/*
 * Checks the line setup against a pseudo-terminal, which takes termios calls as a serial port does
 * but needs no hardware. The fixture holds the master end, which plays the pad, while the
 * functions under test work on the slave, opened by path or used directly. Settings are read back
 * from the terminal rather than judged by return values alone.
 */
#include "serial_port.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <string>

namespace {
class SerialPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[64];
        ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
        path = name;
    }
    void TearDown() override {
        close(master);
        close(slave);
    }
    // Starts from a zeroed struct, so a failed tcgetattr gives zeros instead of stray stack data.
    termios settings(int fd) {
        termios t{};
        tcgetattr(fd, &t);
        return t;
    }
    int master = -1, slave = -1;
    std::string path;
};

TEST_F(SerialPortTest, OpensBlockingAndSetsUpRawPadLine) {
    testing::internal::CaptureStdout();
    int fd = zorvik_uart_open(path.c_str());
    std::fflush(stdout);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "fd=" + std::to_string(fd) + "\n");
    EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);

    ASSERT_EQ(zorvik_uart_set_pad(fd), 0);
    termios t = settings(fd);
    EXPECT_EQ(cfgetispeed(&t), speed_t(B19200));
    EXPECT_EQ(cfgetospeed(&t), speed_t(B19200));
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(t.c_cflag & (CREAD | CLOCAL), tcflag_t(CREAD | CLOCAL));
    EXPECT_EQ(t.c_iflag & (IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | INPCK), 0u);
    EXPECT_EQ(t.c_oflag & (OPOST | ONLCR | OCRNL), 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ECHOE | ISIG), 0u);
    // With both set, a read waits without limit for the first byte, and the timer of a tenth of a
    // second runs only after it.
    EXPECT_EQ(t.c_cc[VMIN], 1);
    EXPECT_EQ(t.c_cc[VTIME], 1);

    // A line feed and a carriage return pass through untranslated.
    const unsigned char sent[] = {0xFF, '\r', '\n', 0x03, 0x11, 0x13, 0x7F, 0xFE};
    // Several of these bytes would be acted on in other line modes: 0x03 raises a signal under
    // ISIG, 0x11 and 0x13 steer the flow under IXON, 0x7F erases under ICANON, and PARMRK would
    // double 0xFF.
    ASSERT_EQ(write(master, sent, sizeof sent), ssize_t(sizeof sent));
    unsigned char got[sizeof sent] = {};
    size_t total = 0;
    while (total < sizeof sent) {
        ssize_t n = read(fd, got + total, sizeof got - total);
        ASSERT_GT(n, 0);
        total += size_t(n);
    }
    EXPECT_EQ(std::string(got, got + total), std::string(sent, sent + sizeof sent));
    close(fd);
}

TEST_F(SerialPortTest, ParityStopBitsAndUnknownSpeed) {
    ASSERT_EQ(zorvik_uart_set(slave, 9600, 1, 7, 2, 'e'), 0);
    termios t = settings(slave);
    EXPECT_EQ(cfgetispeed(&t), speed_t(B9600));
    // A pseudo-terminal keeps 8 bits without parity whatever is asked;
    // what it does keep shows the rest was applied.
    EXPECT_NE(t.c_cflag & CSTOPB, 0u);
    EXPECT_EQ(t.c_cflag & PARODD, 0u);
    EXPECT_NE(t.c_iflag & INPCK, 0u);

    // Relies on the call above having set 9600: an unknown rate must still return 0 and apply the
    // parity and stop bits.
    ASSERT_EQ(zorvik_uart_set(slave, 12345, 0, 8, 1, 'O'), 0);
    t = settings(slave);
    EXPECT_EQ(cfgetispeed(&t), speed_t(B9600));  // an unknown rate leaves it
    EXPECT_NE(t.c_cflag & PARODD, 0u);
    EXPECT_EQ(t.c_cflag & CSTOPB, 0u);
}

TEST_F(SerialPortTest, RejectsUnsupportedSettingsWithTheirMessages) {
    const struct {
        int dataBits, stopBits, parity;
        const char* message;
    } cases[] = {
        {9, 1, 'N', "Unsupported data size\n"},
        {8, 1, 'X', "Unsupported parity\n"},
        {8, 3, 'N', "Unsupported stop bits\n"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(zorvik_uart_set(slave, 19200, 0, c.dataBits, c.stopBits, c.parity), -1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    }
}

TEST(SerialPortErrors, MissingPortAndNonTerminal) {
    // One capture spans both opens but holds one message, so passing true silences the error and
    // leaves only the -1.
    testing::internal::CaptureStderr();
    EXPECT_EQ(zorvik_uart_open("/dev/no-such-tty"), -1);
    EXPECT_EQ(zorvik_uart_open("/dev/no-such-tty", true), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Can't Open Serial Port: No such file or directory\n");

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    testing::internal::CaptureStderr();
    // A pipe is not a terminal, so termios calls on it fail.
    EXPECT_EQ(zorvik_uart_set_pad(fds[0]), -1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("SetupSerial 1"), std::string::npos);
    close(fds[0]);
    close(fds[1]);
}
}  // namespace
