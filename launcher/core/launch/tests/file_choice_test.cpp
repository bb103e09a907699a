// The file browser's rules: ROM types by extension, the files it lists,
// which system starts a chosen ROM, the time zone page and the upgrade
// hand-off.
#include "file_choice.h"
#include "catalogue_lists.h"
#include "devsim.h"
#include "file_types.h"
#include "launch_handoff.h"
#include "launch_recorder.h"
#include "recent_list.h"
#include "shared_files.h"
#include "system_state.h"
#include "window_types.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The suffix starts at the last dot of the whole string, and a known extension only has to begin
// it, whatever the case of its letters. For "/a.nes/b" the suffix is "nes/b", which begins with
// "nes", so the answer is MENU_FC although the file itself has no dot. The answer -1 stands for no
// built-in type.
TEST(GetFileType, ExtensionsBeginTheSuffix) {
    struct Case {
        const char* name;
        int type;
    };
    const Case cases[] = {
        {"game.NES", MENU_FC}, {"x.unif", MENU_FC}, {"x.gbz", MENU_GBA}, {"x.gba", MENU_GBA}, {"x.GBC", MENU_GB},
        {"x.gb", MENU_GB},     {"x.md", MENU_MD},   {"x.mdx", MENU_MD},  {"x.sgx", MENU_MS},  {"x.gg", MENU_MS},
        {"x.smc.bak", -1},     {"README", -1},      {"x.pce", MENU_PCE}, {"x.cue", MENU_PS},  {"x.zip", -1},
        {"/a.nes/b", MENU_FC},  // the last "." of what it is given
    };
    for (const Case& c : cases) EXPECT_EQ(getFileType(c.name), c.type) << c.name;
}

// Both emulators list "sfc", and the one whose label sorts first also stands first in gEmuList, so
// a test can tell which of two candidates wins.
class WithEmulators : public ::testing::Test {
protected:
    void SetUp() override {
        gEmuList.clear();
        EmuItem snes;
        snes.label = "A SNES";
        snes.launch = "/mnt/SDCARD/Emus/SNES/launch.sh";
        snes.imgpath = "/mnt/SDCARD/Imgs/SNES";
        snes.extlist = {"sfc", "SMC"};
        EmuItem dos;
        dos.label = "B DOS";
        dos.launch = "/mnt/SDCARD/Emus/DOS/launch.sh";
        dos.imgpath = "/mnt/SDCARD/Imgs/DOS";
        dos.extlist = {"exe", "sfc"};
        gEmuList = {snes, dos};
        gRecentList.clear();
        gLaunchHooks = LaunchHooks{};
        // The marker text lets a test show that a launch which did not start left the hand-off
        // file alone.
        devsim::writeFile(kLaunchHandOff, "previous");
    }
    void TearDown() override {
        gEmuList.clear();
        gRecentList.clear();
    }
};

