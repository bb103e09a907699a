/*
 * Starts and stops the Bluetooth programs in a fixed order, mostly by running commands and waiting
 * for them to end. Switching on first runs the full stop sequence, so it starts from the same
 * state whatever ran before; the same sequence undoes a start whose hci0 stays down. Both jobs
 * sleep between steps and block for seconds, so they need a thread other than the UI's. They
 * report through an event pushed last, after the lists are updated. Reading the devices also needs
 * the reply thread running.
 */
#include "bt_stack.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "bt_control.h"
#include "bt_device_work.h"
#include "bt_protocol.h"
#include "log_text.h"
#include "process_scan.h"
#include "shared_files.h"
#include "sysfs_attr.h"
#include "system_state.h"
#include "tool_runner.h"
#include "zorvik_logger.h"

namespace {

constexpr char kHciattach[] = "/etc/init.d/hciattach";
constexpr char kBluetoothd[] = "/etc/bluetooth/bluetoothd";

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool running(const char* program) { return process_scan::findProgram(program) >= 0; }

// A fixed command; its output and status do not matter.
void run(std::initializer_list<const char*> words) {
    std::vector<const char*> argv(words);
    // The tool runner gets a C-style argument array, which needs a closing null.
    argv.push_back(nullptr);
    tool_runner::Child child;
    if (tool_runner::start(argv[0], argv.data(), tool_runner::kInputFromNull, child) == 0) {
        // Waiting keeps the steps in order: the next command starts after this one has ended.
        tool_runner::waitFor(child.pid);
    }
}

// Lets the jobs keep a plain void* signature while a test can pass its own BtControl.
BtControl& controlOf(void* control) { return control ? *static_cast<BtControl*>(control) : btControl(); }

// One look at hciconfig's report: whether hci0 runs.
bool hciRunning() {
    const char* const argv[] = {"hciconfig", nullptr};
    tool_runner::Reader reader;
    if (tool_runner::startReading(argv, reader, tool_runner::kInputFromNull) != 0) return false;
    bool up = false;
    char line[256];
    // Stops reading at the first matching line; finishReading below is still needed on that path
    // to end the reader.
    while (!up && fgets(line, sizeof line, reader.output)) {
        line[strcspn(line, "\n")] = '\0';
        tprintf("hciconfig: %s\n", logSafeText(line).c_str());
        up = strstr(line, "UP RUNNING") != nullptr;
    }
    tool_runner::finishReading(reader);
    return up;
}

bool bringHciUp() {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHciUpLimitMs);
    // Tries at least once, with the first look after 100 ms. The limit is tested between tries, so
    // a slow command can carry the last one past it.
    do {
        sleepMs(100);
        tprintf("hciconfig hci0 up\n");
        run({"hciconfig", "hci0", "up"});
        if (hciRunning()) return true;
    } while (std::chrono::steady_clock::now() < limit);
    return false;
}

void clearConnections(BtControl& control) {
    std::lock_guard<std::mutex> hold(control.lists.lock);
    for (device_info_t& device : control.lists.currentDevList) device.connected = false;
}

}  // namespace

void runBtStopSequence() {
    if (running("hciattach")) run({kHciattach, "stop"});
    // Without this flag the reply thread idles and reads no answers until the file exists again.
    unlink(kBluetoothReadyFlag);
    // The audio bridge is ended together with bluetoothd, and is left alone when bluetoothd is not
    // found.
    if (running("bluetoothd")) {
        run({kBluetoothd, "stop"});
        run({"killall", "-15", "bluealsa"});
    }
    if (running("btwarden")) run({"killall", "-9", "btwarden"});
    run({"killall", "-9", "bluetoothctl"});
    // The radio goes off last, after the programs that use it were told to end.
    writeSysfsText(kBluetoothRadioSwitch, "0");
}

int turnOnBluetooth(void* control) {
    BtControl& bt = controlOf(control);
    runBtStopSequence();
    sleepMs(500);
    writeSysfsText(kBluetoothRadioSwitch, "1");
    tprintf("hciattach restart in ui\n");
    run({kHciattach, "start"});
    // The fixed sleeps up to the manager's start add up to at least 500 + 5000 + 100 + 500 + 100 =
    // 6200 ms, even when hci0 runs at the first look.
    sleepMs(5000);
    if (!bringHciUp()) {
        tprintf("hci0 not running after %d ms, bluetooth switched off\n", kHciUpLimitMs);
        // Takes back the steps above, then clears the stored switch and the connected flags before
        // the event, so a page that reacts to it reads the final state.
        runBtStopSequence();
        setBluetoothFlag(0);
        clearConnections(bt);
        pushBtEvent(bt.events, BtEvent::SwitchedOff, "turnOnBluetooth");
        return kBtJobDone;
    }
    sleepMs(500);
    run({kBluetoothd, "start"});
    sleepMs(100);
    run({"/usr/bin/bluetoothctl", "power", "on"});
    const char* const daemon[] = {kBtwardenProgram, nullptr};
    // Started detached because it keeps running; waiting for it, as run does, would block the job.
    // A failed start is logged and the job goes on.
    if (tool_runner::startDetached(daemon) != 0) tprintf("start %s fail\n", kBtwardenProgram);
    {
        std::lock_guard<std::mutex> hold(bt.lists.lock);
        // Emptied before the request, so a timeout leaves an empty list and not the devices of the
        // earlier run.
        bt.lists.currentDevList.clear();
    }
    getBluetoothDevices(bt);
    // Pushed after a timeout of the device list too.
    pushBtEvent(bt.events, BtEvent::SwitchedOn, "turnOnBluetooth");
    return kBtJobDone;
}

int turnOffBluetooth(void* control) {
    BtControl& bt = controlOf(control);
    // Sent while the manager may still be reading; the 500 ms give it time to act before the stop
    // sequence kills it.
    bt.requests.send(bt_protocol::kSwitchOff);
    sleepMs(500);
    runBtStopSequence();
    clearConnections(bt);
    // After the stack is down the remembered audio address names no usable output.
    dropBtAudioAddress();
    pushBtEvent(bt.events, BtEvent::SwitchedOff, "turnOffBluetooth");
    return kBtJobDone;
}
