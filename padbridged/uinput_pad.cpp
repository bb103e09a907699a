/*
 * Creates virtual gamepads through /dev/uinput and sends key, axis and switch events to them.
 * Setting up an index declares what the device can send, creates it and then stores its
 * descriptor, which the send functions write to from then on. Sending to an index that is out of
 * range or not set up does nothing, so setup has to come first.
 */
#include "uinput_pad.h"

#include <fcntl.h>
#include <linux/uinput.h>
#include <sys/ioctl.h>
#include <sys/time.h>
#include <unistd.h>
#include <cstdio>
#include <cstring>

namespace {
// The kernel drops events for codes a device has not declared, so a button that a pad should send
// has to be listed here.
const int kKeys[] = {BTN_SOUTH, BTN_EAST,   BTN_NORTH, BTN_WEST,   BTN_TL,    BTN_TR,
                     BTN_START, BTN_SELECT, BTN_MODE,  BTN_THUMBL, BTN_THUMBR};

struct AxisRange {
    int code;
    int minimum;
    int maximum;
};
const AxisRange kAxes[] = {
    {ABS_HAT0X, -1, 1}, {ABS_HAT0Y, -1, 1},      {ABS_X, -32767, 32767},  {ABS_Y, -32767, 32767},
    {ABS_Z, 0, 255},    {ABS_RX, -32767, 32767}, {ABS_RY, -32767, 32767}, {ABS_RZ, 0, 255},
};

// Presents itself as a common USB gamepad so that games map it without
// configuration.
constexpr unsigned short kVendor = 0x045E;
constexpr unsigned short kProduct = 0x028E;
constexpr unsigned short kVersion = 0x0114;

bool write_event(int fd, int type, int code, int value) {
    input_event event;
    // Clears padding as well as fields, so no stray stack bytes go to the kernel.
    std::memset(&event, 0, sizeof event);
    timeval now;
    gettimeofday(&now, nullptr);
    event.input_event_sec = now.tv_sec;
    event.input_event_usec = now.tv_usec;
    event.type = static_cast<unsigned short>(type);
    event.code = static_cast<unsigned short>(code);
    event.value = value;
    return write(fd, &event, sizeof event) == static_cast<ssize_t>(sizeof event);
}
}  // namespace

UinputPads::UinputPads() {
    // 0 is a valid descriptor, so -1 marks an unused slot.
    for (int& fd : mFd) fd = -1;
}

int UinputPads::zorvik_setup_xpad(int index) {
    if (index < 0 || index >= kMaxPads) return -1;
    int fd = open("/dev/uinput", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        std::perror("open /dev/uinput");
        return 1;
    }

    // Event types, codes and axis ranges have to be declared before UI_DEV_CREATE, which fixes
    // what the device offers.
    ioctl(fd, UI_SET_EVBIT, EV_KEY);
    ioctl(fd, UI_SET_EVBIT, EV_ABS);
    ioctl(fd, UI_SET_EVBIT, EV_SW);
    for (int key : kKeys) ioctl(fd, UI_SET_KEYBIT, key);
    ioctl(fd, UI_SET_SWBIT, SW_TABLET_MODE);

    for (const AxisRange& range : kAxes) {
        if (ioctl(fd, UI_SET_ABSBIT, range.code) < 0) std::perror("UI_SET_ABSBIT");
        uinput_abs_setup abs;
        std::memset(&abs, 0, sizeof abs);
        abs.code = static_cast<unsigned short>(range.code);
        abs.absinfo.minimum = range.minimum;
        abs.absinfo.maximum = range.maximum;
        if (ioctl(fd, UI_ABS_SETUP, &abs) < 0) std::perror("UI_ABS_SETUP");
    }

    uinput_setup setup;
    std::memset(&setup, 0, sizeof setup);
    setup.id.bustype = BUS_USB;
    setup.id.vendor = kVendor;
    setup.id.product = kProduct;
    setup.id.version = kVersion;
    std::snprintf(setup.name, sizeof setup.name, "ZORVIK Player%d", index + 1);
    setup.ff_effects_max = 0;
    if (ioctl(fd, UI_DEV_SETUP, &setup) < 0) {
        std::perror("UI_DEV_SETUP");
        close(fd);
        return 1;
    }
    if (ioctl(fd, UI_DEV_CREATE) < 0) {
        std::perror("UI_DEV_CREATE");
        close(fd);
        return 1;
    }
    // Stored only once the device exists, so a failed setup leaves the slot as it was.
    mFd[index] = fd;
    return 0;
}

void UinputPads::emit(int index, int type, int code, int value) {
    if (index < 0 || index >= kMaxPads || mFd[index] < 0) return;
    if (!write_event(mFd[index], type, code, value)) return;
    // Readers treat events up to a SYN_REPORT as one update. Each event gets its own here, so a
    // move on two axes arrives as two steps.
    write_event(mFd[index], EV_SYN, SYN_REPORT, 0);
}

void UinputPads::zorvik_vkey(int index, int code, int value) { emit(index, EV_KEY, code, value); }
void UinputPads::zorvik_vaxis(int index, int code, int value) { emit(index, EV_ABS, code, value); }
void UinputPads::zorvik_vsw(int index, int code, int value) { emit(index, EV_SW, code, value); }
