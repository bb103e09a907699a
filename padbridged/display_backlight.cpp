/*
 * Opens the display device afresh for the one query and closes it again, so no descriptor is held
 * between calls.
 */
#include "display_backlight.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {
constexpr unsigned long kDispLcdGetBright = 0x103;
}

int disp_lcd_backlight_level() {
    int fd = open("/dev/disp", O_RDWR | O_CLOEXEC);
    if (fd < 0) return -1;
    unsigned long args[4] = {0, 0, 0, 0};  // screen 0
    int level = ioctl(fd, kDispLcdGetBright, args);
    close(fd);
    return level;
}
