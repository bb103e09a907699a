// The monotonic clock, flag files and the syslog logger as the daemon uses them.
#pragma once

#include "seams.h"

namespace powerwatch {

class MonotonicClock : public Clock {
public:
    long nowMs() override;
    void sleepMs(long ms) override;
};

class FlagFileSystem : public FlagFiles {
public:
    bool exists(const char* path) override;
    void create(const char* path) override;
    void remove(const char* path) override;
};

class LoggerSink : public Log {
public:
    void write(const std::string& message) override;
};

}  // namespace powerwatch
