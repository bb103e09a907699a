#include "atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

int writeAll(int fd, const char* text, size_t length) {
    while (length > 0) {
        ssize_t written = write(fd, text, length);
        if (written < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        text += written;
        length -= static_cast<size_t>(written);
    }
    return 0;
}

}  // namespace

extern "C" int replaceFileContent(const char* path, const char* text, size_t length, mode_t mode) {
    char temporary[4096];
    if (snprintf(temporary, sizeof temporary, "%s.XXXXXX", path) >= static_cast<int>(sizeof temporary)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    int fd = mkstemp(temporary);
    if (fd < 0) return -1;
    // mkstemp's 0600 and the umask would otherwise decide the bits.
    if (fchmod(fd, mode) != 0 || writeAll(fd, text, length) != 0 || fsync(fd) != 0) {
        int error = errno;
        close(fd);
        unlink(temporary);
        errno = error;
        return -1;
    }
    if (close(fd) != 0 || rename(temporary, path) != 0) {
        int error = errno;
        unlink(temporary);
        errno = error;
        return -1;
    }
    return 0;
}
