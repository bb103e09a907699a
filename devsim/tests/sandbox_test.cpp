// The device must keep everything a test does away from the host: its own
// /tmp, /mnt and /sys, no network but loopback, its own processes, and the
// power and radio tools replaced by stand-ins.
#include "devsim.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <net/if.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Compared with the f_type that statfs reports, so the tests tell a mount by its kind and not by
// what it happens to hold.
constexpr long kTmpfsMagic = 0x01021994;
constexpr long kSysfsMagic = 0x62656572;

// Gives -1 when statfs fails, which equals none of the magic numbers, so a missing path fails the
// equality checks.
long fsType(const char* path) {
    struct statfs fs;
    return statfs(path, &fs) == 0 ? static_cast<long>(fs.f_type) : -1;
}

// Lists names in the order readdir gives them, which is unspecified. A folder that cannot be
// opened gives an empty list, just as an empty folder does.
std::vector<std::string> entries(const std::string& path) {
    std::vector<std::string> names;
    if (DIR* d = opendir(path.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        closedir(d);
    }
    return names;
}

// For comparing with a fixed list, which needs a settled order.
std::vector<std::string> sortedEntries(const std::string& path) {
    std::vector<std::string> names = entries(path);
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Sandbox, TmpVarAndMntAreFreshPrivateFolders) {
    for (const char* path : {"/tmp", "/var", "/mnt/UDISK", "/mnt/SDCARD"}) {
        EXPECT_EQ(fsType(path), kTmpfsMagic) << path;
    }
    // Nothing but the device's own, also when the checkout lies below one
    // of them on the host: /tmp holds at most what this test leaves there.
    for (const std::string& name : entries("/tmp")) EXPECT_EQ(name, "stay_awake");
    // The whole list is compared, so one extra entry from the host would fail here.
    EXPECT_EQ(sortedEntries("/var"), std::vector<std::string>{"padbridged"});
    EXPECT_EQ(sortedEntries("/mnt"), (std::vector<std::string>{"SDCARD", "UDISK"}));
    // The tmpfs check above has already shown that both folders exist; entries() alone would also
    // return nothing for a missing one.
    EXPECT_TRUE(entries("/mnt/UDISK").empty());
    EXPECT_TRUE(entries("/mnt/SDCARD").empty());
    // The writes come last because they would spoil the emptiness checks above.
    EXPECT_EQ(devsim::writeFile("/mnt/UDISK/system.json", "{}"), 0);
    EXPECT_EQ(devsim::writeFile("/tmp/stay_awake", ""), 0);
}

// Compares one character more than the folder's length, so the slash must match too: with folder
// "/b", the path "/b/x" is inside, but "/bx" and "/b" itself are not.
bool inFolder(const std::string& path, const std::string& folder) {
    return path.compare(0, folder.size() + 1, folder + "/") == 0;
}

// The trees lie at the same places in every run, wherever the checkout is:
// this program and the sources.
TEST(Sandbox, SourceAndBuildTreesAtTheirFixedPlaces) {
    // readlink writes no terminator; the zeroed buffer and the size less one leave room for it, so
    // exe can be used as a string.
    char exe[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    EXPECT_TRUE(inFolder(exe, ZORVIK_BINARY_DIR)) << exe;
    // Also shows that the source tree is there, so that the failing write below says something
    // about its mode and not about a missing folder.
    EXPECT_TRUE(devsim::fileExists(ZORVIK_SOURCE_DIR "/devsim/run"));
    // Read-only: a test cannot change the checkout.
    EXPECT_NE(devsim::writeFile(ZORVIK_SOURCE_DIR "/devsim/written-by-a-test", ""), 0);
}

TEST(Sandbox, SysIsTheFakeTreeNotTheKernels) {
    EXPECT_NE(fsType("/sys"), kSysfsMagic);
    // The kernel's own sysfs has this folder, so its absence tells the two trees apart.
    EXPECT_FALSE(devsim::fileExists("/sys/kernel"));
    // The line feed is part of the value, as with a real sysfs attribute.
    EXPECT_EQ(devsim::readFile("/sys/class/power_supply/axp2202-battery/capacity"), "80\n");
    // The power state file takes what a suspend writes, and nothing sleeps.
    EXPECT_EQ(devsim::runProgram({"/bin/sh", "-c", "echo mem > /sys/power/state"}).status, 0);
    // Getting back the written word shows that the file just stores it; the kernel's own would
    // list the sleep states it supports.
    EXPECT_EQ(devsim::readFile("/sys/power/state"), "mem\n");
}

TEST(Sandbox, FakeSysHoldsTheBoardsAttributes) {
    for (const char* path : {"/sys/devices/virtual/disp/disp/attr/enhance_bright",
                             "/sys/devices/virtual/disp/disp/attr/enhance_contrast",
                             "/sys/devices/virtual/disp/disp/attr/enhance_saturation",
                             "/sys/devices/virtual/disp/disp/attr/color_temperature",
                             "/sys/class/led_anim/effect_enable",
                             "/sys/class/led_anim/effect_lr",
                             "/sys/class/led_anim/effect_m",
                             "/sys/class/led_anim/effect_rgb_hex_lr",
                             "/sys/class/led_anim/effect_rgb_hex_m",
                             "/sys/class/led_anim/effect_cycles_lr",
                             "/sys/class/led_anim/effect_duration_lr",
                             "/sys/class/led_anim/max_scale",
                             "/sys/class/power_supply/axp2202-battery/status",
                             "/sys/class/power_supply/axp2202-battery/temp",
                             "/sys/class/power_supply/axp2202-usb/online",
                             "/sys/class/motor/voltage",
                             "/sys/class/gpio/export",
                             "/sys/class/gpio/gpio110/value",
                             "/sys/class/gpio/gpio114/value",
                             "/sys/class/gpio/gpio227/value",
                             "/sys/class/gpio/gpio243/value",
                             "/sys/class/gpio/gpio243/direction",
                             "/sys/module/gpio_keys_polled/parameters/button_config",
                             "/sys/devices/system/cpu/cpu0/cpufreq/scaling_governor",
                             "/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_cur_freq",
                             "/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq",
                             "/sys/block/mmcblk0/mmcblk0p1",
                             "/sys/class/rfkill/rfkill0/state"}) {
        // EXPECT and not ASSERT, so one run names every missing attribute.
        EXPECT_TRUE(devsim::fileExists(path)) << path;
    }
    // A test reshapes the tree as it needs.
    EXPECT_EQ(devsim::writeFile("/sys/block/mmcblk0/mmcblk0p2/size", "100\n"), 0);
    // Must stay after the loop, which expects this attribute to exist.
    EXPECT_EQ(devsim::removePath("/sys/class/motor/voltage"), 0);
    EXPECT_FALSE(devsim::fileExists("/sys/class/motor/voltage"));
}

TEST(Sandbox, EtcHoldsTheDevicesFilesAndTakesChanges) {
    constexpr long kOverlayMagic = 0x794c7630;
    EXPECT_EQ(fsType("/etc"), kOverlayMagic);  // changes land in the run, not on the host
    // The leading line feed ties the match to the start of a line, so a longer key that merely
    // ends in "ssid=" does not count.
    EXPECT_NE(devsim::readFile("/etc/wifi/hostapd.conf").find("\nssid="), std::string::npos);
    EXPECT_TRUE(devsim::fileExists("/etc/wifi/wpa_supplicant.conf"));
    EXPECT_TRUE(devsim::fileExists("/etc/wifi/sockets"));
    EXPECT_FALSE(devsim::readFile("/etc/version").empty());
    EXPECT_TRUE(devsim::fileExists("/etc/passwd"));  // the host's own files stay readable
    // Replaces the whole file, so it has to follow the search above: "ssid=" would then be the
    // first line, with no line feed before it.
    ASSERT_EQ(devsim::writeFile("/etc/wifi/hostapd.conf", "ssid=changed\n"), 0);
    EXPECT_EQ(devsim::readFile("/etc/wifi/hostapd.conf"), "ssid=changed\n");
}

TEST(Sandbox, OnlyLoopbackNetwork) {
    std::vector<std::string> names;
    // The array ends with an entry whose index is 0. The names are copied into strings before the
    // array is freed. If the call fails, the list stays empty and the comparison with "lo" fails.
    if (struct if_nameindex* ifs = if_nameindex()) {
        for (struct if_nameindex* i = ifs; i->if_index != 0; ++i) names.push_back(i->if_name);
        if_freenameindex(ifs);
    }
    EXPECT_EQ(names, std::vector<std::string>{"lo"});
}

TEST(Sandbox, OwnProcessesOnly) {
    int processes = 0;
    // Folders in /proc whose names are all digits are processes.
    for (const std::string& name : entries("/proc"))
        if (name.find_first_not_of("0123456789") == std::string::npos) ++processes;
    // bwrap, devsim-init and this test.
    EXPECT_LE(processes, 5);
    // Numbering starts at 1 in a new process namespace, so a low pid shows that this program does
    // not share the host's.
    EXPECT_LE(getpid(), 10);
}

TEST(Sandbox, DevIsWritableAndHoldsTheStandInNodes) {
    EXPECT_TRUE(devsim::fileExists("/dev/input"));
    for (const char* node : {"/dev/disp", "/dev/uinput", "/dev/fb0", "/dev/null", "/dev/log"})
        EXPECT_TRUE(devsim::fileExists(node)) << node;
    // Creates a node and takes it away again, so /dev is left as it was found.
    EXPECT_EQ(devsim::writeFile("/dev/dsp1", ""), 0);
    EXPECT_EQ(devsim::removePath("/dev/dsp1"), 0);
}

TEST(Sandbox, PowerToolsAreStandIns) {
    // Calls recorded earlier would otherwise appear in the exact comparison below.
    ASSERT_EQ(devsim::clearCalls(), 0);
    // The shell returns the status of the last command, here killall; whether the other three ran
    // is seen from the record.
    EXPECT_EQ(devsim::runProgram({"/bin/sh", "-c", "poweroff; reboot; /sbin/poweroff -f; killall -9 x"}).status, 0);
    // Calls are recorded under the bare tool name: "/sbin/poweroff -f" becomes "poweroff", "-f".
    std::vector<devsim::Call> want = {{"poweroff"}, {"reboot"}, {"poweroff", "-f"}, {"killall", "-9", "x"}};
    EXPECT_EQ(devsim::calls(), want);
}

}  // namespace
