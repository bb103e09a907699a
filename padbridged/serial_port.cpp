/*
 * Opens a serial port and puts it into a raw mode fit for binary frames. The caller opens first
 * and then applies settings to the returned descriptor, which it owns and must close. Settings are
 * edited in a local copy of the port's current ones and take effect in a single tcsetattr call, so
 * an unsupported data size, parity or stop bit count returns with the line settings unchanged.
 */
#include "serial_port.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
#include <cstdio>

int zorvik_uart_open(const char* path, bool quiet) {
    // The F_SETFL below clears O_NONBLOCK, while the access mode and close-on-exec are not
    // affected by it.
    int fd = open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (!quiet) std::perror("Can't Open Serial Port");
        return -1;
    }
    // Opened non-blocking so a missing carrier cannot hang the open; the
    // reads afterwards wait.
    if (fcntl(fd, F_SETFL, 0) < 0) {
        if (!quiet) std::printf("fcntl failed!\n");
        // The caller gets -1 and no descriptor, so it has to be closed here.
        close(fd);
        return -1;
    }
    std::printf("fd=%d\n", fd);
    return fd;
}

// For a speed outside the list, code stays unset and the result is false; the caller then keeps
// the port's current speed.
static bool speed_code(int speed, speed_t* code) {
    switch (speed) {
        case 115200:
            *code = B115200;
            return true;
        case 19200:
            *code = B19200;
            return true;
        case 9600:
            *code = B9600;
            return true;
        case 4800:
            *code = B4800;
            return true;
        case 2400:
            *code = B2400;
            return true;
        case 1200:
            *code = B1200;
            return true;
        case 300:
            *code = B300;
            return true;
        default:
            return false;
    }
}

int zorvik_uart_set(int fd, int speed, int flowControl, int dataBits, int stopBits, int parity) {
    termios options;
    if (tcgetattr(fd, &options) != 0) {
        std::perror("SetupSerial 1");
        return -1;
    }

    speed_t code;
    if (speed_code(speed, &code)) {
        cfsetispeed(&options, code);
        cfsetospeed(&options, code);
    }

    // Values other than 0 and 1 leave the current flow control as it is.
    if (flowControl == 1)
        options.c_cflag |= CRTSCTS;
    else if (flowControl == 0)
        options.c_cflag &= ~CRTSCTS;
    // CLOCAL ignores the modem control lines and CREAD turns the receiver on.
    options.c_cflag |= CLOCAL | CREAD;

    // The size is a field of several bits, so the old one must be cleared before a new one is ORed
    // in.
    options.c_cflag &= ~CSIZE;
    switch (dataBits) {
        case 5:
            options.c_cflag |= CS5;
            break;
        case 6:
            options.c_cflag |= CS6;
            break;
        case 7:
            options.c_cflag |= CS7;
            break;
        case 8:
            options.c_cflag |= CS8;
            break;
        default:
            std::fprintf(stderr, "Unsupported data size\n");
            return -1;
    }

    switch (parity) {
        case 'N':
        case 'n':
            options.c_cflag &= ~PARENB;
            options.c_iflag &= ~INPCK;
            break;
        case 'O':
        case 'o':
            options.c_cflag |= PARENB | PARODD;
            options.c_iflag |= INPCK;
            break;
        case 'E':
        case 'e':
            options.c_cflag |= PARENB;
            options.c_cflag &= ~PARODD;
            options.c_iflag |= INPCK;
            break;
        case 'S':
        case 's':
            options.c_cflag &= ~PARENB;
            break;
        default:
            std::fprintf(stderr, "Unsupported parity\n");
            return -1;
    }

    switch (stopBits) {
        case 1:
            options.c_cflag &= ~CSTOPB;
            break;
        case 2:
            options.c_cflag |= CSTOPB;
            break;
        default:
            std::fprintf(stderr, "Unsupported stop bits\n");
            return -1;
    }

    // Input bytes must arrive unaltered: ISTRIP would turn the 0xFF start marker into 0x7F, ICRNL
    // would change 0x0D to 0x0A, and IXON would swallow 0x11 and 0x13.
    options.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    options.c_oflag &= ~(OPOST | ONLCR | OCRNL);
    options.c_lflag &= ~(ICANON | ECHO | ECHOE | ISIG);
    // With VMIN at 1 a read blocks until a byte is there. The VTIME timer starts after the first
    // byte, so it cannot end an empty wait.
    options.c_cc[VTIME] = 1;
    options.c_cc[VMIN] = 1;

    // Drops bytes received under the old settings, which could otherwise be taken for frame data.
    tcflush(fd, TCIFLUSH);
    if (tcsetattr(fd, TCSANOW, &options) != 0) {
        std::perror("com set error!\n");
        return -1;
    }
    return 0;
}

int zorvik_uart_set_pad(int fd) { return zorvik_uart_set(fd, kPadBaudRate, 0, 8, 1, 'N'); }
