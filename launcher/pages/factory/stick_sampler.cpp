/*
 * Feeds one serial port's frames to the calibration from a thread of its own. run() waits for
 * data, takes the first whole frame of each read, calls mOnFrame and then passes the stick's
 * position on with a steady clock's time. start() and stop() control it through mRun, and stop()
 * joins the thread, so no frame follows once it has returned.
 */
#include "stick_sampler.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>

#include "padframe.h"
#include "serial_port.h"
#include "zorvik_logger.h"

namespace {

constexpr int kSliceMs = 20;
constexpr int kSilenceMs = 10000;
constexpr int kReadSize = 99;
constexpr int kPauseMs = 16;

int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// Offsets end where a whole frame no longer fits: in 10 bytes the 8-byte frame may start at 0, 1
// or 2, and fewer than 8 bytes give false.
bool firstAlignedFrame(const uint8_t* data, size_t length, PadSerialFrame* frame) {
    for (size_t i = 0; i + PadSerialFrame::kSize <= length; ++i) {
        if (pad_frame_valid_from_read(data + i, length - i, frame)) return true;
    }
    return false;
}

StickSampler::StickSampler(StickCalibration& calibration, Stick side, std::string port, std::function<void()> onFrame)
    : mCalibration(calibration), mSide(side), mPort(std::move(port)), mOnFrame(std::move(onFrame)) {}

void StickSampler::start() {
    if (mThread.joinable()) return;
    // Set before the thread exists, or run() could see false and end at once.
    mRun = true;
    mThread = std::thread(&StickSampler::run, this);
}

void StickSampler::stop() {
    mRun = false;
    if (mThread.joinable()) mThread.join();
}

void StickSampler::run() {
    const char* name = mSide == Stick::kLeft ? "left_thread" : "right_thread";
    const int fd = zorvik_uart_open(mPort.c_str());
    if (fd < 0) {
        tprintf("%s open tty fail\n", name);
        return;
    }
    tprintf("%s start\n", name);
    zorvik_uart_set_pad(fd);
    int silentMs = 0;
    while (mRun) {
        pollfd port = {fd, POLLIN, 0};
        const int ready = poll(&port, 1, kSliceMs);
        uint8_t data[kReadSize];
        const ssize_t length = ready > 0 ? read(fd, data, sizeof data) : 0;
        if (length <= 0) {
            // Silence and a failing port alike: one line per 10 s, not per read.
            silentMs += kSliceMs;
            if (silentMs >= kSilenceMs) {
                tprintf("cannot receive data\n");
                silentMs = 0;
            }
            // Here poll() did not wait out its slice, so this sleep keeps a failing port from
            // spinning the loop and silentMs close to real time.
            if (ready != 0) usleep(kSliceMs * 1000);
            continue;
        }
        silentMs = 0;
        PadSerialFrame frame;
        if (firstAlignedFrame(data, static_cast<size_t>(length), &frame)) {
            if (mOnFrame) mOnFrame();
            mCalibration.frame(mSide, frame.x(), frame.y(), nowMs());
        }
        usleep(kPauseMs * 1000);
    }
    close(fd);
}
