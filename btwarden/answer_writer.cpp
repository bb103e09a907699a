/*
 * Every report function builds one cJSON object and passes it to sendObject, which prints it,
 * frees it and gives the text to writeAnswer. writeAnswer puts the FIFO in non-blocking mode,
 * waits for enough room and lets writeRest push the bytes out. Ownership moves with the object:
 * once sendObject has been called, the report function must not touch it again. The writers keep
 * no state between calls, but the non-blocking flag stays set on the descriptor.
 */
#include "answer_writer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <cjson/cJSON.h>

#include "bt_protocol.h"
#include "zorvik_logger.h"

namespace {

// Bytes the pipe behind fd can still take, or -1 when it cannot tell.
long pipeRoom(int fd) {
    // F_GETPIPE_SZ is a Linux call, and FIONREAD counts the bytes the reader has not taken yet.
    // With a capacity of 65536 and 65000 bytes queued, the room is 536.
    const int capacity = fcntl(fd, F_GETPIPE_SZ);
    int queued = 0;
    if (capacity < 0 || ioctl(fd, FIONREAD, &queued) != 0) return -1;
    return static_cast<long>(capacity) - queued;
}

// Finishes a write that has begun, so the reader never gets half an object.
int writeRest(int fd, const char* data, size_t size, int waitMs) {
    // A partial write moves the window forward: if 200 of 300 bytes are taken, data advances by
    // 200 and size drops to 100.
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written > 0) {
            data += written;
            size -= static_cast<size_t>(written);
            continue;
        }
        // A signal that interrupts the write before any byte is taken is no failure, so the same
        // bytes are tried again at once.
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && errno != EAGAIN) return -1;
        // The pipe is full here, so wait until it can take more. waitMs limits each such wait and
        // starts anew after progress; it is not a limit for the whole text.
        pollfd pfd{fd, POLLOUT, 0};
        if (poll(&pfd, 1, waitMs) <= 0) return -1;
    }
    return 0;
}

// Prints, writes and logs one answer object, which it frees.
int sendObject(int fd, cJSON* object, const char* logFormat) {
    // A null object is accepted and counts as nothing written.
    if (object == nullptr) return 0;
    char* printed = cJSON_PrintUnformatted(object);
    // The printed text is separate from the tree, so the object can go now and no return below has
    // to free it.
    cJSON_Delete(object);
    if (printed == nullptr) return 0;
    const std::string text(printed);
    free(printed);
    if (writeAnswer(fd, text) != 0) {
        tprintf("answer dropped, the result fifo is full\n");
        return 0;
    }
    // logFormat must hold exactly one %s, which takes the JSON text.
    tprintf(logFormat, text.c_str());
    return static_cast<int>(text.size());
}

// Returns null when cJSON cannot allocate, which callers check before adding keys. A null func
// gives an object without the function key.
cJSON* newAnswer(const char* func) {
    cJSON* object = cJSON_CreateObject();
    if (object != nullptr && func != nullptr) cJSON_AddStringToObject(object, bt_protocol::kKeyFunc, func);
    return object;
}

// Shared by the single-device answer and the list answer, so a device has the same keys in both.
void addDeviceFields(cJSON* object, const device_info_t& device) {
    cJSON_AddStringToObject(object, bt_protocol::kKeyAddr, device.addr);
    cJSON_AddStringToObject(object, bt_protocol::kKeyIcon, device.icon);
    cJSON_AddStringToObject(object, bt_protocol::kKeyName, device.name);
    cJSON_AddStringToObject(object, bt_protocol::kKeyPath, device.path);
    cJSON_AddStringToObject(object, bt_protocol::kKeyClass, device.theclass);
    cJSON_AddNumberToObject(object, bt_protocol::kKeyConnected, device.connected);
}

}  // namespace

