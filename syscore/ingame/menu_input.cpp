/*
 * Keeps a list of opened event devices and turns their raw events into menu keys, one key per
 * call. open_menu_devices fills the list, read_menu_key polls it, and close_menu_devices empties
 * it; opening twice without closing in between would list the devices twice. The list is two
 * parallel arrays and a count without a lock, so calls that touch it must share one thread.
 */
#include "menu_input.h"

#include "ingame.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/input.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// One entry per opened device, same index in both arrays. A device that
// went away keeps its entry (and descriptor) but is left out of the wait
// by a negative fd in its poll entry.
struct pollfd* sDeviceFds = nullptr;
char** sDeviceNames = nullptr;
int sDeviceCount = 0;

constexpr int kWaitMs = 100;
constexpr int kNameSize = 80;

// The complement marks an entry as dropped without losing its descriptor: 5 becomes -6 and turns
// back into 5. It also works for descriptor 0, which becomes -1, where a plain minus sign would
// change nothing.
int realDescriptor(const struct pollfd& entry) { return entry.fd >= 0 ? entry.fd : ~entry.fd; }

// An unplugged device reports an error or hang-up at once; polling it
// again would return at once every time and make the menu spin.
void stopWaitingOn(struct pollfd& entry) {
    // The test keeps a second call from flipping a dropped entry back to a live descriptor.
    if (entry.fd >= 0) entry.fd = ~entry.fd;
    entry.revents = 0;
}

// The requests ask for at most 79 bytes, so the terminator set in the last byte survives a
// full-length answer. A failed or empty answer becomes an empty string, which keeps the later
// printing well defined.
void readDeviceString(int fd, unsigned long request, char* buffer) {
    buffer[kNameSize - 1] = '\0';
    if (ioctl(fd, request, buffer) < 1) buffer[0] = '\0';
}

// Appends one device; false when the arrays could not grow.
bool addDevice(int fd, const char* path) {
    // Each grown array is stored at once, because realloc may have moved it and the old pointer is
    // then invalid. If a later step fails, the count is unchanged and the arrays merely have spare
    // room; the descriptor stays with the caller to close.
    auto* fds = static_cast<struct pollfd*>(realloc(sDeviceFds, sizeof(struct pollfd) * (sDeviceCount + 1)));
    if (!fds) return false;
    sDeviceFds = fds;
    auto* names = static_cast<char**>(realloc(sDeviceNames, sizeof(char*) * (sDeviceCount + 1)));
    if (!names) return false;
    sDeviceNames = names;
    char* name = strdup(path);
    if (!name) return false;
    sDeviceFds[sDeviceCount] = {fd, POLLIN, 0};
    sDeviceNames[sDeviceCount] = name;
    ++sDeviceCount;
    return true;
}

// Opens and describes one node; false when it is no usable event device.
bool openDevice(const char* path) {
    int fd = open(path, O_RDWR);
    if (fd < 0) {
        fprintf(stderr, "could not open %s, %s\n", path, strerror(errno));
        return false;
    }
    int version = 0;
    struct input_id id = {};
    // Nodes that are not event devices, such as the combined mouse node, fail this request and are
    // left out here.
    if (ioctl(fd, EVIOCGVERSION, &version)) {
        fprintf(stderr, "could not get driver version for %s, %s\n", path, strerror(errno));
        close(fd);
        return false;
    }
    if (ioctl(fd, EVIOCGID, &id)) {
        fprintf(stderr, "could not get driver id for %s, %s\n", path, strerror(errno));
        close(fd);
        return false;
    }
    char name[kNameSize], location[kNameSize], uniqueId[kNameSize];
    readDeviceString(fd, EVIOCGNAME(kNameSize - 1), name);
    readDeviceString(fd, EVIOCGPHYS(kNameSize - 1), location);
    readDeviceString(fd, EVIOCGUNIQ(kNameSize - 1), uniqueId);
    int index = sDeviceCount;
    if (!addDevice(fd, path)) {
        fprintf(stderr, "out of memory\n");
        close(fd);
        return false;
    }
    printf("add device %d: %s\n", index, path);
    printf("  bus:      %04x\n  vendor    %04x\n  product   %04x\n  version   %04x\n", id.bustype, id.vendor,
           id.product, id.version);
    printf("  name:     \"%s\"\n", name);
    printf("  location: \"%s\"\n  id:       \"%s\"\n", location, uniqueId);
    // The driver version packs three numbers: 0x010001 prints as 1.0.1.
    printf("  version:  %d.%d.%d\n", version >> 16, (version >> 8) & 0xff, version & 0xff);
    return true;
}

}  // namespace