TEST_F(WithEmulators, TheFilesTheBrowserLists) {
    struct Case {
        const char* name;
        const char* path;
        int listed;
    };
    // A name is listed for several separate reasons. "COPYING" must match in capitals while
    // "license" matches in either case, and "Shanghai" has no extension but lies in the zone
    // folder. "game.exe2" passes because the DOS emulator's "exe" begins its suffix. An upgrade
    // image must end in .img, so the .gz and .bin names are left out.
    const Case cases[] = {
        {"COPYING", "/mnt/COPYING", 1},
        {"copying", "/mnt/copying", 0},
        {"LICENSE.txt", "/mnt/LICENSE.txt", 1},
        {"license", "/mnt/license", 1},
        {"game.EXE", "/mnt/game.EXE", 1},
        {"game.exe2", "/mnt/game.exe2", 1},
        {"zorvik_update.img", "/mnt/z", 1},
        {"ZORVIK_update.IMG", "/mnt/z", 1},
        {"zorvik_update.img.gz", "/mnt/z", 0},
        {"zorvik_update.bin", "/mnt/z", 0},
        {"photo.jpg", "/mnt/photo.jpg", 0},
        {"g.nes", "/mnt/g.nes", 1},
        {"Shanghai", "/usr/share/zoneinfo/Asia/Shanghai", 1},
        {"noext", "/mnt/noext", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(file_filter(c.name, c.path), c.listed) << c.name;
}

TEST_F(WithEmulators, WhichSystemStartsAChosenRom) {
    const char kRecord[] = "/tmp/started";
    launchtest::recordFrontEnd(kRecord);
    for (const EmuItem& emu : gEmuList) launchtest::writeRecorder(emu.launch, kRecord);

    // A type with a core starts with its built-in system, even when an emulator lists the extension.
    gEmuList[1].extlist.push_back("nes");
    EXPECT_EQ(launchChosenFile("g.nes", "/mnt/SDCARD/Roms/FC/g.nes"), kLaunchStarted);
    EXPECT_EQ(launchtest::runHandOff(kRecord).args,
              (std::vector<std::string>{"-L", "/usr/zorvik/bin/fceumm_libretro.so", "/mnt/SDCARD/Roms/FC/g.nes"}));
    // The picture path is compared as plain text, so the run of slashes between folder and name is
    // part of the expected value.
    EXPECT_EQ(gRecentList.front().imgpath, "/mnt/SDCARD/Imgs/FC///g.png");

    // A built-in type without a core goes to the first emulator (by label) that lists it.
    EXPECT_EQ(launchChosenFile("Mario.sfc", "/mnt/x/Mario.SFC"), kLaunchStarted);
    launchtest::Started started = launchtest::runHandOff(kRecord);
    // The path reaches the script with its capital .SFC intact; the lower case used for matching
    // must not leak into the argument.
    EXPECT_EQ(started.args, (std::vector<std::string>{"/mnt/x/Mario.SFC"}));
    EXPECT_EQ(gRecentList.front().launch, "/mnt/SDCARD/Emus/SNES/launch.sh");
    EXPECT_EQ(gRecentList.front().imgpath, "/mnt/SDCARD/Imgs/SNES//Mario.png");
    // The entry carries the emulator type and not the built-in type of .sfc, so the Recent page
    // starts it through the emulator again.
    EXPECT_EQ(gRecentList.front().type, MENU_EMU_ROMS);

    EXPECT_EQ(launchChosenFile("doom.exe", "/mnt/doom.exe"), kLaunchStarted);
    EXPECT_EQ(gRecentList.front().launch, "/mnt/SDCARD/Emus/DOS/launch.sh");

    // Refused only when no emulator takes it; a file of no type is simply not started.
    devsim::writeFile(kLaunchHandOff, "previous");
    size_t entries = gRecentList.size();
    // The two results differ on purpose: .gba has a built-in type but nothing here to start it,
    // which is -1, while .txt has no type at all, which is 0.
    EXPECT_EQ(launchChosenFile("g.gba", "/mnt/g.gba"), -1);
    EXPECT_EQ(launchChosenFile("notes.txt", "/mnt/notes.txt"), 0);
    EXPECT_EQ(devsim::readFile(kLaunchHandOff), "previous");
    EXPECT_EQ(gRecentList.size(), entries);
    // The canned front end outlives the test, so it has to be taken away here.
    devsim::clearCanned("retroarch");
}

TEST(TimeZonePage, AZoneFileBecomesTheLinkAndTheSetting) {
    KeyShmInfo shm;
    ASSERT_GE(InitKeyShm(&shm), 0);
    // With the settings file gone, finding the zone in it later proves that this call wrote it.
    devsim::removePath("/mnt/UDISK/system.json");
    EXPECT_EQ(chooseTimeZone("/usr/share/zoneinfo/Asia/Shanghai", &shm, "../res/"), kCloseTimeZonePage);
    char target[PATH_MAX] = {};
    // readlink adds no terminating zero. The zeroed buffer and the length of one less than its
    // size keep the target a valid string.
    ASSERT_GT(readlink("/tmp/localtime", target, sizeof target - 1), 0);
    EXPECT_STREQ(target, "/usr/share/zoneinfo/Asia/Shanghai");
    // The setting is the path below the zone folder, while the link holds the full path.
    EXPECT_STREQ(getTimeZone(), "Asia/Shanghai");
    EXPECT_NE(devsim::readFile("/mnt/UDISK/system.json").find("\"timezone\":\t\"Asia/Shanghai\""), std::string::npos);

    // Nothing outside the zone folder, and no missing file, is taken; the page still closes.
    devsim::writeFile("/tmp/evil", "TZif");
    // The first path climbs three folders to the root and reaches /tmp/evil, which exists, so a
    // check for existence alone would accept it. The second is missing and the third is a folder,
    // not a zone file.
    for (const char* path :
         {"/usr/share/zoneinfo/../../../tmp/evil", "/usr/share/zoneinfo/Nowhere/Town", "/usr/share/zoneinfo/Asia"}) {
        EXPECT_EQ(chooseTimeZone(path, &shm, "../res/"), kCloseTimeZonePage) << path;
        ASSERT_GT(readlink("/tmp/localtime", target, sizeof target - 1), 0);
        EXPECT_STREQ(target, "/usr/share/zoneinfo/Asia/Shanghai") << path;
        EXPECT_STREQ(getTimeZone(), "Asia/Shanghai") << path;
    }
    EXPECT_FALSE(devsim::fileExists("/tmp/localtime.tmp"));
    UninitKeyShm(&shm);
}

TEST(Upgrade, PackagesAndTheHandOff) {
    // Only the start of the name counts here, in either case, so .nes and .bin pass as well. The
    // browser's own list is stricter and wants .img.
    EXPECT_TRUE(isUpgradePackage("zorvik_x.nes"));
    EXPECT_TRUE(isUpgradePackage("ZORVIK_update.bin"));
    EXPECT_FALSE(isUpgradePackage("my_zorvik_x.img"));
    char package[] = "/mnt/SDCARD/zorvik_1.2 'new'.img";
    EXPECT_EQ(tryupgrade(package), kLaunchStarted);
    // The path is stored byte for byte, with its space and quotes and without shell quoting or a
    // line feed.
    EXPECT_EQ(devsim::readFile("/tmp/.try_upgrade_file"), package);
    EXPECT_GE(upgradeSpaceMiB(), 0);
}

}  // namespace
