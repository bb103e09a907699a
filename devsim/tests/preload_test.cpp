// The preloaded stand-in library passes every call that is not for a
// stand-in device straight through: modes, flags, descriptors and requests
// of ordinary files and pipes behave as without it. A process's command
// line reads as its own, also when it runs emulated.
#include "devsim.h"

#include <gtest/gtest.h>

#include <string>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t modeOf(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(Preload, OrdinaryFilesKeepModesAndFlags) {
    umask(0);
    int fd = open("/tmp/plain", O_WRONLY | O_CREAT | O_EXCL, 0640);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(write(fd, "abc", 3), 3);
    close(fd);
    EXPECT_EQ(modeOf("/tmp/plain"), 0640u);
    EXPECT_LT(open("/tmp/plain", O_WRONLY | O_CREAT | O_EXCL, 0600), 0);  // O_EXCL still holds

    int dir = open("/tmp", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(dir, 0);
    fd = openat(dir, "second", O_RDWR | O_CREAT, 0604);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(modeOf("/tmp/second"), 0604u);
    close(fd);
    fd = openat(dir, "plain", O_RDONLY);
    char buf[8] = {};
    EXPECT_EQ(read(fd, buf, sizeof buf), 3);
    EXPECT_STREQ(buf, "abc");
    close(fd);

    fd = open("/tmp", O_TMPFILE | O_RDWR, 0600);  // the mode argument of O_TMPFILE
    EXPECT_GE(fd, 0);
    if (fd >= 0) close(fd);
    close(dir);
    umask(022);
}

TEST(Preload, PipesAndTheirRequestsWork) {
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    EXPECT_EQ(write(p[1], "12345", 5), 5);
    int pending = 0;
    EXPECT_EQ(ioctl(p[0], FIONREAD, &pending), 0);
    EXPECT_EQ(pending, 5);
    char buf[8];
    EXPECT_EQ(read(p[0], buf, sizeof buf), 5);
    close(p[0]);
    close(p[1]);
}

TEST(Preload, RealDeviceNodesStayReal) {
    int fd = open("/dev/null", O_WRONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(write(fd, "x", 1), 1);
    close(fd);
    fd = open("/dev/zero", O_RDONLY);
    char z = 1;
    EXPECT_EQ(read(fd, &z, 1), 1);
    EXPECT_EQ(z, 0);
    close(fd);
}

// Read as the system's process scan reads it: open and read.
std::string commandLine(pid_t pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/cmdline";
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "";
    char bytes[512];
    const ssize_t n = read(fd, bytes, sizeof bytes);
    close(fd);
    return n > 0 ? std::string(bytes, static_cast<size_t>(n)) : "";
}

// Under binfmt_misc the kernel puts the emulator and the program's file
// first; the device shows what the program was started with, as natively.
TEST(Preload, AProgramsCommandLineIsItsOwn) {
    devsim::Process idle;
    ASSERT_EQ(idle.start({IDLE_PROGRAM, "first word", "second"}), 0);
    const std::string own = std::string(IDLE_PROGRAM) + '\0' + "first word" + '\0' + "second" + '\0';
    EXPECT_TRUE(devsim::waitFor([&] { return commandLine(idle.pid()) == own; })) << commandLine(idle.pid());
    EXPECT_EQ(devsim::readFile("/proc/" + std::to_string(idle.pid()) + "/comm"), "devsim_idle\n");
}

}  // namespace
