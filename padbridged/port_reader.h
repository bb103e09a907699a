// The reader of one gamepad half: opens its serial port, waits for
// frames and hands each valid one to the half's frame handling. A port
// that hangs up or keeps failing its reads is closed and opened again.
#pragma once

#include "pad_events.h"
#include "pad_half.h"
#include "shared_files.h"

class PortReader {
public:
    enum ReadOutcome {
        READ_DATA,     // bytes came (a frame or not)
        READ_NOTHING,  // the wait ended without bytes, or a passing failure
        READ_GONE,     // hung up, or reads keep failing: the port must be opened again
    };

    PortReader(const char* path, PadHalf& half, PadEventSink& sink);

    // Opens and sets up the port, reads it until it goes, and so for ever.
    [[noreturn]] void run();

    // Reads an open port, pausing after each attempt, until it goes.
    // Whether any bytes came meanwhile.
    bool servePort(int fd);

    // One read attempt on fd: waits up to 10 s, reads, hands on the first
    // frame of the read when it is valid. No pause afterwards.
    ReadOutcome readOnce(int fd);

private:
    // Retries every 10 s; says so once per streak of failures.
    int openPort();
    ReadOutcome readFailed(short revents, int error);

    const char* mPath;
    PadHalf& mHalf;
    PadEventSink& mSink;
    unsigned char mBuffer[1024];
    int mReadErrors = 0;    // failed reads in a row
    bool mFailing = false;  // this streak of failures has been reported
};

// kSuspendFlag present while the LCD is off or the system suspends:
// frames are dropped.
