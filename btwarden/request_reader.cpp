#include "request_reader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "owner_fifo.h"
#include "zorvik_logger.h"

namespace {

constexpr int kPollMs = 1000;
constexpr size_t kReadSize = 1024;

}  // namespace

void RequestReader::killScan() {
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
    if (word.killsScan && mLastCode == BT_REQ_SCAN) killScan();
    mQueue.pushToCmdList(word.request);
    mLastCode = word.request.cmd;
}

void RequestReader::handleRead(const char* data, size_t size) {
    size_t start = 0;
    while (start < size) {
        const void* nul = memchr(data + start, '\0', size - start);
        if (nul == nullptr) {
            handleText(std::string_view(data + start, size - start - 1));
            return;
        }
        const size_t end = static_cast<const char*>(nul) - data;
        handleText(std::string_view(data + start, end - start));
        start = end + 1;
    }
}

void request_read_thread(RequestReader& reader) {
    int fd = openOwnFifo(kRequestFifoPath);
    if (fd < 0) {
        tprintf("create fifo %s fail\n", kRequestFifoPath);
        return;
    }
    tprintf("request_read_thread start\n");
    char cmdbuf[kReadSize];
    for (;;) {
        pollfd pfd{fd, POLLIN, 0};
        const int ready = poll(&pfd, 1, kPollMs);
        if (ready < 0) {
            tprintf("poll %d, returned %d\n", 1, ready);
            close(fd);
            fd = openOwnFifo(kRequestFifoPath);
            if (fd < 0) {
                tprintf("create fifo %s fail\n", kRequestFifoPath);
                return;
            }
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
