// The reader of one gamepad half: opens its serial port, waits for
// frames and hands each valid one to the half's frame handling.
#pragma once

#include "pad_events.h"
#include "pad_half.h"

class PortReader {
public:
    PortReader(const char* path, PadHalf& half, PadEventSink& sink);

    // Opens and sets up the port, then reads for ever.
    [[noreturn]] void run();

    // One read attempt on fd: waits up to 10 s, reads, hands on the first
    // frame of the read when it is valid. No pause afterwards.
    void readOnce(int fd);

private:
    // Retries every 10 s; says so once per streak of failures.
    int openPort();

    const char* mPath;
    PadHalf& mHalf;
    PadEventSink& mSink;
    unsigned char mBuffer[1024];
};

// Present while the LCD is off or the system suspends: frames are dropped.
constexpr const char kSuspendFlag[] = "/tmp/system_suspend";
