// The request FIFO to the Bluetooth manager. Every request is one word and
// its zero byte in one write, whole or not at all: the FIFO is
// non-blocking, so a daemon that stopped reading never holds up a frame, and
// a full FIFO drops the request with one log line. Writers and close take
// turns on the descriptor, so no request lands in a reused one.
#pragma once

#include <mutex>

class BtRequestFifo {
public:
    ~BtRequestFifo() { close(); }

    // Opens path as a FIFO of this user (created 0600 when missing, never
    // through a link). 0, or -1 with nothing open.
    int open(const char* path);
    void close();
    bool isOpen() const;

    // Writes one fixed word (bt_protocol.h). The bytes written (the word's
    // length plus one), or -1 when it was not written.
    int send(const char* word);
    // A word that takes an address (bt_protocol.h, ending in a space) and
    // the address; only the six-pair form is ever sent.
    int sendForDevice(const char* word, const char* addr);

private:
    int writeRequest(const char* text);

    mutable std::mutex mLock;
    int mFd = -1;
};
