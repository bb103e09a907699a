// What the decoder client needs of the system: the outside decoder process,
// its command file and its report files. The client runs against a
// recording fake in the tests and against systemDecoderHost() in the player.
#pragma once

#include <cstddef>
#include <string>

class DecoderHost {
public:
    virtual ~DecoderHost() = default;
    // True while a process of the decoder program runs.
    virtual bool decoderRunning() = 0;
    // Ends every running decoder.
    virtual void endDecoders() = 0;
    // Starts the decoder with path as its one argument, not waiting for it;
    // its pid, or -1 when it cannot be started.
    virtual int startDecoder(const std::string& path) = 0;
    // Writes line and a line feed to the command file without blocking;
    // 0, or -1 with errno set when nothing was written.
    virtual int writeCommand(const std::string& line) = 0;
    // Reads at most size - 1 bytes of a report into buffer, then a NUL;
    // false when the file does not open.
    virtual bool readReport(const char* path, char* buffer, size_t size) = 0;
    // Removes a report an earlier decoder left.
    virtual void removeReport(const char* path) = 0;
    virtual void sleepMs(int ms) = 0;
};

// The decoder program on the search path, its files under /tmp/reelview.
DecoderHost& systemDecoderHost();
