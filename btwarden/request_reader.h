// The request reader: takes request words from the request FIFO, ends a
// running scan when a word asks for it, and queues the rest for the main
// loop. It never writes an answer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "command_runner.h"
#include "request_queue.h"

class RequestReader {
public:
    RequestReader(RequestQueue& queue, CommandRunner& runner) : mQueue(queue), mRunner(runner) {}

    // The most one read of the request FIFO takes.
    static constexpr size_t kReadSize = 1024;

    // Serves one read: each request ended by a NUL, in order. A piece
    // without one at the end of a full read (kReadSize bytes) is the start
    // of a request that the next read completes, and waits for it; at the
    // end of a shorter read it loses its last byte, which the sender's NUL
    // held.
    void handleRead(const char* data, size_t size);

    // Serves one request text.
    void handleText(std::string_view text);

    // Ends a running scan and every other Bluetooth client process.
    void killScan();

private:
    RequestQueue& mQueue;
    CommandRunner& mRunner;
    int mLastCode = 0;     // the code last queued or dropped as a duplicate
    std::string mPending;  // the unfinished tail of a full read
};

// Body of the reader thread: polls the request FIFO, opened as fd, for
// ever; when the wait fails, opens the FIFO again, retrying every second.
[[noreturn]] void request_read_thread(RequestReader& reader, int fd);
