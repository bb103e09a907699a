/*
 * Turns bytes from the request FIFO into queued requests. The thread function polls and reads,
 * handleRead cuts the bytes at each NUL, and handleText matches each piece and then ends the scan,
 * queues the request or drops it. mPending and mLastCode carry state from one call to the next
 * without a lock, so one thread has to feed the object.
 */
#include "request_reader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "owner_fifo.h"
#include "zorvik_logger.h"

namespace {

constexpr int kPollMs = 1000;
constexpr auto kReopenPause = std::chrono::seconds(1);

// Opens the request FIFO again, as often as it takes: the daemon never runs
// without a reader. Says so once per streak of failures.
int reopenFifo() {
    for (bool said = false;; said = true) {
        int fd = openOwnFifo(kBluetoothRequestFifo);
        if (fd >= 0) return fd;
        if (!said) tprintf("create fifo %s fail\n", kBluetoothRequestFifo);
        std::this_thread::sleep_for(kReopenPause);
    }
}

}  // namespace

void RequestReader::killScan() {
    // The scan runs bluetoothctl inside script, so both process names have to go.
    runQuietly(mRunner, {"killall", "-9", "bluetoothctl"});
    runQuietly(mRunner, {"killall", "-9", "script"});
}

void RequestReader::handleText(std::string_view text) {
    const std::string printable(text);
    tprintf("new command: %s\n", printable.c_str());
    const RequestWord word = matchRequestWord(text);
    switch (word.kind) {
        case RequestKind::Unknown:
            return;
        case RequestKind::BadArgument:
            tprintf("request %d dropped: its argument is not a device address\n", word.request.cmd);
            return;
        case RequestKind::ScanOff:
            tprintf("kill scan on process\n");
            killScan();
            return;
        case RequestKind::Stop:
            tprintf("stopped, kill related process\n");
            killScan();
            return;
        case RequestKind::Queue:
            break;
    }
    // With "scan on" as the last code, "info" ends that scan before it is queued, while "ping"
    // leaves it running.
    if (word.killsScan && mLastCode == BT_REQ_SCAN) killScan();
    mQueue.pushToCmdList(word.request);
    mLastCode = word.request.cmd;
}

void RequestReader::handleRead(const char* data, size_t size) {
    const bool fullRead = size == kReadSize;
    mPending.append(data, size);
    std::string_view rest(mPending);
    // "stop", NUL, "check", NUL gives two calls in that order and leaves rest empty.
    for (size_t nul = rest.find('\0'); nul != std::string_view::npos; nul = rest.find('\0')) {
        handleText(rest.substr(0, nul));
        rest.remove_prefix(nul + 1);
    }
    // Bounded: a tail as long as a whole read is no request still arriving.
    if (fullRead && !rest.empty() && rest.size() < kReadSize) {
        // rest points into mPending, so its size is taken first and the view is not used after the
        // erase.
        mPending.erase(0, mPending.size() - rest.size());
        return;
    }
    // The test for emptiness keeps size() - 1 from wrapping round.
    if (!rest.empty()) handleText(rest.substr(0, rest.size() - 1));
    mPending.clear();
}

void request_read_thread(RequestReader& reader, int fd) {
    tprintf("request_read_thread start\n");
    // As large as kReadSize, so that a filled buffer is what handleRead takes for a full read.
    char cmdbuf[RequestReader::kReadSize];
    for (;;) {
        pollfd pfd{fd, POLLIN, 0};
        const int ready = poll(&pfd, 1, kPollMs);
        if (ready < 0) {
            tprintf("poll %d, returned %d\n", 1, ready);
            close(fd);
            fd = reopenFifo();
            continue;
        }
        if (ready == 0) continue;
        tprintf("read from %d, poll return %d\n", fd, ready);
        const ssize_t got = read(fd, cmdbuf, sizeof cmdbuf);
        if (got <= 0) {
            tprintf("read error %d %s\n", static_cast<int>(got), strerror(errno));
            continue;
        }
        reader.handleRead(cmdbuf, static_cast<size_t>(got));
    }
}
