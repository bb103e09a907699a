// Where things are, files, folders and waiting.
#include "devsim.h"

#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <ftw.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace devsim {

// Finds the run's folders, handles files and does the polling. The folders come from environment
// variables read anew on each call, while the emulation factor is worked out once and kept.
// writeFile and mountCard both go through makeFolders first, and waitFor stretches its deadline
// through scaledMs and slowdown.
std::string logDir() {
    const char* dir = std::getenv("DEVSIM_LOG");
    return dir && *dir ? dir : "/run/devsim/log";
}

std::string artifactsDir() {
    const char* dir = std::getenv("DEVSIM_ARTIFACTS");
    return dir ? dir : "";
}

bool insideDevice() { return std::getenv("DEVSIM") != nullptr; }

// devsim/run passes the host's machine name; an emulator reports the one the
// program was built for.
bool underEmulation() {
    const char* host = std::getenv("DEVSIM_HOST_MACHINE");
    struct utsname own;
    return host && *host && uname(&own) == 0 && std::strcmp(own.machine, host) != 0;
}

#ifndef DEVSIM_EMULATION_SLOWDOWN
#error "DEVSIM_EMULATION_SLOWDOWN: the build gives it, from ZORVIK_EMULATION_SLOWDOWN"
#endif

int slowdown() {
    // Set on the first call, so a later change of the environment no longer alters the factor.
    static const int factor = underEmulation() ? DEVSIM_EMULATION_SLOWDOWN : 1;
    return factor;
}

int scaledMs(int ms) {
    // Multiplied in 64 bits, since an int could overflow: 300000000 ms at a factor of 10 is
    // 3000000000, which is cut to INT_MAX.
    const long long scaled = static_cast<long long>(ms) * slowdown();
    return scaled > INT_MAX ? INT_MAX : static_cast<int>(scaled);
}

int makeFolders(const std::string& path, mode_t mode) {
    if (path.empty()) return -1;
    std::string sofar;
    size_t at = 0;
    while (at != std::string::npos) {
        // Starting one past the last slash skips a leading one: "/a/b" makes "/a", then, with
        // npos, "/a/b" itself.
        at = path.find('/', at + 1);
        sofar = path.substr(0, at);
        if (mkdir(sofar.c_str(), mode) != 0 && errno != EEXIST) return -1;
    }
    return 0;
}

int writeFile(const std::string& path, const std::string& text, mode_t mode) {
    size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0 && makeFolders(path.substr(0, slash)) != 0) return -1;
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return -1;
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) {
            close(fd);
            return -1;
        }
        done += static_cast<size_t>(n);
    }
    close(fd);
    // open's mode is narrowed by the umask and ignored for a file that already existed, so it is
    // set again here.
    return chmod(path.c_str(), mode);
}

std::string readFile(const std::string& path, bool* ok) {
    std::string text;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (ok) *ok = fd >= 0;
    if (fd < 0) return text;
    char buf[8192];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
    // A read that fails midway clears *ok, but the bytes read before it are still returned.
    if (n < 0 && ok) *ok = false;
    close(fd);
    return text;
}

bool fileExists(const std::string& path) {
    struct stat st;
    // lstat does not follow links, so a dangling one counts as existing.
    return lstat(path.c_str(), &st) == 0;
}

int removePath(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : -1;
    if (!S_ISDIR(st.st_mode)) return unlink(path.c_str());
    auto removeOne = [](const char* p, const struct stat*, int, FTW*) { return remove(p); };
    // FTW_DEPTH visits contents before their folder, which must be empty to be removed; FTW_PHYS
    // removes links, not their targets.
    return nftw(path.c_str(), removeOne, 16, FTW_DEPTH | FTW_PHYS);
}

int mountCard(const std::string& folder, size_t bytes) {
    if (makeFolders(folder) != 0) return -1;
    const std::string options = "size=" + std::to_string(bytes);
    return mount("devsim-card", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str());
}

int unmountCard(const std::string& folder) { return umount2(folder.c_str(), MNT_DETACH); }

bool waitFor(const std::function<bool()>& condition, int timeoutMs, int pollMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(scaledMs(timeoutMs));
    for (;;) {
        if (condition()) return true;
        // One last check, for a condition that came true after the check above.
        if (std::chrono::steady_clock::now() >= deadline) return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
    }
}

}  // namespace devsim
