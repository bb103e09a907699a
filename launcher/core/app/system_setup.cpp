/*
 * Brings the running system in line with the loaded settings. The network time and Wi-Fi steps
 * queue command lines in sPending, and startPending hands each batch to a new thread that joins
 * the one before it, so batches run in call order while the caller goes on. Neither sPending nor
 * sRunner has a lock, so the steps and finishSystemCommands have to be called from one thread. The
 * time zone and audio steps do their work directly in the caller.
 */
#include "system_setup.h"

#include "device_address.h"
#include "system_state.h"
#include "time_zone_link.h"
#include "tool_runner.h"
#include "ui_hooks.h"
#include "utils.h"
#include "zorvik_logger.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Command = std::vector<std::string>;

std::vector<Command> sPending;
std::thread sRunner;

// Queued for the one runner, which starts with the first step's commands.
void runTool(std::initializer_list<const char*> argv) { sPending.emplace_back(argv.begin(), argv.end()); }

void runPending(std::vector<Command> commands) {
    for (const Command& command : commands) {
        std::vector<const char*> argv;
        // These pointers lead into the strings of command, which outlive the run call; the closing
        // null marks the end, as no count is passed.
        for (const std::string& word : command) argv.push_back(word.c_str());
        argv.push_back(nullptr);
        tool_runner::run(argv.data());
    }
}

// Hands the commands queued so far to a runner after the one before.
void startPending() {
    // With network time off and no daemon running nothing is queued, and no thread is started for
    // it.
    if (sPending.empty()) return;
    std::vector<Command> commands;
    commands.swap(sPending);
    // The old thread moves into the new one's closure, because assigning over a joinable
    // std::thread ends the program.
    std::thread previous = std::move(sRunner);
    sRunner = std::thread([previous = std::move(previous), commands = std::move(commands)]() mutable {
        if (previous.joinable()) previous.join();
        runPending(std::move(commands));
    });
}

}  // namespace

void linkSavedTimeZone() {
    const char* zone = getTimeZone();
    if (!zone || !*zone) return;
    // A name that climbs out of the folder is no zone of it.
    if (strstr(zone, "..")) {
        tprintf("time zone %s not used\n", zone);
        return;
    }
    const std::string file = std::string(kZoneInfoFolder) + "/" + zone;
    linkTimeZone(file.c_str());
}

void followNetworkTimeSwitch() {
    const bool running = check_process_exist("ntpd") > 0;
    if (getSyncTimeFromNetworkFlag()) {
        if (running) return;
        runTool({"/etc/init.d/sysntpd", "enable"});
        runTool({"/etc/init.d/ntpd", "restart"});
    } else if (running) {
        runTool({"/etc/init.d/sysntpd", "disable"});
        runTool({"/etc/init.d/ntpd", "stop"});
    }
    startPending();
}

void takeWifiDownWhenOff() {
    if (getWifiFlag() > 0) return;
    tprintf("wifi off\n");
    runTool({"ifconfig", "wlan0", "down"});
    runTool({"killall", "-15", "wpa_supplicant"});
    runTool({"killall", "-15", "udhcpc"});
    startPending();
}

void finishSystemCommands() {
    // A joinable std::thread must not reach its destructor, so this has to run before the process
    // exits normally.
    if (sRunner.joinable()) sRunner.join();
}

void chooseAudioDevice() {
    std::string address;
    if (!gStatusBarSources.getSpecifcBTDev || gStatusBarSources.getSpecifcBTDev("audio", address) <= 0) return;
    // Only an address goes into the device name.
    if (address.empty() || !isDeviceAddress(address)) return;
    char device[128];
    snprintf(device, sizeof device, "bluealsa:HCI=hci0,DEV=%s,PROFILE=a2dp", address.c_str());
    // setenv copies the text, so the local buffer may go; the 1 replaces an AUDIODEV set earlier.
    setenv("AUDIODEV", device, 1);
    tprintf("use bluetooth : %s\n", device);
}
