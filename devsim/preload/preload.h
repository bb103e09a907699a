// Shared parts of the preloaded stand-in library: the real C library calls
// behind the interposed ones, the table of descriptors that belong to a
// stand-in device, and the device log writer.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace devsim::preload {

struct RealCalls {
    int (*open)(const char*, int, ...);
    int (*openat)(int, const char*, int, ...);
    int (*close)(int);
    int (*ioctl)(int, unsigned long, ...);
    ssize_t (*read)(int, void*, size_t);
    ssize_t (*write)(int, const void*, size_t);
};

// The next definitions after this library (the C library, or a
// sanitizer's interceptors in front of it).
const RealCalls& real();

enum class Kind : uint8_t { None = 0, Disp, Evdev, Uinput, Framebuffer };

// What the library keeps about a descriptor of a stand-in device.
struct Tracked {
    Kind kind = Kind::None;
    int serial = 0;          // numbers the opens of this process
    std::string instance;    // evdev: the device instance folder
    std::string readerFifo;  // evdev: this descriptor's own queue
    bool created = false;    // uinput: UI_DEV_CREATE seen
};

// Fast check on every read, write and ioctl.
Kind kindOf(int fd);
void track(int fd, const Tracked& t);
// A copy of the entry (Kind::None when untracked).
Tracked lookup(int fd);
void update(int fd, const Tracked& t);
// Forgets the descriptor; returns what was kept.
Tracked untrack(int fd);
int nextSerial();

// The run's record folder ($DEVSIM_LOG).
const std::string& logDir();
// Appends one record line to $DEVSIM_LOG/<file>: a JSON array of strings.
void appendRecord(const char* file, const std::vector<std::string>& fields);
std::string pidText();
// The error a test wants `request` on `device` to fail with, or 0: lines
// "REQUEST ERRNO" of $DEVSIM_LOG/faults/<device>.
int faultFor(const char* device, unsigned long request);

// Device handlers. open*: -2 when the path is not that device; otherwise
// the open's result.
int openDisp(const char* path, int flags);
int ioctlDisp(int fd, unsigned long request, void* arg);

int openFramebuffer(const char* path, int flags);
int ioctlFramebuffer(int fd, unsigned long request, void* arg);

int openUinput(const char* path, int flags);
int ioctlUinput(int fd, unsigned long request, void* arg);
ssize_t writeUinput(int fd, const void* buf, size_t size);
void closeUinput(int fd, const Tracked& t);

int openEvdev(const char* path, int flags);
int ioctlEvdev(int fd, unsigned long request, void* arg);
ssize_t readEvdev(int fd, void* buf, size_t size);
ssize_t writeEvdev(int fd, const void* buf, size_t size);
void closeEvdev(int fd, const Tracked& t);

// "/proc/PID/cmdline" of a program emulated through binfmt_misc, as its own
// command line (the emulator's words left out); -2 for any other file.
int openCommandLine(const char* path, int flags);

// Opens `path` as the real call would (flags without creation or
// truncation): the stand-in nodes are plain files whose absence or access
// mode decides whether the device opens.
int openNode(const char* path, int flags);
// openNode, then tracks the descriptor as a `kind` device (a new serial).
int openTracked(const char* node, int flags, Kind kind);
// A descriptor's or a file's whole text ("" when it cannot be read).
std::string readAll(int fd);
std::string readWhole(const std::string& path);

}  // namespace devsim::preload
