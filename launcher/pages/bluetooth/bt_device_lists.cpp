/*
 * Keeps the shared device lists consistent between the thread that applies answers and the threads
 * that read them. Waiting works by a counter: a caller notes it, sends its request, then sleeps
 * until broadcast has moved it. The queries take the lock themselves, so a caller must not already
 * hold it.
 */
#include "bt_device_lists.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "atomic_file.h"
#include "device_address.h"
#include "shared_files.h"

void BtDeviceLists::broadcast() {
    ++mAnswers;
    mAnswered.notify_all();
}

bool BtDeviceLists::waitForAnswer(std::unique_lock<std::mutex>& held, uint64_t since,
                                  std::chrono::milliseconds timeout) {
    // The count is tested before sleeping: with since 4 and a broadcast already made, 5 differs
    // and the wait returns true at once.
    return mAnswered.wait_for(held, timeout, [&] { return mAnswers != since; });
}

int BtDeviceLists::countConnected() {
    std::lock_guard<std::mutex> hold(lock);
    int count = 0;
    for (const device_info_t& device : currentDevList) count += device.connected ? 1 : 0;
    return count;
}

void BtDeviceLists::setDisconnected(const std::string& addr) {
    std::lock_guard<std::mutex> hold(lock);
    for (device_info_t& device : currentDevList) {
        if (addr == device.addr) device.connected = false;
    }
}

int BtDeviceLists::getSpecifcBTDev(const char* pattern, std::string& addr) {
    std::string found;
    {
        std::lock_guard<std::mutex> hold(lock);
        for (const device_info_t& device : currentDevList) {
            if (device.connected && deviceIsKind(device, pattern)) {
                found = device.addr;
                break;
            }
        }
    }
    // The lock is released by now, so the file work below keeps no reader of the lists waiting.
    if (found.empty()) return 0;
    addr = found;
    struct stat st;
    // Written once, whole; never through a link planted at the name.
    if (strcmp(pattern, "audio") == 0 && isDeviceAddress(found) && lstat(kBtAudioAddressFile, &st) != 0) {
        replaceFileContent(kBtAudioAddressFile, found.data(), found.size(), 0644);
    }
    return 1;
}

void dropBtAudioAddress() { unlink(kBtAudioAddressFile); }
