/*
 * Answers from the mere presence of sysfs paths, looked up afresh on each call; a path that cannot
 * be examined counts as absent.
 */
#include "storage_devices.h"

#include <sys/stat.h>
#include <unistd.h>

namespace storage_devices {

namespace {

bool exists(const char* path) {
    struct stat st;
    return stat(path, &st) == 0;
}

}  // namespace

bool cardHasTwoPartitions() { return exists("/sys/block/mmcblk0/mmcblk0p1") && exists("/sys/block/mmcblk0/mmcblk0p2"); }

bool systemOnSpiNand() { return access("/sys/devices/soc/spinand/modalias", F_OK) == 0; }

}  // namespace storage_devices
