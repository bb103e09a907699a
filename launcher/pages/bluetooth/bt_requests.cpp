/*
 * Owns the write end of the request channel and puts every request through writeRequest, which
 * holds the mutex across the write. open and close change the descriptor under the same mutex.
 * After close, or before a successful open, sending returns -1 without logging.
 */
#include "bt_requests.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "device_address.h"
#include "owner_fifo.h"
#include "zorvik_logger.h"

namespace {

// Below the FIFO's atomic write size: a request never interleaves.
constexpr size_t kRequestMax = 256;

}  // namespace

int BtRequestFifo::open(const char* path) {
    const int fd = openOwnFifo(path);
    if (fd < 0) return -1;
    const int flags = fcntl(fd, F_GETFL);
    // The new descriptor is made non-blocking before it is stored; on failure it is closed and an
    // earlier open one stays in use.
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    std::lock_guard<std::mutex> hold(mLock);
    if (mFd >= 0) ::close(mFd);
    mFd = fd;
    return 0;
}

void BtRequestFifo::close() {
    std::lock_guard<std::mutex> hold(mLock);
    if (mFd >= 0) ::close(mFd);
    // Reset so that a second close, such as the destructor's, does nothing.
    mFd = -1;
}

bool BtRequestFifo::isOpen() const {
    std::lock_guard<std::mutex> hold(mLock);
    return mFd >= 0;
}

int BtRequestFifo::send(const char* word) { return writeRequest(word); }

int BtRequestFifo::sendForDevice(const char* word, const char* addr) {
    if (!addr || !isDeviceAddress(addr)) {
        tprintf("bt request %s not sent: no device address\n", word);
        return -1;
    }
    char text[kRequestMax];
    snprintf(text, sizeof text, "%s%s", word, addr);
    return writeRequest(text);
}

int BtRequestFifo::writeRequest(const char* text) {
    // The zero byte is part of the message: "connect " with a 17-character address is 8 + 17 + 1 =
    // 26 bytes.
    const size_t length = strlen(text) + 1;
    if (length > kRequestMax) return -1;
    std::lock_guard<std::mutex> hold(mLock);
    if (mFd < 0) return -1;
    ssize_t written;
    do {
        written = write(mFd, text, length);
    } while (written < 0 && errno == EINTR);
    // A short count is treated as a failure and logged as "cut"; the rest is not sent later, as it
    // would be read as a separate request.
    if (written == static_cast<ssize_t>(length)) return static_cast<int>(written);
    if (written < 0 && errno == EAGAIN) {
        tprintf("bt request %s dropped: the request fifo is full\n", text);
    } else {
        tprintf("bt request %s not written: %s\n", text, written < 0 ? strerror(errno) : "cut");
    }
    return -1;
}
