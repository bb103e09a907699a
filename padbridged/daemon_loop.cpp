/*
 * Once a second, carries the state of a switch and of several flag files into the daemon's shared
 * flags and its event sink. For the flag files only existence counts; their contents are not read.
 * Turbo and switch changes are found by comparing with the value kept from the previous pass, so a
 * steady state causes no events or log lines.
 */
#include "daemon_loop.h"

#include <linux/input-event-codes.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <thread>

#include "battery_switch_rumble.h"
#include "disp_driver.h"
#include "port_reader.h"
#include "shared_files.h"

namespace {
// Ties one flag file to one bit. Masks repeat between the two tables because each table drives its
// own atomic: 0x01 is L on the left and R on the right.
struct TurboMapEntry {
    int code;  // not used
    uint8_t mask;
    const char* path;
    const char* name;
};

const TurboMapEntry s_tm_map_turbo_l[] = {
    {0, 0x01, "/tmp/padbridged/turbo_l", "ZORVIK KEY L"},
    {0, 0x02, "/tmp/padbridged/turbo_l2", "ZORVIK KEY L2"},
};
const TurboMapEntry s_tm_map_turbo_r[] = {
    {0, 0x10, "/tmp/padbridged/turbo_a", "ZORVIK KEY A"}, {0, 0x20, "/tmp/padbridged/turbo_b", "ZORVIK KEY B"},
    {0, 0x04, "/tmp/padbridged/turbo_x", "ZORVIK KEY X"}, {0, 0x08, "/tmp/padbridged/turbo_y", "ZORVIK KEY Y"},
    {0, 0x01, "/tmp/padbridged/turbo_r", "ZORVIK KEY R"}, {0, 0x02, "/tmp/padbridged/turbo_r2", "ZORVIK KEY R2"},
};

bool exists(const char* path) { return access(path, F_OK) == 0; }

// Brings the bits in line with the files, one entry at a time. From 0x10, a new turbo_b file gives
// 0x30, and removing turbo_a then leaves 0x20. Load and store are separate steps, so a change made
// by another thread between them would be lost.
template <size_t N>
void follow(const TurboMapEntry (&table)[N], std::atomic<uint8_t>& bits) {
    for (const TurboMapEntry& entry : table) {
        uint8_t current = bits.load();
        bool on = current & entry.mask;
        if (exists(entry.path) && !on) {
            std::printf("enable turbo: %s\n", entry.name);
            bits.store(static_cast<uint8_t>(current | entry.mask));
        } else if (!exists(entry.path) && on) {
            std::printf("disable turbo:%s\n", entry.name);
            bits.store(static_cast<uint8_t>(current & ~entry.mask));
        }
    }
}
}  // namespace

DaemonLoop::DaemonLoop(PadFlags& flags, PadEventSink& sink) : mFlags(flags), mSink(sink) {}

void DaemonLoop::run() {
    for (;;) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        pass();
    }
}

void DaemonLoop::pass() {
    reportFunctionSwitch();
    followTurboFlags();
    mFlags.rotate270.store(exists(kPadRotateFlag));
    // Counts 1, 2, 3, then checks on the fourth pass and starts again.
    if (++mPassCount == kSuspendCheckPasses) {
        mPassCount = 0;
        clearStaleSuspendFlag();
    }
}

void DaemonLoop::reportFunctionSwitch() {
    // Logs the unreadable switch itself.
    int value = readDIPSwitchValue();
    if (value == -1) {
        // Not sent: a -1 switch value reads as "on" to every program. The next
        // readable value is sent again.
        mDipValue = -1;
        return;
    }
    // Because mDipValue starts at -1, the first readable value is always sent. Readings of 0, 0,
    // -1, 0 send the first and the last.
    if (value != mDipValue) mSink.sw(SW_TABLET_MODE, value);
    mDipValue = value;
}

void DaemonLoop::followTurboFlags() {
    follow(s_tm_map_turbo_l, mFlags.turboLeft);
    follow(s_tm_map_turbo_r, mFlags.turboRight);
}

void DaemonLoop::clearStaleSuspendFlag() {
    // The display driver is asked only while the flag exists; a level of zero or below leaves the
    // flag for a later check.
    if (!exists(kSuspendFlag)) return;
    // The key monitor may leave its flag behind after the screen came back.
    if (dispBacklightLevel() > 0) {
        std::printf("padbridged work around suspend for backlight\n");
        unlink(kSuspendFlag);
    }
}
