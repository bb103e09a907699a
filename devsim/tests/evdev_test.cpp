// Event device stand-ins: readers see the device come and go through
// inotify, ask it what it is, and read the events a test sends, whole and
// each reader all of them, as from a kernel event device.
#include "devsim.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <linux/input.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Each test plugs in an EventDevice, opens its node as a program would, and sets what the test
// side does against what read, poll and ioctl then give. powerKeys supplies the usual description,
// testBit looks into the bit masks that queries fill, and readEvents and nextNotice turn raw reads
// into events and folder notices. A reader has to be open before the events it should get are
// sent, so tests open first or wait for their forked reader.
bool testBit(const unsigned long* bits, int n) {
    constexpr int kBitsPerLong = 8 * sizeof(unsigned long);
    return bits[n / kBitsPerLong] & (1UL << (n % kBitsPerLong));
}

// Three keys and no axes, so EV_ABS must be missing from the types asked for. Tests that need more
// add it to the copy they get.
devsim::EventDeviceSpec powerKeys() {
    devsim::EventDeviceSpec spec;
    spec.name = "axp2202-pek";
    spec.phys = "m1kbd/input2";
    spec.bustype = BUS_HOST;
    spec.vendor = 0x0001;
    spec.product = 0x0002;
    spec.keys = {KEY_POWER, KEY_VOLUMEUP, KEY_VOLUMEDOWN};
    return spec;
}

// Waits for one inotify event on the folder and gives its mask and name.
bool nextNotice(int ino, uint32_t& mask, std::string& name) {
    pollfd p{ino, POLLIN, 0};
    // A notice that does not come within 20 seconds gives false, so the test fails instead of
    // hanging.
    if (poll(&p, 1, 20000) <= 0) return false;
    // Aligned for the cast below. One read can return several events and only the first is used,
    // so take the notice of one change before making the next.
    alignas(inotify_event) char buf[4096];
    ssize_t n = read(ino, buf, sizeof buf);
    if (n < static_cast<ssize_t>(sizeof(inotify_event))) return false;
    const inotify_event* e = reinterpret_cast<const inotify_event*>(buf);
    mask = e->mask;
    name = e->len ? e->name : "";
    return true;
}

// The extra element makes room when bytes is no multiple of an event: one and a half events need
// two. A failed read, such as EAGAIN on an empty queue, gives an empty list; on a blocking
// descriptor the call waits.
std::vector<input_event> readEvents(int fd, size_t bytes = 64 * sizeof(input_event)) {
    std::vector<input_event> got(bytes / sizeof(input_event) + 1);
    ssize_t n = read(fd, got.data(), bytes);
    got.resize(n > 0 ? static_cast<size_t>(n) / sizeof(input_event) : 0);
    return got;
}

TEST(Evdev, PlugQueryReadUnplug) {
    int ino = inotify_init1(IN_CLOEXEC);
    // The watch is set before the device is made, or its IN_CREATE would be missed.
    ASSERT_GE(inotify_add_watch(ino, "/dev/input", IN_CREATE | IN_DELETE), 0);
    devsim::EventDevice dev;
    ASSERT_EQ(dev.create("/dev/input/event3", powerKeys()), 0);
    uint32_t mask = 0;
    std::string name;
    ASSERT_TRUE(nextNotice(ino, mask, name));
    EXPECT_TRUE(mask & IN_CREATE);
    EXPECT_EQ(name, "event3");

    int fd = open("/dev/input/event3", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    int version = 0;
    EXPECT_EQ(ioctl(fd, EVIOCGVERSION, &version), 0);
    EXPECT_EQ(version, EV_VERSION);
    input_id id{};
    EXPECT_EQ(ioctl(fd, EVIOCGID, &id), 0);
    EXPECT_EQ(id.bustype, BUS_HOST);
    EXPECT_EQ(id.product, 0x0002);
    char devName[80] = {};
    // The result is the length with the ending zero, 11 + 1 = 12. Asking for 79 of the 80 bytes
    // leaves the last one zero.
    EXPECT_EQ(ioctl(fd, EVIOCGNAME(79), devName), static_cast<int>(std::strlen("axp2202-pek") + 1));
    EXPECT_STREQ(devName, "axp2202-pek");
    char uniq[80] = {};
    EXPECT_EQ(ioctl(fd, EVIOCGUNIQ(79), uniq), -1);  // none, as the kernel says: ENOENT
    EXPECT_EQ(errno, ENOENT);
    // One bit for each code up to KEY_MAX, in whole longs: with 64-bit longs, 767 / 64 + 1 = 12 of
    // them.
    unsigned long types[1] = {0}, keys[KEY_MAX / (8 * sizeof(unsigned long)) + 1] = {0};
    // Type 0 asks for the event types themselves; EV_KEY, further down, asks for the codes of that
    // type.
    EXPECT_GT(ioctl(fd, EVIOCGBIT(0, sizeof types), types), 0);
    EXPECT_TRUE(testBit(types, EV_KEY));
    EXPECT_FALSE(testBit(types, EV_ABS));
    EXPECT_GT(ioctl(fd, EVIOCGBIT(EV_KEY, sizeof keys), keys), 0);
    EXPECT_TRUE(testBit(keys, KEY_POWER));
    EXPECT_FALSE(testBit(keys, KEY_A));

    input_event none;
    EXPECT_EQ(read(fd, &none, sizeof none), -1);
    EXPECT_EQ(errno, EAGAIN);

    ASSERT_EQ(dev.readers(), 1);
    ASSERT_EQ(dev.sendKey(KEY_POWER, 1), 0);
    pollfd p{fd, POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 20000), 1);
    std::vector<input_event> got = readEvents(fd);
    // sendKey follows the key with a sync event, hence two events for one press.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].type, EV_KEY);
    EXPECT_EQ(got[0].code, KEY_POWER);
    EXPECT_EQ(got[0].value, 1);
    EXPECT_NE(got[0].time.tv_sec, 0);
    EXPECT_EQ(got[1].type, EV_SYN);

    ASSERT_EQ(dev.remove(), 0);
    ASSERT_TRUE(nextNotice(ino, mask, name));
    EXPECT_TRUE(mask & IN_DELETE);
    EXPECT_EQ(name, "event3");
    ASSERT_EQ(poll(&p, 1, 20000), 1);  // an unplugged device wakes its readers
    // The descriptor outlives the node: a read on it gives ENODEV, while a new open of the path
    // gives ENOENT.
    EXPECT_EQ(read(fd, &none, sizeof none), -1);
    EXPECT_EQ(errno, ENODEV);
    close(fd);
    close(ino);

    errno = 0;
    EXPECT_LT(open("/dev/input/event3", O_RDONLY), 0);
    EXPECT_EQ(errno, ENOENT);
}

