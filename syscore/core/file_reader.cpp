/*
 * Opens regular files without waiting on special ones and reads them whole into memory. Both ways
 * of reading start at openRegularFile: loadDataFile goes on through a stream and loadContent into
 * a malloc buffer, while readWholeFile reads the descriptor itself into a string. Each reader
 * compares the bytes that arrived with the size measured before, and treats a difference as a
 * failure.
 */
#include "file_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "zorvik_logger.h"

namespace {

// Bounds the work on a stream that keeps returning short reads.
const int kMaxReadCalls = 10;

// Rewinds after measuring, so that the read that follows starts at byte 0. A stream that cannot
// seek gives -1, which loadContent refuses as a size below 1.
long getFileSize(FILE* file) {
    if (fseek(file, 0, SEEK_END) != 0) return -1;
    long size = ftell(file);
    rewind(file);
    return size;
}

int refuse(const char* path) {
    tprintf("%s is not a regular file\n", path);
    // Set after the log call, which may change errno itself.
    errno = ENOENT;
    return -2;
}

}  // namespace

extern "C" int openRegularFile(const char* path, int flags, struct stat* info) {
    struct stat st;
    const int look = (flags & O_NOFOLLOW) ? AT_SYMLINK_NOFOLLOW : 0;
    if (fstatat(AT_FDCWD, path, &st, look) != 0) return -1;
    // Looked at first, so that a device is never opened at all.
    if (!S_ISREG(st.st_mode)) return refuse(path);
    // Non-blocking, so that a FIFO swapped in since cannot hold the open.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (flags & O_NOFOLLOW));
    if (fd < 0) return -1;
    if (fstat(fd, &st) != 0) {
        // Kept aside because close may overwrite the errno of fstat.
        int error = errno;
        close(fd);
        errno = error;
        return -1;
    }
    // The path may name something else since the first look; fstat tells what was really opened.
    if (!S_ISREG(st.st_mode)) {
        close(fd);
        return refuse(path);
    }
    // O_NONBLOCK was needed for the open alone.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (info) *info = st;
    return fd;
}

extern "C" FILE* openDataFile(const char* path) {
    int fd = openRegularFile(path, 0, nullptr);
    if (fd < 0) return nullptr;
    FILE* file = fdopen(fd, "r");
    if (!file) close(fd);
    return file;
}

extern "C" int loadContent(const char* filename, FILE* file, char** content) {
    long size = getFileSize(file);
    if (size < 1 || size > LOAD_CONTENT_MAX_SIZE) {
        tprintf("%s invalid size %d\n", filename, static_cast<int>(size));
        return -1;
    }
    // One byte more than the size, for the terminator that lets the content be used as a C string.
    char* buffer = static_cast<char*>(malloc(static_cast<size_t>(size) + 1));
    *content = buffer;
    if (!buffer) return -1;

    long total = 0;
    // Each call asks for the rest: of 100 bytes with 60 read, the next asks for 40 at offset 60.
    for (int call = 0; call < kMaxReadCalls && total < size; ++call)
        total += static_cast<long>(fread(buffer + total, 1, static_cast<size_t>(size - total), file));

    if (total != size) {
        int error = errno;
        tprintf("read %s (%d vs %d)error : %d:%s\n", filename, static_cast<int>(total), static_cast<int>(size), error,
                strerror(error));
        return -1;
    }
    buffer[size] = '\0';
    return 0;
}

int loadDataFile(const char* path, char** content, bool* opened) {
    FILE* file = openDataFile(path);
    *opened = file != nullptr;
    if (!file) return -1;
    int result = loadContent(path, file, content);
    fclose(file);
    return result;
}

extern "C" int loadDataFile(const char* path, char** content) {
    bool opened = false;
    return loadDataFile(path, content, &opened);
}

int readWholeFile(const char* path, size_t maxBytes, std::string* text, struct stat* info) {
    text->clear();
    struct stat st;
    int fd = openRegularFile(path, 0, &st);
    if (fd < 0) return fd;
    if (static_cast<size_t>(st.st_size) > maxBytes) {
        close(fd);
        errno = EFBIG;
        return -1;
    }
    // One byte more than the size shows a file that grew since it was looked at.
    text->resize(static_cast<size_t>(st.st_size) + 1);
    size_t got = 0;
    int error = 0;
    // A file of 10 bytes gets room for 11: a read of 0 after 10 ends the loop well, while an 11th
    // byte makes the count differ and fails with EIO.
    while (got < text->size()) {
        ssize_t n = read(fd, &(*text)[got], text->size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    close(fd);
    if (got != static_cast<size_t>(st.st_size)) {
        text->clear();
        errno = error ? error : EIO;
        return -1;
    }
    text->resize(got);
    if (info) *info = st;
    return 0;
}
