/*
 * Turns the bytes written to a FIFO into whole command lines. open() prepares the path and the
 * descriptor, without which wait() returns nothing at once. wait() sleeps in poll, empties the
 * pipe, and keeps an unfinished line in mPartial for the next call.
 */
#include "command_fifo.h"

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vidrunner {

namespace {

// A line longer than this is no command; its text is dropped up to its end.
constexpr size_t kLongestLine = 4096;

int makeFifo(const std::string& path) {
    struct stat st;
    // lstat looks at a symbolic link itself, so a link is replaced and not followed.
    if (lstat(path.c_str(), &st) == 0) {
        if (S_ISFIFO(st.st_mode)) return 0;
        if (unlink(path.c_str()) != 0) return -1;
    }
    if (mkfifo(path.c_str(), 0666) != 0 && errno != EEXIST) return -1;
    // The umask may have cut the mode given to mkfifo.
    chmod(path.c_str(), 0666);
    return 0;
}

}  // namespace

CommandFifo::~CommandFifo() {
    if (mFd >= 0) close(mFd);
}

int CommandFifo::open(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return -1;
    }
    if (makeFifo(path) != 0) return -1;
    mFd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    return mFd < 0 ? -1 : 0;
}

std::vector<std::string> CommandFifo::wait(int timeoutMs) {
    std::vector<std::string> lines;
    if (mFd < 0) return lines;
    pollfd pfd{mFd, POLLIN, 0};
    if (poll(&pfd, 1, timeoutMs) <= 0) return lines;
    char buf[4096];
    for (;;) {
        ssize_t n = read(mFd, buf, sizeof buf);
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) {
            if (buf[i] == '\n') {
                // An overlong line stops growing at 4097 characters, one past the limit, which
                // marks it for dropping until its line feed clears it.
                if (mPartial.size() <= kLongestLine) lines.push_back(mPartial);
                mPartial.clear();
            } else if (mPartial.size() <= kLongestLine) {
                mPartial += buf[i];
            }
        }
    }
    return lines;
}

}  // namespace vidrunner
