/*
 * Opens a path, checks the opened descriptor rather than the name, and on failure prepares the
 * path and tries exactly once more.
 */
#include "owner_fifo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr mode_t kOwnerOnly = 0600;

bool isOwnFifo(const struct stat& st) { return S_ISFIFO(st.st_mode) && st.st_uid == geteuid(); }

int openChecked(const char* path) {
    // O_NOFOLLOW makes the open fail when the path itself is a symbolic link.
    const int fd = open(path, O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return -1;
    struct stat st;
    // fstat judges the object already opened, so replacing the path afterwards cannot change the
    // result.
    if (fstat(fd, &st) != 0 || !isOwnFifo(st)) {
        close(fd);
        return -1;
    }
    // A FIFO left by an older instance may still be open to everyone.
    if ((st.st_mode & 07777) != kOwnerOnly) fchmod(fd, kOwnerOnly);
    return fd;
}

}  // namespace

int prepareOwnFifo(const char* path) {
    struct stat st;
    if (lstat(path, &st) == 0) {
        if (isOwnFifo(st)) return 0;
        if (unlink(path) != 0) return -1;
    }
    // EEXIST passes as success; openOwnFifo still checks what is there when it opens it.
    if (mkfifo(path, kOwnerOnly) != 0 && errno != EEXIST) return -1;
    return 0;
}

int openOwnFifo(const char* path) {
    int fd = openChecked(path);
    if (fd >= 0) return fd;
    if (prepareOwnFifo(path) != 0) return -1;
    return openChecked(path);
}
