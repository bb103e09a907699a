// The C library calls the stand-in library takes over. Each passes straight
// on to the real call unless the path or descriptor is a stand-in device.
#include "preload.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace devsim::preload {

namespace {

// Looks up a symbol in the libraries loaded after this one. A plain call to open here would come
// straight back into the wrapper below and recurse without end.
template <typename F>
F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// O_TMPFILE contains the O_DIRECTORY bit, so it needs the full comparison: a plain & would take an
// open of a folder for one that carries a mode.
bool hasMode(int flags) { return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE; }

// The stand-in device the path names, opened; -2 when it names none. An
// open that creates is a test laying out its nodes, not a driver's user.
int openStandIn(const char* path, int flags) {
    if (!path || (flags & O_CREAT)) return -2;
    if (std::strncmp(path, "/proc/", 6) == 0) return openCommandLine(path, flags);
    if (std::strncmp(path, "/dev/", 5) != 0) return -2;
    int fd;
    if ((fd = openDisp(path, flags)) != -2) return fd;
    if ((fd = openEvdev(path, flags)) != -2) return fd;
    if ((fd = openUinput(path, flags)) != -2) return fd;
    return openFramebuffer(path, flags);
}

// A path relative to a folder descriptor, made absolute when the folder
// is under /dev (openat(dirfd of /dev/input, "event3")).
std::string absoluteUnderDev(int dirfd, const char* path) {
    // An absolute path ignores dirfd, and AT_FDCWD is no descriptor to look up, so neither needs
    // resolving.
    if (!path || path[0] == '/' || dirfd == AT_FDCWD) return "";
    char link[64], dir[512];
    snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
    // readlink adds no terminator, so one byte of dir is held back for it.
    ssize_t n = readlink(link, dir, sizeof dir - 1);
    if (n <= 0) return "";
    dir[n] = 0;
    // The exact "/dev" is compared apart because the link has no trailing slash, while the slash
    // in "/dev/" keeps out names such as "/devices".
    if (std::strncmp(dir, "/dev/", 5) != 0 && std::strcmp(dir, "/dev") != 0) return "";
    return std::string(dir) + "/" + path;
}

// Common end of all open variants. The path is tried as given, then, if no device claims it, as
// resolved against dirfd: "event3" alone lacks the "/dev/" prefix, but "/dev/input/event3" has it.
// If neither names a device, the untouched arguments go to the real openat.
int openAt(int dirfd, const char* path, int flags, mode_t mode, bool hasModeArg) {
    int fd = openStandIn(path, flags);
    if (fd == -2) {
        std::string full = absoluteUnderDev(dirfd, path);
        if (!full.empty()) fd = openStandIn(full.c_str(), flags);
    }
    if (fd != -2) return fd;
    return hasModeArg ? real().openat(dirfd, path, flags, mode) : real().openat(dirfd, path, flags);
}

}  // namespace

// Filled on first use and kept, since other code may open files before main runs. The initialisers
// are positional and must stay in the field order of RealCalls.
const RealCalls& real() {
    static const RealCalls calls = {
        next<int (*)(const char*, int, ...)>("open"),
        next<int (*)(int, const char*, int, ...)>("openat"),
        next<int (*)(int)>("close"),
        next<int (*)(int, unsigned long, ...)>("ioctl"),
        next<ssize_t (*)(int, void*, size_t)>("read"),
        next<ssize_t (*)(int, const void*, size_t)>("write"),
    };
    return calls;
}

}  // namespace devsim::preload

using namespace devsim::preload;

// Reads the optional mode only when the flags say the caller passed one; otherwise there is no
// argument to fetch. It is a macro because va_start must run in the variadic function itself.
#define DEVSIM_MODE_ARG(flags, mode)                 \
    mode_t mode = 0;                                 \
    if (hasMode(flags)) {                            \
        va_list ap;                                  \
        va_start(ap, flags);                         \
        mode = static_cast<mode_t>(va_arg(ap, int)); \
        va_end(ap);                                  \
    }

