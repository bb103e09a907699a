// The uinput recorder: a virtual gamepad's set-up and events read back.
#include "devsim.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/input.h>
#include <linux/uinput.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// ASSERT_EQ needs a function that returns void, and it leaves only this helper, not the calling
// test. The time stays zero, which lets the test see that the recorder fills it in.
void emit(int fd, uint16_t type, uint16_t code, int32_t value) {
    input_event ev{};
    ev.type = type;
    ev.code = code;
    ev.value = value;
    ASSERT_EQ(write(fd, &ev, sizeof ev), static_cast<ssize_t>(sizeof ev));
}

TEST(Uinput, SetupAndEventsOfTheModernInterface) {
    int fd = open("/dev/uinput", O_WRONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    // The order of these calls matters: the recorded bits and set-up steps are later compared in
    // call order.
    EXPECT_EQ(ioctl(fd, UI_SET_EVBIT, EV_KEY), 0);
    EXPECT_EQ(ioctl(fd, UI_SET_KEYBIT, BTN_SOUTH), 0);
    EXPECT_EQ(ioctl(fd, UI_SET_KEYBIT, BTN_EAST), 0);
    EXPECT_EQ(ioctl(fd, UI_SET_EVBIT, EV_ABS), 0);
    EXPECT_EQ(ioctl(fd, UI_SET_ABSBIT, ABS_X), 0);
    EXPECT_EQ(ioctl(fd, UI_SET_EVBIT, EV_SW), 0);
    EXPECT_EQ(ioctl(fd, UI_SET_SWBIT, SW_TABLET_MODE), 0);
    uinput_abs_setup abs{};
    abs.code = ABS_X;
    abs.absinfo.minimum = -32760;
    abs.absinfo.maximum = 32760;
    abs.absinfo.flat = 128;
    EXPECT_EQ(ioctl(fd, UI_ABS_SETUP, &abs), 0);
    uinput_setup setup{};
    setup.id = {BUS_VIRTUAL, 0x1234, 0x5678, 1};
    std::strcpy(setup.name, "ZORVIK Player1");
    EXPECT_EQ(ioctl(fd, UI_DEV_SETUP, &setup), 0);
    EXPECT_EQ(ioctl(fd, UI_DEV_CREATE), 0);
    EXPECT_EQ(ioctl(fd, UI_SET_KEYBIT, BTN_NORTH), -1);  // too late once created

    // The virtual device appears under /dev/input like any other.
    std::string node = devsim::uinputDevices().back().eventNode;
    ASSERT_FALSE(node.empty());
    // Opened before the events are sent, and without blocking, so a missing event fails the read
    // instead of hanging the test.
    int reader = open(node.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0) << node;
    char name[80] = {};
    EXPECT_GT(ioctl(reader, EVIOCGNAME(sizeof name), name), 0);
    EXPECT_STREQ(name, "ZORVIK Player1");
    input_absinfo range{};
    EXPECT_EQ(ioctl(reader, EVIOCGABS(ABS_X), &range), 0);
    EXPECT_EQ(range.maximum, 32760);

    emit(fd, EV_KEY, BTN_SOUTH, 1);
    emit(fd, EV_ABS, ABS_X, -32760);
    emit(fd, EV_SYN, SYN_REPORT, 0);
    // Has room for one event more than the three expected, so an extra one would show in the byte
    // count.
    input_event got[4];
    ASSERT_EQ(read(reader, got, sizeof got), static_cast<ssize_t>(3 * sizeof(input_event)));
    EXPECT_EQ(got[0].code, BTN_SOUTH);
    EXPECT_EQ(got[1].value, -32760);
    EXPECT_NE(got[0].time.tv_sec, 0);  // stamped as the kernel does
    // Destroyed while the reader is still open, to show both effects: the node disappears, and the
    // open reader gets ENODEV.
    EXPECT_EQ(ioctl(fd, UI_DEV_DESTROY), 0);
    EXPECT_FALSE(devsim::fileExists(node));
    EXPECT_EQ(read(reader, got, sizeof got), -1);
    EXPECT_EQ(errno, ENODEV);
    close(reader);
    close(fd);

    // Fetched anew, because the list read earlier was made before the events, the destruction and
    // the close.
    std::vector<devsim::UinputDevice> devs = devsim::uinputDevices();
    ASSERT_FALSE(devs.empty());
    const devsim::UinputDevice& d = devs.back();
    EXPECT_EQ(d.pid, getpid());
    EXPECT_EQ(d.name, "ZORVIK Player1");
    EXPECT_EQ(d.bustype, BUS_VIRTUAL);
    EXPECT_EQ(d.vendor, 0x1234);
    EXPECT_EQ(d.product, 0x5678);
    // The bits are kept per request, in the order they were set.
    EXPECT_EQ(d.bits.at("UI_SET_EVBIT"), (std::vector<int>{EV_KEY, EV_ABS, EV_SW}));
    // BTN_NORTH is absent: the request refused after creation left no trace.
    EXPECT_EQ(d.bits.at("UI_SET_KEYBIT"), (std::vector<int>{BTN_SOUTH, BTN_EAST}));
    EXPECT_EQ(d.bits.at("UI_SET_SWBIT"), (std::vector<int>{SW_TABLET_MODE}));
    ASSERT_EQ(d.axes.count(ABS_X), 1u);
    EXPECT_EQ(d.axes.at(ABS_X).min, -32760);
    EXPECT_EQ(d.axes.at(ABS_X).max, 32760);
    EXPECT_EQ(d.axes.at(ABS_X).flat, 128);
    // The flags tell what has happened and not the present state, so created stays true after the
    // device is destroyed.
    EXPECT_TRUE(d.created);
    EXPECT_TRUE(d.destroyed);
    EXPECT_TRUE(d.closed);
    ASSERT_FALSE(d.setup.empty());
    EXPECT_EQ(d.setup.front(), (devsim::Call{"UI_SET_EVBIT", std::to_string(EV_KEY)}));
    // Creation closes the set-up list; the refused request and the destruction that followed it
    // are not in it.
    EXPECT_EQ(d.setup.back(), devsim::Call{"UI_DEV_CREATE"});
    std::vector<devsim::InputEvent> want = {{EV_KEY, BTN_SOUTH, 1}, {EV_ABS, ABS_X, -32760}, {EV_SYN, SYN_REPORT, 0}};
    EXPECT_EQ(d.events, want);
}

// The older way in: one uinput_user_dev record, written before creation, carries the name, the ids
// and the axis ranges.
TEST(Uinput, LegacySetupRecordAndItsRules) {
    int fd = open("/dev/uinput", O_RDWR);
    ASSERT_GE(fd, 0);
    input_event early{};
    EXPECT_EQ(write(fd, &early, sizeof early), -1);  // only the set-up record fits before creation
    // errno is read straight after the failed write, before another call can change it.
    EXPECT_EQ(errno, EINVAL);
    uinput_user_dev dev{};
    std::strcpy(dev.name, "legacy pad");
    dev.id.bustype = BUS_USB;
    dev.absmin[ABS_Y] = -100;
    dev.absmax[ABS_Y] = 100;
    ASSERT_EQ(write(fd, &dev, sizeof dev), static_cast<ssize_t>(sizeof dev));
    ASSERT_EQ(ioctl(fd, UI_DEV_CREATE), 0);
    // Closed without UI_DEV_DESTROY, so the record must show a device that was created but not
    // destroyed.
    close(fd);
    std::vector<devsim::UinputDevice> devs = devsim::uinputDevices();
    ASSERT_FALSE(devs.empty());
    const devsim::UinputDevice& d = devs.back();
    EXPECT_EQ(d.name, "legacy pad");
    EXPECT_EQ(d.bustype, BUS_USB);
    // The record has a range slot for every axis, but only ABS_Y, the one given a range, is
    // listed.
    ASSERT_EQ(d.axes.size(), 1u);
    EXPECT_EQ(d.axes.at(ABS_Y).min, -100);
    EXPECT_EQ(d.axes.at(ABS_Y).max, 100);
    EXPECT_TRUE(d.created);
    EXPECT_FALSE(d.destroyed);
    EXPECT_FALSE(devsim::fileExists(d.eventNode));  // closing removed it
}

}  // namespace
