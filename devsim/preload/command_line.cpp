// /proc/PID/cmdline as the console shows it. A program emulated through
// binfmt_misc (the aarch64 pass) runs as its emulator: the kernel puts the
// emulator's path and the program's file before the program's own argument
// vector, so a process looked for by its command line would never be
// found. The device shows such a process's own command line, as natively.
#include "preload.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace devsim::preload {

namespace {

// "/proc/<number>/cmdline": another process's (qemu-user itself answers for
// "self" with the emulated program's own).
bool isCommandLinePath(const char* path, std::string& pidFolder) {
    if (std::strncmp(path, "/proc/", 6) != 0) return false;
    const char* digits = path + 6;
    size_t n = std::strspn(digits, "0123456789");
    if (n == 0 || std::strcmp(digits + n, "/cmdline") != 0) return false;
    pidFolder.assign(path, 6 + n);
    return true;
}

std::vector<std::string> words(const std::string& bytes) {
    std::vector<std::string> out;
    for (size_t at = 0; at < bytes.size();) {
        size_t end = bytes.find('\0', at);
        if (end == std::string::npos) end = bytes.size();
        out.push_back(bytes.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

std::string baseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Started through binfmt_misc with the argument vector kept ("P"): the
// command line is emulator, program file, then the program's own argv.
// The emulator is the running executable (compared by path: the device's
// /usr/bin is a layer of its own, whose files have another device number),
// and the kernel named the process after the program file, not after it.
bool startedThroughEmulator(const std::string& pidFolder, const std::vector<std::string>& argv) {
    if (argv.size() < 3 || argv[0].empty() || argv[1].empty()) return false;
    char interpreter[PATH_MAX], running[PATH_MAX];
    const ssize_t n = readlink((pidFolder + "/exe").c_str(), running, sizeof running - 1);
    if (n <= 0 || !realpath(argv[0].c_str(), interpreter)) return false;
    running[n] = '\0';
    if (std::strcmp(interpreter, running) != 0) return false;
    std::string comm = readWhole(pidFolder + "/comm");
    if (!comm.empty() && comm.back() == '\n') comm.pop_back();
    constexpr size_t kCommMax = 15;
    return comm == baseName(argv[1]).substr(0, kCommMax) && comm != baseName(running).substr(0, kCommMax);
}

}  // namespace

int openCommandLine(const char* path, int flags) {
    std::string pidFolder;
    if (!path || (flags & O_ACCMODE) != O_RDONLY || !isCommandLinePath(path, pidFolder)) return -2;
    const std::string bytes = readWhole(path);
    const std::vector<std::string> argv = words(bytes);
    if (!startedThroughEmulator(pidFolder, argv)) return -2;
    // The program's own argument vector: what follows the emulator and the file.
    const std::string own = bytes.substr(argv[0].size() + 1 + argv[1].size() + 1);
    int fd = memfd_create("cmdline", (flags & O_CLOEXEC) ? MFD_CLOEXEC : 0);
    if (fd < 0) return -2;
    if (real().write(fd, own.data(), own.size()) != static_cast<ssize_t>(own.size()) || lseek(fd, 0, SEEK_SET) != 0) {
        real().close(fd);
        return -2;
    }
    return fd;
}

}  // namespace devsim::preload
