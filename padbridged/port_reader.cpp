#include "port_reader.h"

#include <poll.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

#include "serial_port.h"

namespace {
constexpr int kWaitMs = 10000;
constexpr auto kRetryOpen = std::chrono::seconds(10);
// Limits each half to about 60 reads a second.
constexpr auto kPause = std::chrono::milliseconds(16);
constexpr size_t kReadMax = 99;
// Failed reads in a row that mean the port is gone.
constexpr int kLastingReadErrors = 3;
constexpr short kHangUp = POLLHUP | POLLERR | POLLNVAL;
}  // namespace

PortReader::PortReader(const char* path, PadHalf& half, PadEventSink& sink)
    : mPath(path), mHalf(half), mSink(sink), mBuffer() {}

int PortReader::openPort() {
    bool quiet = mFailing;
    for (;;) {
        int fd = zorvik_uart_open(mPath, quiet);
        if (fd >= 0) return fd;
        quiet = true;
        std::this_thread::sleep_for(kRetryOpen);
    }
}

void PortReader::run() {
    for (;;) {
        int fd = openPort();
        // On failure the port keeps its previous settings, which may still work.
        zorvik_uart_set_pad(fd);
        bool heard = servePort(fd);
        close(fd);
        // A port that opens but goes again at once is tried at the open's pace.
        if (!heard) std::this_thread::sleep_for(kRetryOpen);
    }
}

bool PortReader::servePort(int fd) {
    mReadErrors = 0;
    bool heard = false;
    for (;;) {
        ReadOutcome outcome = readOnce(fd);
        if (outcome == READ_GONE) return heard;
        heard = heard || outcome == READ_DATA;
        std::this_thread::sleep_for(kPause);
    }
}

PortReader::ReadOutcome PortReader::readFailed(short revents, int error) {
    if (error == EINTR || error == EAGAIN) return READ_NOTHING;
    if (!mFailing) std::printf("cannot receive data\n");
    mFailing = true;
    // A read of 0 (the line's end) or a hang-up is final at once.
    ++mReadErrors;
    return (revents & kHangUp) || error == 0 || mReadErrors >= kLastingReadErrors ? READ_GONE : READ_NOTHING;
}

PortReader::ReadOutcome PortReader::readOnce(int fd) {
    pollfd wait = {fd, POLLIN, 0};
    int ready = poll(&wait, 1, kWaitMs);
    if (ready == 0) {
        // A half that sends nothing says so at every wait.
        std::printf("cannot receive data\n");
        return READ_NOTHING;
    }
    if (ready < 0) return readFailed(0, errno);
    ssize_t n = read(fd, mBuffer, kReadMax);
    if (n <= 0) return readFailed(wait.revents, n == 0 ? 0 : errno);
    mReadErrors = 0;
    mFailing = false;
    mBuffer[n] = '\0';
    if (access(kSuspendFlag, F_OK) == 0) return READ_DATA;
    PadSerialFrame frame;
    if (pad_frame_valid_from_read(mBuffer, static_cast<size_t>(n), &frame)) mHalf.handle(frame, mSink);
    return READ_DATA;
}
