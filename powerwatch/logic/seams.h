// The daemon's view of the device: every outside effect of the key rules,
// the display states and the routine checks goes through one of these, so
// the logic runs against a recording fake in the tests and against the
// real device in the daemon.
#pragma once

#include <string>
#include <vector>

namespace powerwatch {

// Milliseconds of the monotonic clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual long nowMs() = 0;
    virtual void sleepMs(long ms) = 0;
};

// Constant command lines through /bin/sh; their exit statuses do not matter.
class Shell {
public:
    virtual ~Shell() = default;
    virtual void run(const char* line) = 0;
    // The lines the command printed on standard output; -1 when it could not start.
    virtual int readLines(const char* line, std::vector<std::string>* lines) = 0;
};

class FlagFiles {
public:
    virtual ~FlagFiles() = default;
    virtual bool exists(const char* path) = 0;
    virtual void create(const char* path) = 0;
    virtual void remove(const char* path) = 0;
};

class Processes {
public:
    virtual ~Processes() = default;
    // The number of the first process whose command line holds the word, or -1.
    virtual int findPid(const char* word, int verbose, int withArgs) = 0;
};

// The live settings slots and their persistent copy.
class Settings {
public:
    virtual ~Settings() = default;
    virtual int slot(int index) = 0;
    virtual void setSlot(int index, int value) = 0;
    virtual int saveOne(const char* key, int value) = 0;  // 0, or negative on failure
    virtual void saveAll() = 0;
};

// Backlight, sound, LEDs and power supply.
class Hardware {
public:
    virtual ~Hardware() = default;
    virtual void setVolume(int volume) = 0;
    virtual void setBrightnessLevel(int level) = 0;  // 0..10
    virtual void setRawBacklight(int raw) = 0;
    virtual void setLedEffectLR(int effect) = 0;
    virtual void setLedEffectM(int effect) = 0;
    virtual bool charging() = 0;
    virtual bool usbOnline() = 0;
    // Percent, or -1 when the capacity cannot be read.
    virtual int batteryCapacity() = 0;
};

class Log {
public:
    virtual ~Log() = default;
    virtual void write(const std::string& message) = 0;
};

struct Seams {
    Clock& clock;
    Shell& shell;
    FlagFiles& flags;
    Processes& processes;
    Settings& settings;
    Hardware& hardware;
    Log& log;
};

// printf-style message to the log seam.
void logf(Log& log, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace powerwatch
