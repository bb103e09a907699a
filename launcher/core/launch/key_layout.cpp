/*
 * Sets the driver's button order and the rotation flag in one call, so both follow the same
 * choice.
 */
#include "key_layout.h"

#include "shared_files.h"
#include "sysfs_attr.h"
#include "zorvik_logger.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

const char kButtonConfig[] = "/sys/module/gpio_keys_polled/parameters/button_config";
const char kDefaultLayout[] = "A,B,X,Y,L,R";
const char kRotatedLayout[] = "B,Y,A,X,L,R";

// The sizes must agree because writeKeyLayout passes sizeof kDefaultLayout for either text.
static_assert(sizeof kDefaultLayout == 12 && sizeof kRotatedLayout == 12, "11 characters and their zero byte");

}  // namespace

void writeKeyLayout(int layout) {
    const char* text = layout == 1 ? kRotatedLayout : kDefaultLayout;
    // The driver takes the text with its terminating zero byte.
    if (writeSysfsBytes(kButtonConfig, text, sizeof kDefaultLayout) == 0) tprintf("setup_keymap %d %s\n", layout, text);
    if (layout == 1) {
        // The file is created and closed with nothing written; one that is there already keeps its
        // content.
        int fd = open(kPadRotateFlag, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0) close(fd);
    } else {
        unlink(kPadRotateFlag);
    }
}