namespace ingame {

// A zero value is a button release or a hat returning to its centre and gives no key; a held
// button's autorepeat has value 2 and counts as another press. A vertical hat value of -1 gives
// MENU_KEY_UP, and 1 gives MENU_KEY_DOWN.
int mapInputEvent(unsigned type, unsigned code, int value) {
    if (type == EV_KEY && value != 0) {
        if (code == BTN_EAST || code == BTN_WEST) return MENU_KEY_A;
        if (code == BTN_SOUTH || code == BTN_NORTH) return MENU_KEY_B;
    } else if (type == EV_ABS && value != 0) {
        if (code == ABS_HAT0X) return value > 0 ? MENU_KEY_RIGHT : MENU_KEY_LEFT;
        if (code == ABS_HAT0Y) return value > 0 ? MENU_KEY_DOWN : MENU_KEY_UP;
    }
    return MENU_KEY_NONE;
}

int open_menu_devices() {
    DIR* dir = opendir(kInputFolder);
    if (!dir) return -1;
    while (struct dirent* entry = readdir(dir)) {
        if (!strcmp(entry->d_name, ".") || !strcmp(entry->d_name, "..")) continue;
        char path[4096];
        snprintf(path, sizeof path, "%s/%s", kInputFolder, entry->d_name);
        // One failing entry, for example a subfolder, is reported and skipped, so the result is 0
        // even when no device could be opened.
        if (!openDevice(path)) fprintf(stderr, "open device %s fail\n", path);
    }
    closedir(dir);
    return 0;
}

int read_menu_key() {
    // With no devices listed this is a plain pause of 100 ms, which still paces the caller's loop.
    poll(sDeviceFds, sDeviceCount, kWaitMs);
    for (int i = 0; i < sDeviceCount; ++i) {
        struct pollfd& entry = sDeviceFds[i];
        if (entry.fd < 0) continue;
        // Input is checked before errors, so events still queued on a device that has hung up are
        // read before it is dropped.
        if (!(entry.revents & POLLIN)) {
            if (entry.revents & (POLLERR | POLLHUP | POLLNVAL)) stopWaitingOn(entry);
            continue;
        }
        struct input_event event;
        ssize_t got = read(entry.fd, &event, sizeof event);
        if (got < static_cast<ssize_t>(sizeof event)) {
            // End of file or a lasting error drops the device; an interrupted or momentarily empty
            // read leaves it in the wait.
            if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) stopWaitingOn(entry);
            fprintf(stderr, "could not get event\n");
            return MENU_KEY_NONE;
        }
        int key = mapInputEvent(event.type, event.code, event.value);
        // Returning at the first key leaves further events queued for the next call. An event that
        // maps to no key, such as a sync report, lets the loop go on to the next device.
        if (key != MENU_KEY_NONE) return key;
    }
    return MENU_KEY_NONE;
}

void close_menu_devices() {
    for (int i = 0; i < sDeviceCount; ++i) {
        close(realDescriptor(sDeviceFds[i]));
        free(sDeviceNames[i]);
    }
    free(sDeviceFds);
    free(sDeviceNames);
    sDeviceFds = nullptr;
    sDeviceNames = nullptr;
    sDeviceCount = 0;
}

int menu_device_count() { return sDeviceCount; }

}  // namespace ingame

// Later entries move down one place in both arrays, so equal indices still describe the same
// device: removing entry 1 of 3 moves entry 2 to place 1. The arrays keep their size and only the
// count shrinks.
extern "C" int close_device(const char* path) {
    for (int i = 0; i < sDeviceCount; ++i) {
        if (strcmp(sDeviceNames[i], path) != 0) continue;
        // Nothing else would ever close the removed entry's descriptor.
        close(realDescriptor(sDeviceFds[i]));
        free(sDeviceNames[i]);
        for (int j = i + 1; j < sDeviceCount; ++j) {
            sDeviceFds[j - 1] = sDeviceFds[j];
            sDeviceNames[j - 1] = sDeviceNames[j];
        }
        --sDeviceCount;
        return 0;
    }
    fprintf(stderr, "remote device: %s not found\n", path);
    return -1;
}
