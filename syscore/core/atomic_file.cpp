#include "atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Another writer may rename the temporary file between our open and our
// lock; each such loss means a write landed and costs one more try. The
// bound only stops a name that someone keeps replacing.
const int kMaxOpenTries = 1000;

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

int lockWhole(int fd) {
    while (flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) return -1;
    }
    return 0;
}

// Whether fd, locked, is still the regular file named temporary: a writer
// that held the lock before us has renamed it over the target, or removed it.
bool stillNamed(int fd, const char* temporary) {
    struct stat opened, named;
    if (fstat(fd, &opened) != 0 || lstat(temporary, &named) != 0) return false;
    return opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// The target's temporary file, opened and locked: a fresh one, or the one a
// cut write left. -1 with errno set.
int openTemporary(const char* temporary) {
    for (int attempt = 0; attempt < kMaxOpenTries; ++attempt) {
        int fd = open(temporary, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            // A link planted at the name is removed, never followed.
            if (errno == ELOOP && unlink(temporary) == 0) continue;
            return -1;
        }
        if (lockWhole(fd) != 0) {
            int error = errno;
            close(fd);
            errno = error;
            return -1;
        }
        if (stillNamed(fd, temporary)) {
            struct stat st;
            if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return fd;
            close(fd);
            errno = EINVAL;
            return -1;
        }
        close(fd);
    }
    errno = EBUSY;
    return -1;
}

// The renamed entry reaches the disk only with its folder.
void syncFolder(const char* path) {
    const char* slash = strrchr(path, '/');
    std::string folder = slash == nullptr ? "." : slash == path ? "/" : std::string(path, slash);
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

extern "C" int replaceFileContent(const char* path, const char* text, size_t length, mode_t mode) {
    char temporary[4096];
    if (snprintf(temporary, sizeof temporary, "%s.tmp", path) >= static_cast<int>(sizeof temporary)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    int fd = openTemporary(temporary);
    if (fd < 0) return -1;
    // The lock is held until the rename: the name then belongs to the next writer.
    // fchmod: the creation mode, the umask or a cut write's bits would otherwise decide.
    if (ftruncate(fd, 0) != 0 || fchmod(fd, mode) != 0 || writeAll(fd, text, length) != 0 || fsync(fd) != 0 ||
        rename(temporary, path) != 0) {
        int error = errno;
        unlink(temporary);
        close(fd);
        errno = error;
        return -1;
    }
    close(fd);
    syncFolder(path);
    return 0;
}