extern "C" {

__attribute__((visibility("default"))) int open(const char* path, int flags, ...) {
    DEVSIM_MODE_ARG(flags, mode);
    return openAt(AT_FDCWD, path, flags, mode, hasMode(flags));
}

__attribute__((visibility("default"))) int open64(const char* path, int flags, ...) {
    DEVSIM_MODE_ARG(flags, mode);
    return openAt(AT_FDCWD, path, flags, mode, hasMode(flags));
}

__attribute__((visibility("default"))) int openat(int dirfd, const char* path, int flags, ...) {
    DEVSIM_MODE_ARG(flags, mode);
    return openAt(dirfd, path, flags, mode, hasMode(flags));
}

__attribute__((visibility("default"))) int openat64(int dirfd, const char* path, int flags, ...) {
    DEVSIM_MODE_ARG(flags, mode);
    return openAt(dirfd, path, flags, mode, hasMode(flags));
}

// The fortified forms the compiler emits with _FORTIFY_SOURCE.
__attribute__((visibility("default"))) int __open_2(const char* path, int flags) {
    // These forms take no mode, so the real openat is called without one too.
    return openAt(AT_FDCWD, path, flags, 0, false);
}

__attribute__((visibility("default"))) int __open64_2(const char* path, int flags) {
    return openAt(AT_FDCWD, path, flags, 0, false);
}

__attribute__((visibility("default"))) int __openat_2(int dirfd, const char* path, int flags) {
    return openAt(dirfd, path, flags, 0, false);
}

__attribute__((visibility("default"))) int __openat64_2(int dirfd, const char* path, int flags) {
    return openAt(dirfd, path, flags, 0, false);
}

__attribute__((visibility("default"))) int close(int fd) {
    // The entry is dropped before the descriptor is closed. After the real close another thread's
    // open may get the same number, and a late untrack would erase that new entry.
    if (kindOf(fd) != Kind::None) {
        Tracked t = untrack(fd);
        if (t.kind == Kind::Evdev) closeEvdev(fd, t);
        if (t.kind == Kind::Uinput) closeUinput(fd, t);
        if (t.kind == Kind::Disp) appendRecord("disp.log", {"close", pidText(), std::to_string(fd)});
    }
    return real().close(fd);
}

__attribute__((visibility("default"))) int ioctl(int fd, unsigned long request, ...) {
    va_list ap;
    va_start(ap, request);
    // The third argument is fetched as a pointer whatever the request; handlers whose requests
    // carry an integer convert it back.
    void* arg = va_arg(ap, void*);
    va_end(ap);
    switch (kindOf(fd)) {
        case Kind::Disp:
            return ioctlDisp(fd, request, arg);
        case Kind::Evdev:
            return ioctlEvdev(fd, request, arg);
        case Kind::Uinput:
            return ioctlUinput(fd, request, arg);
        case Kind::Framebuffer:
            return ioctlFramebuffer(fd, request, arg);
        case Kind::None:
            break;
    }
    return real().ioctl(fd, request, arg);
}

__attribute__((visibility("default"))) ssize_t read(int fd, void* buf, size_t size) {
    if (kindOf(fd) == Kind::Evdev) return readEvdev(fd, buf, size);
    return real().read(fd, buf, size);
}

__attribute__((visibility("default"))) ssize_t __read_chk(int fd, void* buf, size_t size, size_t bufsize) {
    // An oversized read is left to the real function even on an evdev descriptor, so that its
    // check still ends the program.
    if (kindOf(fd) == Kind::Evdev && size <= bufsize) return readEvdev(fd, buf, size);
    static auto realReadChk = next<ssize_t (*)(int, void*, size_t, size_t)>("__read_chk");
    return realReadChk(fd, buf, size, bufsize);  // keeps the fortified check
}

__attribute__((visibility("default"))) ssize_t write(int fd, const void* buf, size_t size) {
    switch (kindOf(fd)) {
        case Kind::Uinput:
            return writeUinput(fd, buf, size);
        case Kind::Evdev:
            return writeEvdev(fd, buf, size);
        // Display and framebuffer writes land here as well and go into the node's file.
        default:
            return real().write(fd, buf, size);
    }
}

}  // extern "C"
