// The launcher's picture of Bluetooth devices, shared by the reply
// thread, the Bluetooth page, the status bar, the audio re-open and the
// hot-plug thread. Every access to the three lists, to any field of their
// records and to threadRun holds `lock`; no other lock is taken inside it,
// and no request is written while it is held.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "bt_device.h"

struct BtDeviceLists {
    std::mutex lock;
    std::vector<device_info_t> currentDevList;  // the known (paired) devices
    std::vector<device_info_t> newDevList;      // found by the running scan, not known
    std::vector<std::string> removedDevList;    // reported removed, not yet dropped by the page
    bool threadRun = false;                     // the reply thread shall run
    // While set the reply thread asks for each known device's state.
    std::atomic<bool> checkCurrentDevices{false};

    // Wakes every waitForAnswer; the caller holds `lock`. Done after a
    // connect, remove or device-list answer was applied.
    void broadcast();
    // The number of broadcasts so far; the caller holds `lock`. Taken
    // before a request is written, so an answer that comes before the wait
    // begins still ends it.
    uint64_t answersSoFar() const { return mAnswers; }
    // Waits, holding `held` (a lock of `lock`), until a broadcast after
    // `since` or the timeout: true when one came, false when the time ran
    // out. Any broadcast counts, also one made for another answer.
    bool waitForAnswer(std::unique_lock<std::mutex>& held, uint64_t since, std::chrono::milliseconds timeout);

    // Known devices that are connected.
    int countConnected();
    // 1 with the address of the first connected known device whose kind
    // holds pattern, else 0 and addr unchanged. With "audio" the address
    // also goes to "/tmp/btdev_addr" when that file does not exist yet.
    int getSpecifcBTDev(const char* pattern, std::string& addr);
    // Clears the connected flag of every known device at addr (its audio
    // output could not be opened).
    void setDisconnected(const std::string& addr);

private:
    std::condition_variable mAnswered;
    uint64_t mAnswers = 0;  // counts broadcasts, so a spurious wake-up is no answer
};

// The "/tmp/btdev_addr" flag: the audio device in use, for the video player.
void dropBtAudioAddress();
