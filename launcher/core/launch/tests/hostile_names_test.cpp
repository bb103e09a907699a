// The hand-off line, run with sh, hands every file name to the program it
// starts unchanged, as one argument, from the right folder with the right
// HOME and NET_PARAM.
#include "catalogue_records.h"
#include "devsim.h"
#include "launch_handoff.h"
#include "launch_recorder.h"
#include "recent_list.h"
#include "window_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using launchtest::runHandOff;
using launchtest::Started;

const char kRecord[] = "/tmp/started";

// Names a shell would take apart or run; the stand-ins reboot, poweroff
// and halt record any call that slips through.
const char* const kHostileNames[] = {
    "it's.nes",
    "say \"hi\".nes",
    "$(reboot).nes",
    "`poweroff`.nes",
    "x; halt; y.nes",
    "'; reboot; '.nes",
    "a && reboot || halt.nes",
    "two  spaces .nes",
    "-L leading dash.nes",
    "line\nfeed.nes",
    "tab\there.nes",
    "back\\slash.nes",
    "glob *?[a].nes",
    "$HOME ${PATH} $1.nes",
    "> out < in | pipe.nes",
    "\xc3\xa9t\xc3\xa9.nes",
};

class HostileNames : public ::testing::Test {
protected:
    void SetUp() override {
        gRecentList.clear();
        gLaunchHooks = LaunchHooks{};
        // Calls recorded by earlier tests must go first, or TearDown would blame them on this one.
        devsim::clearCalls();
        launchtest::recordFrontEnd(kRecord);
    }
    void TearDown() override {
        EXPECT_TRUE(devsim::callsOf("reboot").empty());
        EXPECT_TRUE(devsim::callsOf("poweroff").empty());
        EXPECT_TRUE(devsim::callsOf("halt").empty());
        devsim::clearCanned("retroarch");
        gRecentList.clear();
    }
};

TEST_F(HostileNames, BuiltInSystemROMs) {
    for (const char* name : kHostileNames) {
        std::string rom = std::string("/mnt/SDCARD/Roms/FC/") + name;
        // The ROM is created under the hostile name itself, so the path in the line is that of a
        // real file.
        devsim::writeFile(rom, "rom");
        ASSERT_EQ(defemu_loadrom_internal(name, rom.c_str(), "", MENU_FC, nullptr, "", "", ""), kLaunchStarted);
        Started started = runHandOff(kRecord);
        ASSERT_TRUE(started.ran) << name;
        // runHandOff starts the line in /tmp, so this folder can only come from the line's own
        // change of folder.
        EXPECT_EQ(started.pwd, "/usr/zorvik/bin") << name;
        EXPECT_EQ(started.home, "/mnt/SDCARD/Roms/FC/") << name;
        EXPECT_EQ(started.netParam, "<unset>") << name;
        // Comparing the whole list catches a split as well as a changed name: "two  spaces .nes"
        // without quotes would arrive as several words and lose one of its spaces.
        EXPECT_EQ(started.args, (std::vector<std::string>{"-L", "/usr/zorvik/bin/fceumm_libretro.so", rom})) << name;
    }
}

TEST_F(HostileNames, EmulatorScriptsAndTheirROMs) {
    for (const char* name : kHostileNames) {
        EmuItem emu;
        emu.label = name;
        // The name is used for the emulator's folder as well as for the ROM's folder and file, so
        // both the script path and its argument must survive the shell.
        emu.launch = std::string("/mnt/SDCARD/Emus/") + name + "/launch.sh";
        launchtest::writeRecorder(emu.launch, kRecord);
        std::string rom = std::string("/mnt/SDCARD/Roms/") + name + "/" + name;
        devsim::writeFile(rom, "rom");
        ASSERT_EQ(emu_loadrom_internal(name, &emu, rom.c_str(), "", MENU_EMU_ROMS, nullptr, -1), kLaunchStarted);
        Started started = runHandOff(kRecord);
        ASSERT_TRUE(started.ran) << name;
        // The emulator line changes no folder, so the script sees the /tmp that runHandOff started
        // in.
        EXPECT_EQ(started.pwd, "/tmp") << name;
        EXPECT_EQ(started.netParam, "<unset>") << name;
        EXPECT_EQ(started.args, (std::vector<std::string>{rom})) << name;
    }
}

TEST_F(HostileNames, AppFoldersAreTheWorkingFolder) {
    for (const char* name : kHostileNames) {
        AppItem app;
        app.label = name;
        // The name appears in both the folder and the script, so the folder has to be cut at the
        // last slash and both parts quoted.
        app.launch = std::string("/mnt/SDCARD/Apps/") + name + "/" + name + ".sh";
        launchtest::writeRecorder(app.launch, kRecord);
        ASSERT_EQ(loadapp_internal(&app, MENU_APPS), kLaunchStarted);
        Started started = runHandOff(kRecord);
        ASSERT_TRUE(started.ran) << name;
        // An app gets its own folder as working folder and no arguments, unlike the emulator
        // scripts above.
        EXPECT_EQ(started.pwd, std::string("/mnt/SDCARD/Apps/") + name) << name;
        EXPECT_TRUE(started.args.empty()) << name;
    }
}

TEST_F(HostileNames, JoiningPassesTheHostAddressAsOneWord) {
    EmuItem emu;
    emu.label = "FC";
    emu.launch = "/mnt/SDCARD/Emus/FC/launch.sh";
    launchtest::writeRecorder(emu.launch, kRecord);
    const std::string rom = "/mnt/SDCARD/Roms/FC/it's.nes";
    ASSERT_EQ(emu_loadrom_internal("g", &emu, rom.c_str(), "", MENU_EMU_ROMS, "192.168.1.5", -1), kLaunchStarted);
    Started started = runHandOff(kRecord);
    EXPECT_EQ(started.netParam, "-C 192.168.1.5");
    EXPECT_EQ(started.args, (std::vector<std::string>{rom}));

    ASSERT_EQ(defemu_loadrom_internal("g", rom.c_str(), "", MENU_FC, "192.168.1.5", "", "", ""), kLaunchStarted);
    started = runHandOff(kRecord);
    EXPECT_EQ(started.netParam, "<unset>");
    EXPECT_EQ(started.args,
              (std::vector<std::string>{"-C", "192.168.1.5", "-L", "/usr/zorvik/bin/fceumm_libretro.so", rom}));
}

}  // namespace