int writeAnswer(int fd, const std::string& text) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0) return -1;
    // Without O_NONBLOCK a write to a full pipe would block in the kernel and the time limits here
    // would have no effect.
    if (!(flags & O_NONBLOCK)) fcntl(fd, F_SETFL, flags | O_NONBLOCK);

    // Start only once the whole text fits, then finish it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerWaitMs);
    // Room is tested before the deadline, so a text that fits goes out without sleeping. A
    // 700-byte answer with 500 bytes free sleeps in 10 ms steps until the reader has taken 200
    // more. A text longer than the pipe's capacity can never fit and ends in -1 at the deadline.
    // When the room is unknown (-1) the wait is skipped.
    for (;;) {
        const long room = pipeRoom(fd);
        if (room < 0 || room >= static_cast<long>(text.size())) break;
        if (std::chrono::steady_clock::now() >= deadline) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return writeRest(fd, text.data(), text.size(), kAnswerWaitMs);
}

// The icon decides about the name too: with a null icon both keys are left out, while an icon with
// a null name gives an empty name. connectDevice passes nulls when its command did not start.
int reportDeviceStatus(int fd, const char* func, const char* addr, const char* icon, const char* name, int connected) {
    cJSON* object = newAnswer(func);
    if (object == nullptr) return 0;
    if (addr != nullptr) cJSON_AddStringToObject(object, bt_protocol::kKeyAddr, addr);
    if (icon != nullptr) {
        cJSON_AddStringToObject(object, bt_protocol::kKeyIcon, icon);
        cJSON_AddStringToObject(object, bt_protocol::kKeyName, name != nullptr ? name : "");
    }
    cJSON_AddNumberToObject(object, bt_protocol::kKeyConnected, connected);
    return sendObject(fd, object, "reportDeviceStatus %s\n");
}

int reportDeviceStatus(int fd, const char* func, const device_info_t& device) {
    cJSON* object = newAnswer(func);
    if (object == nullptr) return 0;
    addDeviceFields(object, device);
    return sendObject(fd, object, "reportDeviceStatus %s\n");
}

int reportDeviceStatus(int fd, const char* func, const char* error) {
    cJSON* object = newAnswer(func);
    if (object == nullptr) return 0;
    cJSON_AddStringToObject(object, bt_protocol::kKeyError, error);
    return sendObject(fd, object, "reportDeviceStatus %s\n");
}

// The int as fourth argument selects this overload; ping is sent as the number 1 or 0.
int reportDeviceStatus(int fd, const char* func, const char* addr, int ping) {
    cJSON* object = newAnswer(func);
    if (object == nullptr) return 0;
    if (addr != nullptr) cJSON_AddStringToObject(object, bt_protocol::kKeyAddr, addr);
    cJSON_AddNumberToObject(object, bt_protocol::kKeyPing, ping);
    return sendObject(fd, object, "reportDeviceStatus %s\n");
}

int reportRemoveStatus(int fd, const char* func, const char* addr, int result) {
    cJSON* object = newAnswer(func);
    if (object == nullptr) return 0;
    cJSON_AddStringToObject(object, bt_protocol::kKeyAddr, addr);
    cJSON_AddNumberToObject(object, bt_protocol::kKeyResult, result);
    return sendObject(fd, object, "reportRemoveStatus %s\n");
}

int reportDeviceList(int fd, const char* func, const std::vector<device_info_t>& devices) {
    cJSON* object = newAnswer(func);
    if (object == nullptr) return 0;
    // An empty list leaves the devices key out altogether instead of sending an empty array.
    if (!devices.empty()) {
        cJSON* list = cJSON_AddArrayToObject(object, bt_protocol::kKeyDevices);
        for (const device_info_t& device : devices) {
            cJSON* item = cJSON_CreateObject();
            if (list == nullptr || item == nullptr) {
                // The item does not belong to the array yet, so it needs its own delete, which
                // accepts null. Deleting object also frees the array and the items already in it.
                cJSON_Delete(item);
                cJSON_Delete(object);
                return 0;
            }
            addDeviceFields(item, device);
            // From here the array owns the item.
            cJSON_AddItemToArray(list, item);
        }
    }
    return sendObject(fd, object, "reportDeviceList %s\n");
}