TEST(Evdev, EveryReaderGetsEveryEventUnlessOneGrabs) {
    devsim::EventDevice dev;
    ASSERT_EQ(dev.create("/dev/input/event1", powerKeys()), 0);
    int a = open("/dev/input/event1", O_RDWR | O_NONBLOCK);
    int b = open("/dev/input/event1", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    ASSERT_EQ(dev.readers(), 2);
    ASSERT_EQ(dev.sendKey(KEY_VOLUMEUP, 1), 0);
    EXPECT_EQ(readEvents(a).size(), 2u);
    EXPECT_EQ(readEvents(b).size(), 2u);

    ASSERT_EQ(ioctl(a, EVIOCGRAB, 1), 0);
    EXPECT_EQ(ioctl(b, EVIOCGRAB, 1), -1);
    EXPECT_EQ(errno, EBUSY);
    EXPECT_TRUE(dev.grabbed());
    ASSERT_EQ(dev.sendKey(KEY_VOLUMEUP, 0), 0);
    EXPECT_EQ(readEvents(a).size(), 2u);
    // Nothing reaches b while a holds the grab, and nothing is kept for it: once a is closed, b
    // reads just the two events of the next key.
    EXPECT_EQ(readEvents(b).size(), 0u);

    close(a);  // closing releases the grab
    EXPECT_FALSE(dev.grabbed());
    ASSERT_EQ(dev.sendKey(KEY_VOLUMEDOWN, 1), 0);
    EXPECT_EQ(readEvents(b).size(), 2u);
    close(b);
    EXPECT_EQ(dev.readers(), 0);
    std::vector<devsim::Call> log = devsim::deviceLog("evdev.log");
    int grabs = 0;
    // Two grabs were asked for and one is expected here: b's, refused with EBUSY, must not be
    // logged as a grab.
    for (const devsim::Call& c : log)
        if (c[0] == "grab" && c[2] == "event1") ++grabs;
    EXPECT_EQ(grabs, 1);
}

TEST(Evdev, BlockingReaderInAnotherProcessGetsWholeEvents) {
    devsim::EventDeviceSpec spec;
    spec.name = "ZORVIK Player1";
    spec.keys = {BTN_SOUTH};
    spec.axes = {{ABS_X, -32760, 32760, 16, 128, 0, 0}};
    devsim::EventDevice dev;
    ASSERT_EQ(dev.create("/dev/input/event5", spec), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int fd = open("/dev/input/event5", O_RDONLY);  // blocking
        input_absinfo abs{};
        // Exit code 2 means that the open or the axis query went wrong, 1 that the read did, so
        // the parent's failure message tells them apart.
        if (fd < 0 || ioctl(fd, EVIOCGABS(ABS_X), &abs) != 0 || abs.maximum != 32760 || abs.flat != 128) _exit(2);
        input_event ev[2];
        // A buffer of one and a half events reads exactly one.
        ssize_t n = read(fd, ev, sizeof(input_event) * 3 / 2);
        _exit(n == sizeof(input_event) && ev[0].code == ABS_X && ev[0].value == -1234 ? 0 : 1);
    }
    // The child must have the node open before the send, or it would block on events it missed.
    ASSERT_TRUE(dev.waitForReaders(1));
    ASSERT_EQ(dev.send({{EV_ABS, ABS_X, -1234}, {EV_SYN, SYN_REPORT, 0}}), 0);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The events stay unread in fd's queue. The state requests answer from the device itself, so the
// key shows as down right after the send and as up after the release.
TEST(Evdev, StateRequestsFollowTheEventsSent) {
    devsim::EventDeviceSpec spec = powerKeys();
    spec.switches = {SW_LID};
    spec.axes = {{ABS_Y, -100, 100, 0, 0, 0, 0}};
    devsim::EventDevice dev;
    ASSERT_EQ(dev.create("/dev/input/event8", spec), 0);
    int fd = open("/dev/input/event8", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(dev.send({{EV_KEY, KEY_VOLUMEUP, 1}, {EV_SW, SW_LID, 1}, {EV_ABS, ABS_Y, -42}, {EV_SYN, 0, 0}}), 0);
    unsigned long keys[KEY_MAX / (8 * sizeof(unsigned long)) + 1] = {0}, sw[1] = {0};
    ASSERT_GT(ioctl(fd, EVIOCGKEY(sizeof keys), keys), 0);
    EXPECT_TRUE(testBit(keys, KEY_VOLUMEUP));
    EXPECT_FALSE(testBit(keys, KEY_POWER));
    ASSERT_GT(ioctl(fd, EVIOCGSW(sizeof sw), sw), 0);
    EXPECT_TRUE(testBit(sw, SW_LID));
    input_absinfo abs{};
    ASSERT_EQ(ioctl(fd, EVIOCGABS(ABS_Y), &abs), 0);
    EXPECT_EQ(abs.value, -42);
    ASSERT_EQ(dev.sendKey(KEY_VOLUMEUP, 0), 0);
    ASSERT_GT(ioctl(fd, EVIOCGKEY(sizeof keys), keys), 0);
    EXPECT_FALSE(testBit(keys, KEY_VOLUMEUP));
    close(fd);
}

// Both devices use one path, so a descriptor must stay tied to the device it opened: old gets
// ENODEV though the node exists again, and the second device's key arrives on fresh.
TEST(Evdev, ReplugGivesAFreshDeviceWhileOldReadersSeeItGone) {
    devsim::EventDevice first;
    ASSERT_EQ(first.create("/dev/input/event2", powerKeys()), 0);
    int old = open("/dev/input/event2", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(old, 0);
    ASSERT_EQ(first.remove(), 0);
    devsim::EventDeviceSpec pad = powerKeys();
    pad.name = "second";
    devsim::EventDevice second;
    ASSERT_EQ(second.create("/dev/input/event2", pad), 0);
    int fresh = open("/dev/input/event2", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fresh, 0);
    char name[80] = {};
    EXPECT_GT(ioctl(fresh, EVIOCGNAME(sizeof name), name), 0);
    EXPECT_STREQ(name, "second");
    input_event ev;
    EXPECT_EQ(read(old, &ev, sizeof ev), -1);
    EXPECT_EQ(errno, ENODEV);
    ASSERT_EQ(second.sendKey(KEY_POWER, 1), 0);
    EXPECT_EQ(readEvents(fresh).size(), 2u);
    close(old);
    close(fresh);
}

TEST(Evdev, ReadsCanFailBeforeTheNodeGoes) {
    devsim::EventDevice dev;
    ASSERT_EQ(dev.create("/dev/input/event6", powerKeys()), 0);
    int fd = open("/dev/input/event6", O_RDONLY);  // blocking: the failure must wake it
    ASSERT_GE(fd, 0);
    ASSERT_EQ(dev.failReads(), 0);
    input_event ev;
    // No event is sent in this test, so it is failReads that has to end this read.
    EXPECT_EQ(read(fd, &ev, sizeof ev), -1);
    EXPECT_EQ(errno, ENODEV);
    EXPECT_TRUE(devsim::fileExists("/dev/input/event6"));
    close(fd);
    ASSERT_EQ(dev.remove(), 0);
    EXPECT_FALSE(devsim::fileExists("/dev/input/event6"));
}

TEST(Evdev, OpensNeverFailWhileTheTestLooksForReaders) {
    devsim::EventDevice dev;
    ASSERT_EQ(dev.create("/dev/input/event7", powerKeys()), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int failures = 0;
        // These 300 opens race with the parent's readers() and sendKey() calls; a single failed
        // open makes the exit code 1.
        for (int i = 0; i < 300; ++i) {
            int fd = open("/dev/input/event7", O_RDONLY | O_NONBLOCK);
            if (fd < 0 && ++failures == 1)
                fprintf(stderr, "open failed: %s\n", strerror(errno));
            else
                close(fd);
        }
        _exit(failures == 0 ? 0 : 1);
    }
    int status = 0;
    // With WNOHANG waitpid gives 0 while the child runs, so the parent keeps up its calls until
    // the child ends. The call that ends the loop also fills status.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        dev.readers();
        dev.sendKey(KEY_POWER, 1);
    }
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
