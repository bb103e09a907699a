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
}  // namespace

PortReader::PortReader(const char* path, PadHalf& half, PadEventSink& sink)
    : mPath(path), mHalf(half), mSink(sink), mBuffer() {}

int PortReader::openPort() {
    bool quiet = false;
    for (;;) {
        int fd = zorvik_uart_open(mPath, quiet);
        if (fd >= 0) return fd;
        quiet = true;
        std::this_thread::sleep_for(kRetryOpen);
    }
}

void PortReader::run() {
    int fd = openPort();
    // On failure the port keeps its previous settings, which may still work.
    zorvik_uart_set_pad(fd);
    for (;;) {
        readOnce(fd);
        std::this_thread::sleep_for(kPause);
    }
}

void PortReader::readOnce(int fd) {
    pollfd wait = {fd, POLLIN, 0};
    int ready = poll(&wait, 1, kWaitMs);
    ssize_t n = -1;
    if (ready > 0) n = read(fd, mBuffer, kReadMax);
    if (n <= 0) {
        std::printf("cannot receive data\n");
        return;
    }
    mBuffer[n] = '\0';
    if (access(kSuspendFlag, F_OK) == 0) return;
    PadSerialFrame frame;
    if (pad_frame_valid_from_read(mBuffer, static_cast<size_t>(n), &frame)) mHalf.handle(frame, mSink);
}
