#include "disp_driver.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {
const char kDispDevice[] = "/dev/disp";
}

int dispOpen() { return open(kDispDevice, O_RDWR | O_CLOEXEC); }

int dispRequest(int fd, DispRequest request, unsigned long word1, unsigned long word2, unsigned long word3) {
    // Every request takes a block of four words; word 0 is the screen.
    unsigned long args[4] = {0, word1, word2, word3};
    return ioctl(fd, request, args);
}

int dispBacklightLevel() {
    int fd = dispOpen();
    if (fd < 0) return -1;
    int raw = dispRequest(fd, DISP_LCD_GET_BRIGHTNESS, 0, 0, 0);
    close(fd);
    return raw;
}
