// The request reader: takes request words from the request FIFO, ends a
// running scan when a word asks for it, and queues the rest for the main
// loop. It never writes an answer.
#pragma once

#include <cstddef>
#include <string_view>

#include "command_runner.h"
#include "request_queue.h"

class RequestReader {
public:
    RequestReader(RequestQueue& queue, CommandRunner& runner) : mQueue(queue), mRunner(runner) {}

    // Serves one read: each request ended by a NUL, in order; a trailing
    // piece without one loses its last byte, which the sender's NUL held.
    void handleRead(const char* data, size_t size);

    // Serves one request text.
    void handleText(std::string_view text);

    // Ends a running scan and every other Bluetooth client process.
    void killScan();

private:
    RequestQueue& mQueue;
    CommandRunner& mRunner;
    int mLastCode = 0;  // the code last queued or dropped as a duplicate
};

// Body of the reader thread: polls the request FIFO for ever. Returns only
// when the FIFO cannot be opened.
void request_read_thread(RequestReader& reader);
