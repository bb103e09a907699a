// Serial ports as pseudo-terminals: the program opens the terminal side by
// the port's name (a symbolic link), the test keeps the other side.
#include "devsim.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace devsim {

namespace {

// The speed constants are codes, not always the rates themselves, so each is translated by name. A
// rate not listed gives -1.
int speedValue(speed_t s) {
    switch (s) {
        case B0:
            return 0;
        case B1200:
            return 1200;
        case B2400:
            return 2400;
        case B4800:
            return 4800;
        case B9600:
            return 9600;
        case B19200:
            return 19200;
        case B38400:
            return 38400;
        case B57600:
            return 57600;
        case B115200:
            return 115200;
        case B230400:
            return 230400;
        case B460800:
            return 460800;
        case B921600:
            return 921600;
        default:
            return -1;
    }
}

}  // namespace

int SerialPort::create(const std::string& path) {
    if (mMaster >= 0) return -1;
    int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0) return -1;
    const char* name = nullptr;
    // The terminal side cannot be opened until it has been granted and unlocked, so this comes
    // before the open below.
    if (grantpt(master) != 0 || unlockpt(master) != 0 || !(name = ptsname(master))) {
        close(master);
        return -1;
    }
    mTty = name;
    // The test holds the terminal side open as well. The port then outlives a program that closes
    // it, and inputSpeed has something to ask.
    int slave = open(mTty.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) {
        close(master);
        return -1;
    }
    // A UART has no line discipline of its own: raw bytes both ways until the
    // program sets the port up.
    termios t;
    if (tcgetattr(slave, &t) == 0) {
        cfmakeraw(&t);
        tcsetattr(slave, TCSANOW, &t);
    }
    // symlink fails on an existing name, so a link left from an earlier run has to go first.
    unlink(path.c_str());
    if (symlink(mTty.c_str(), path.c_str()) != 0) {
        close(slave);
        close(master);
        return -1;
    }
    mPath = path;
    mMaster = master;
    mSlave = slave;
    return 0;
}

int SerialPort::remove() {
    if (mMaster < 0) return 0;
    unlink(mPath.c_str());
    close(mSlave);
    close(mMaster);
    mMaster = mSlave = -1;
    return 0;
}

// Repeats partial writes until all bytes are handed over. After an error, part of them may already
// have been sent.
int SerialPort::send(const std::string& bytes) {
    if (mMaster < 0) return -1;
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(mMaster, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return -1;
        done += static_cast<size_t>(n);
    }
    return 0;
}

// Waits up to the timeout for the first bytes, then collects until the line has been quiet for 20
// ms. Bytes arriving with longer gaps need another call; nothing received gives an empty string.
std::string SerialPort::receive(int timeoutMs) {
    std::string got;
    if (mMaster < 0) return got;
    pollfd p{mMaster, POLLIN, 0};
    int wait = scaledMs(timeoutMs);
    char buf[4096];
    while (poll(&p, 1, wait) > 0 && (p.revents & POLLIN)) {
        ssize_t n = read(mMaster, buf, sizeof buf);
        if (n <= 0) break;
        got.append(buf, static_cast<size_t>(n));
        wait = 20;  // gather what follows at once
    }
    return got;
}

// Both openings of the terminal share one set of settings, so this sees the speed the program
// chose. 0 means either no port or a speed of B0.
int SerialPort::inputSpeed() const {
    termios t;
    if (mSlave < 0 || tcgetattr(mSlave, &t) != 0) return 0;
    return speedValue(cfgetispeed(&t));
}

}  // namespace devsim
