#include "file_reader.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "zorvik_logger.h"

namespace {

// Bounds the work on a stream that keeps returning short reads.
const int kMaxReadCalls = 10;

long getFileSize(FILE* file) {
    if (fseek(file, 0, SEEK_END) != 0) return -1;
    long size = ftell(file);
    rewind(file);
    return size;
}

}  // namespace

extern "C" int loadContent(const char* filename, FILE* file, char** content) {
    long size = getFileSize(file);
    if (size < 1 || size > LOAD_CONTENT_MAX_SIZE) {
        tprintf("%s invalid size %d\n", filename, static_cast<int>(size));
        return -1;
    }
    char* buffer = static_cast<char*>(malloc(static_cast<size_t>(size) + 1));
    *content = buffer;
    if (!buffer) return -1;

    long total = 0;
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
