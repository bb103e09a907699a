// What a launch changes besides the line: the key layout, the recent list,
// the host announcement, the loading screen; and what a refused launch
// leaves alone.
#include "catalogue_records.h"
#include "devsim.h"
#include "launch_handoff.h"
#include "launch_recorder.h"
#include "launcher_key_shm.h"
#include "recent_list.h"
#include "shared_files.h"
#include "window_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using launchtest::runHandOff;

const char kRecord[] = "/tmp/started";
const char kButtonConfig[] = "/sys/module/gpio_keys_polled/parameters/button_config";
// The driver file as the device starts with it, and the two layouts as a
// launch writes them: their characters and the terminating zero byte.
const char kUntouchedButtons[] = "A,B,X,Y,L,R\n";
// The length is given because the string holds a zero byte: eleven characters from A to R plus the
// terminator make 12. Built from the literal alone, the string would stop at 11 and not equal what
// the driver file receives.
const std::string kDefaultButtons("A,B,X,Y,L,R", 12);
const std::string kRotatedButtons("B,Y,A,X,L,R", 12);
const char kPreviousLine[] = "echo the previous game";

// A copy of what the host hook was given. hasImage keeps a null picture apart from an empty path,
// which imgpath alone could not show.
struct HostAnnouncement {
    std::string label, rompath, imgpath, gamelabel;
    bool hasImage;
    int type;
};
// The hooks are plain functions and cannot reach the fixture, so what they see is kept at file
// level and reset in SetUp.
std::vector<HostAnnouncement> sAnnounced;
int sLoadingScreens = 0;

int recordAnnouncement(const char* label, const char* rompath, const char* imgpath, int type, const char* gamelabel) {
    // A null picture is turned into an empty string first, because building a std::string from a
    // null pointer is undefined.
    sAnnounced.push_back({label, rompath, imgpath ? imgpath : "", gamelabel, imgpath != nullptr, type});
    return 0;
}

AppItem appAt(const char* label, const char* launch) {
    AppItem app;
    app.label = label;
    app.launch = launch;
    return app;
}

void countLoadingScreen(const std::string&, const std::string&, const std::string&) { ++sLoadingScreens; }

// Flattens the recent list, front first, into label|launch|rompath|imgpath|type, so that one
// comparison covers order, count and content. An entry without a picture reads
// "Earlier|/e.sh|/r/earlier||23".
std::vector<std::string> recent() {
    std::vector<std::string> out;
    for (const RecentItem& item : gRecentList)
        out.push_back(item.label + "|" + item.launch + "|" + item.rompath + "|" + item.imgpath + "|" +
                      std::to_string(item.type));
    return out;
}

// Each test starts from an untouched driver file, no rotate flag, an empty recent list and a known
// hand-off line, so that any change can be put down to the launch under test.
class HandOffRules : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_GE(InitKeyShm(&sShm), 0);
        // The tests set slots through sShm while the launch code reads them through
        // launcherKeyShm(). Both must be attached, or the slots a test sets would not reach the
        // launch.
        ASSERT_GE(InitKeyShm(launcherKeyShm()), 0);  // the same block
    }

    void SetUp() override {
        gRecentList.clear();
        sAnnounced.clear();
        sLoadingScreens = 0;
        gLaunchHooks = LaunchHooks{countLoadingScreen, recordAnnouncement};
        // Slots live in shared memory and keep their values between tests, so hosting and the
        // rotated layout are switched off here.
        SetKeyShm(&sShm, MONITOR_NETPLAY_MODE, 0);
        SetKeyShm(&sShm, MONITOR_KEYMAP, 0);
        devsim::writeFile(kLaunchHandOff, kPreviousLine);
        devsim::writeFile(kButtonConfig, kUntouchedButtons);
        devsim::removePath(kPadRotateFlag);
        launchtest::recordFrontEnd(kRecord);
        emu.label = "FC";
        emu.launch = "/mnt/SDCARD/Emus/FC/launch.sh";
        // The order matters to the index tests: 0 is fast and 1 is slow.
        emu.launchlist = {{"fast", "/mnt/SDCARD/Emus/FC/fast.sh"}, {"slow", "/mnt/SDCARD/Emus/FC/slow.sh"}};
        for (const std::string& script : {emu.launch, emu.launchlist[0].launch, emu.launchlist[1].launch})
            launchtest::writeRecorder(script, kRecord);
    }
    void TearDown() override {
        devsim::clearCanned("retroarch");
        gRecentList.clear();
        gLaunchHooks = LaunchHooks{};
    }

    std::string buttons() { return devsim::readFile(kButtonConfig); }

    static KeyShmInfo sShm;
    EmuItem emu;
};
KeyShmInfo HandOffRules::sShm;

TEST_F(HandOffRules, RefusedLaunchesChangeNothing) {
    // The rotated layout is chosen so that a launch which got as far as the keys would rewrite the
    // driver file and create the flag. Under the default slot a missing flag would prove nothing.
    SetKeyShm(&sShm, MONITOR_KEYMAP, 1);
    // One earlier entry makes it visible if a refused launch adds to the list, empties it or
    // reorders it.
    add2RecentList(&gRecentList, "Earlier", "/e.sh", "/r/earlier", "", 23, true);
    EmuItem listOnly;
    listOnly.label = "only a launch list";
    listOnly.launchlist = {{"one", "/mnt/SDCARD/Emus/FC/fast.sh"}};
    AppItem noFolder;
    noFolder.label = "bare";
    // An app runs from the folder of its script, and a path without a slash names no folder to
    // change to.
    noFolder.launch = "launch.sh";
    struct Case {
        const char* what;
        // Lambdas without captures convert to this plain function pointer, so the records they
        // need come in as parameters.
        int (*launch)(EmuItem& emu, EmuItem& listOnly, AppItem& app);
    };
    const Case cases[] = {
        {"a built-in type without a core",
         [](EmuItem&, EmuItem&, AppItem&) {
             return defemu_loadrom_internal("g", "/mnt/SDCARD/Roms/SFC/g.sfc", "", MENU_SFC, nullptr, "", "", "");
         }},
        {"the search type without an emulator",
         [](EmuItem&, EmuItem&, AppItem&) {
             // The ROM's .nes does not help: the type passed in decides, and the search type has
             // no built-in system of its own.
             return defemu_loadrom_internal("g", "/r/g.nes", "", MENU_SEARCH_ALL, nullptr, "", "", "");
         }},
        {"NEOGEO without .zip",
         [](EmuItem&, EmuItem&, AppItem&) {
             return defemu_loadrom_internal("g", "/mnt/SDCARD/Roms/NEOGEO/g.7z", "", MENU_NEOGEO, nullptr, "", "", "");
         }},
        {"NEOGEO with .zip only in its folder's name",
         [](EmuItem&, EmuItem&, AppItem&) {
             // The path contains ".zip", but only in the folder, so a plain search of the whole
             // path would wrongly accept this .7z file.
             return defemu_loadrom_internal("g", "/r/a.zip/g.7z", "", MENU_NEOGEO, nullptr, "", "", "");
         }},
        {"a host address that is no IPv4 address",
         [](EmuItem& emu, EmuItem&, AppItem&) {
             // The address becomes part of a shell line, so anything beyond four dotted numbers is
             // turned down before the line is built.
             return emu_loadrom_internal("g", &emu, "/r/g.nes", "", MENU_EMU_ROMS, "1.2.3.4; reboot", -1);
         }},
        {"a built-in launch joining a host name",
         [](EmuItem&, EmuItem&, AppItem&) {
             return defemu_loadrom_internal("g", "/r/g.nes", "", MENU_FC, "host.local", "", "", "");
         }},
        {"an IPv6 host",
         [](EmuItem& emu, EmuItem&, AppItem&) {
             return emu_loadrom_internal("g", &emu, "/r/g.nes", "", MENU_EMU_ROMS, "::1", -1);
         }},
        {"no emulator",
         [](EmuItem&, EmuItem&, AppItem&) {
             return emu_loadrom_internal("g", nullptr, "/r/g.nes", "", MENU_EMU_ROMS, nullptr, -1);
         }},
        {"an emulator without its own launch script",
         [](EmuItem&, EmuItem& listOnly, AppItem&) {
             // Index -1 asks for the emulator's own script, which is empty here. The launch list
             // entry is not used in its place.
             return emu_loadrom_internal("g", &listOnly, "/r/g.nes", "", MENU_EMU_ROMS, nullptr, -1);
         }},
        {"an app launch path without a folder",
         [](EmuItem&, EmuItem&, AppItem& app) { return loadapp_internal(&app, MENU_APPS); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.launch(emu, listOnly, noFolder), -1) << c.what;
        EXPECT_EQ(devsim::readFile(kLaunchHandOff), kPreviousLine) << c.what;
        EXPECT_EQ(buttons(), kUntouchedButtons) << c.what;
        EXPECT_FALSE(devsim::fileExists(kPadRotateFlag)) << c.what;
        EXPECT_EQ(recent(), (std::vector<std::string>{"Earlier|/e.sh|/r/earlier||23"})) << c.what;
    }
    // Counted over the whole table: no case got as far as the loading screen or the host hook
    // before it was refused.
    EXPECT_EQ(sLoadingScreens, 0);
    EXPECT_TRUE(sAnnounced.empty());
}

TEST_F(HandOffRules, AHandOffFileThatCannotBeWrittenRefusesTheLaunch) {
    // A folder where the temporary file goes makes every write fail.
    devsim::makeFolders(std::string(kLaunchHandOff) + ".tmp");
    // With the rotated slot set, an untouched driver file shows that the keys are changed only
    // once the line has been written. The other order would leave a rotated pad behind a launch
    // that never happens.
    SetKeyShm(&sShm, MONITOR_KEYMAP, 1);
    AppItem app = appAt("App", "/mnt/SDCARD/Apps/a/go.sh");
    EXPECT_EQ(loadapp_internal(&app, MENU_APPS), -1);
    EXPECT_EQ(emu_loadrom_internal("g", &emu, "/r/g.nes", "", MENU_EMU_ROMS, nullptr, -1), -1);
    EXPECT_EQ(defemu_loadrom_internal("g", "/r/g.nes", "", MENU_FC, nullptr, "", "", ""), -1);
    // The folder must go before the next test, whose launches write the same temporary file.
    devsim::removePath(std::string(kLaunchHandOff) + ".tmp");
    // The new line goes to the temporary file first, so a failed write leaves the old line whole.
    EXPECT_EQ(devsim::readFile(kLaunchHandOff), kPreviousLine);
    EXPECT_EQ(buttons(), kUntouchedButtons);
    EXPECT_FALSE(devsim::fileExists(kPadRotateFlag));
    EXPECT_TRUE(gRecentList.empty());
}

// Slot 1 rotates the buttons, and slots 0 and 2 both give the default layout.
TEST_F(HandOffRules, TheKeyLayoutFollowsItsSlot) {
    struct Case {
        int slot;
        const std::string& buttons;
        bool rotated;
    };
    // Each rotated launch is followed by a default one, so the second has to remove the flag the
    // first created, not merely leave it out. The return to slot 1 shows that the flag is created
    // again.
    for (const Case& c : {Case{1, kRotatedButtons, true}, Case{0, kDefaultButtons, false},
                          Case{1, kRotatedButtons, true}, Case{2, kDefaultButtons, false}}) {
        SetKeyShm(&sShm, MONITOR_KEYMAP, c.slot);
        ASSERT_EQ(emu_loadrom_internal("g", &emu, "/r/g.nes", "", MENU_EMU_ROMS, nullptr, -1), kLaunchStarted);
        EXPECT_EQ(buttons(), c.buttons) << c.slot;
        EXPECT_EQ(devsim::fileExists(kPadRotateFlag), c.rotated) << c.slot;
    }
    AppItem app = appAt("App", "/mnt/SDCARD/Apps/a/go.sh");
    SetKeyShm(&sShm, MONITOR_KEYMAP, 1);
    ASSERT_EQ(loadapp_internal(&app, MENU_APPS), kLaunchStarted);  // apps keep the layout as it is
    // The last emulator launch, with slot 2, left the default layout. The slot now asks for
    // rotation, yet the app launch does not apply it.
    EXPECT_EQ(buttons(), kDefaultButtons);
}

TEST_F(HandOffRules, LaunchListEntriesAndTheRecentEntry) {
    const char* rom = "/mnt/SDCARD/Roms/FC/Hero.nes";
    struct Case {
        int index;
        std::string ran;
    };
    // Indexes 1 and 0 pick their entries from the list of two. Both -1 and 2, one past the end,
    // fall back to the emulator's own script.
    for (const Case& c : {Case{1, "slow"}, Case{0, "fast"}, Case{-1, "own"}, Case{2, "own"}}) {
        // SetUp points the three scripts at one record. Separate records are needed here to tell
        // which script ran.
        launchtest::writeRecorder(emu.launchlist[0].launch, "/tmp/fast");
        launchtest::writeRecorder(emu.launchlist[1].launch, "/tmp/slow");
        launchtest::writeRecorder(emu.launch, "/tmp/own");
        ASSERT_EQ(emu_loadrom_internal("Hero", &emu, rom, "/i/Hero.png", MENU_SEARCH_EMU, nullptr, c.index),
                  kLaunchStarted);
        EXPECT_TRUE(runHandOff("/tmp/" + c.ran).ran) << c.index;
    }
    // From any list, the Recent page shows it as a ROM of its emulator, under the emulator's own script.
    EXPECT_EQ(recent(),
              (std::vector<std::string>{"Hero|/mnt/SDCARD/Emus/FC/launch.sh|" + std::string(rom) + "|/i/Hero.png|23"}));
    ASSERT_EQ(emu_loadrom_internal("Hero", &emu, rom, "", MENU_SEARCH_ALL, nullptr, -1), kLaunchStarted);
    // The repeated ROM replaces its entry instead of adding one. The new entry also takes the
    // empty picture path, as the last list in this test shows.
    EXPECT_EQ(gRecentList.size(), 1u);
    EXPECT_EQ(gRecentList.front().type, MENU_EMU_ROMS);

    ASSERT_EQ(defemu_loadrom_internal("Hero", rom, "/i/h.png", MENU_FC, nullptr, "", "", ""), kLaunchStarted);
    AppItem app = appAt("Files", "/usr/zorvik/apps/files/run.sh");
    ASSERT_EQ(loadapp_internal(&app, MENU_PORTS), kLaunchStarted);
    // The newest comes first. The built-in launch of the same ROM stands as an entry of its own,
    // with an empty script and type 7, beside the emulator's entry with type 23. An app has no ROM
    // or picture, so those fields are empty.
    EXPECT_EQ(recent(), (std::vector<std::string>{"Files|/usr/zorvik/apps/files/run.sh|||47",
                                                  "Hero||" + std::string(rom) + "|/i/h.png|7",
                                                  "Hero|/mnt/SDCARD/Emus/FC/launch.sh|" + std::string(rom) + "||23"}));
    EXPECT_TRUE(gRecentListChanged);
}

TEST_F(HandOffRules, HostingAnnouncesTheGame) {
    SetKeyShm(&sShm, MONITOR_NETPLAY_MODE, 1);
    const char* rom = "/mnt/SDCARD/Roms/FC/Hero.nes";
    ASSERT_EQ(emu_loadrom_internal("Hero", &emu, rom, "/i/Hero.png", MENU_SEARCH_EMU, nullptr, -1), kLaunchStarted);
    // An emulator's script learns from NET_PARAM that it hosts, while the built-in front end gets
    // -H as its first argument.
    EXPECT_EQ(runHandOff(kRecord).netParam, "-H");
    ASSERT_EQ(defemu_loadrom_internal("Hero", rom, "/i/Hero.png", MENU_FC, nullptr, "", "", ""), kLaunchStarted);
    EXPECT_EQ(runHandOff(kRecord).args,
              (std::vector<std::string>{"-H", "-L", "/usr/zorvik/bin/fceumm_libretro.so", rom}));
    ASSERT_EQ(sAnnounced.size(), 2u);
    EXPECT_EQ(sAnnounced[0].imgpath, "/i/Hero.png");
    // The launch came from the search, but the announcement carries the emulator type, as the
    // recent entry does.
    EXPECT_EQ(sAnnounced[0].type, MENU_EMU_ROMS);
    EXPECT_EQ(sAnnounced[0].gamelabel, "FC");
    EXPECT_FALSE(sAnnounced[1].hasImage);  // the hall takes the ROM's thumbnail
    EXPECT_EQ(sAnnounced[1].type, MENU_FC);
    EXPECT_EQ(sAnnounced[1].gamelabel, "FC");

    // Joining another console's game announces nothing, whatever the mode.
    ASSERT_EQ(emu_loadrom_internal("Hero", &emu, rom, "", MENU_EMU_ROMS, "10.0.0.2", -1), kLaunchStarted);
    EXPECT_EQ(sAnnounced.size(), 2u);
    gLaunchHooks.createHostFile = nullptr;  // no hall: the launch goes on
    EXPECT_EQ(defemu_loadrom_internal("Hero", rom, "", MENU_FC, nullptr, "", "", ""), kLaunchStarted);
}

// HOME is the system's ROM folder, written with its closing slash, and the core's file name
// follows from the type: "fceumm" becomes /usr/zorvik/bin/fceumm_libretro.so.
TEST_F(HandOffRules, BuiltInSystemsAndTheirLoadingScreen) {
    struct Case {
        int type;
        const char* rom;
        const char* core;
        const char* home;
    };
    const Case cases[] = {
        {MENU_FC, "/mnt/SDCARD/Roms/FC/g.nes", "fceumm", "/mnt/SDCARD/Roms/FC/"},
        {MENU_NEOGEO, "/mnt/SDCARD/Roms/NEOGEO/mslug.zip", "fbalpha2012_neogeo", "/mnt/SDCARD/Roms/NEOGEO/"},
        {MENU_ARCADE, "/mnt/SDCARD/Roms/ARCADE/sf2.zip", "fbalpha2012", "/mnt/SDCARD/Roms/ARCADE/"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(defemu_loadrom_internal("g", c.rom, "", c.type, nullptr, "bg", "", ""), kLaunchStarted) << c.type;
        launchtest::Started started = runHandOff(kRecord);
        EXPECT_EQ(started.home, c.home);
        EXPECT_EQ(started.args,
                  (std::vector<std::string>{"-L", std::string("/usr/zorvik/bin/") + c.core + "_libretro.so", c.rom}));
    }
    EXPECT_GE(sLoadingScreens, 2);  // FC and NEOGEO always; the arcade core only with a swap file
}

// Two partitions on the card and a kernel.img at its root stand for a card of the other platform.
// The BIOS lies in the system folder there, so the launch copies it beside the game.
TEST_F(HandOffRules, OtherPlatformCardsKeepGamesAndTheBiosApart) {
    devsim::writeFile("/sys/block/mmcblk0/mmcblk0p1/partition", "1\n");
    devsim::writeFile("/sys/block/mmcblk0/mmcblk0p2/partition", "2\n");
    devsim::writeFile("/mnt/SDCARD/kernel.img", "k");
    // The zero byte in the middle shows that the copy is binary: 4 + 1 + 5 bytes make the length
    // 10, where a copy as a C string would stop after "bios".
    devsim::writeFile("/mnt/P2EXT/system/neogeo.zip", std::string("bios\0bytes", 10));
    const char* rom = "/mnt/P2EXT/roms/neogeo/mslug.zip";
    devsim::writeFile(rom, "rom");
    ASSERT_EQ(defemu_loadrom_internal("g", rom, "", MENU_NEOGEO, nullptr, "", "", ""), kLaunchStarted);
    EXPECT_EQ(devsim::readFile("/mnt/P2EXT/roms/neogeo/neogeo.zip"), std::string("bios\0bytes", 10));
    // On this card HOME is the game's folder without a closing slash, unlike the built-in ROM
    // folders.
    EXPECT_EQ(runHandOff(kRecord).home, "/mnt/P2EXT/roms/neogeo");
    // A BIOS beside the game stays as it is.
    devsim::writeFile("/mnt/P2EXT/roms/neogeo/neogeo.zip", "own");
    ASSERT_EQ(defemu_loadrom_internal("g", rom, "", MENU_NEOGEO, nullptr, "", "", ""), kLaunchStarted);
    EXPECT_EQ(devsim::readFile("/mnt/P2EXT/roms/neogeo/neogeo.zip"), "own");
    // The card markers would turn later launches in this program into launches from the other
    // platform's card.
    devsim::removePath("/sys/block/mmcblk0/mmcblk0p2");
    devsim::removePath("/mnt/SDCARD/kernel.img");
}

// The picture path swaps Roms for Imgs and puts .png in place of what follows the last dot. In
// "Roms/a.b/Hero" that dot belongs to the folder, so the cut leaves "Imgs/a" and the result is
// Imgs/a.png. The Roms folder is also found further inside a path, and what stands before it is
// dropped.
TEST(MakeThumbPath, PicturesBesideTheRomFolder) {
    devsim::writeFile("/mnt/SDCARD/Imgs/FC/Hero.png", "png");
    devsim::writeFile("/mnt/SDCARD/Imgs/a.png", "png");
    // A folder with a picture's name shows that existing is not enough; the thumbnail has to be a
    // file.
    devsim::makeFolders("/mnt/SDCARD/Imgs/FC/Folder.png");
    const std::string fallback = kDefaultThumb;
    struct Case {
        const char* rom;
        std::string thumb;
    };
    const Case cases[] = {
        {"/mnt/SDCARD/Roms/FC/Hero.nes", "/mnt/SDCARD/Imgs/FC/Hero.png"},
        {"/mnt/SDCARD/Roms/FC/Villain.nes", fallback},            // no picture
        {"/mnt/SDCARD/Roms/FC/Hero", fallback},                   // no extension
        {"/mnt/SDCARD/Roms/a.b/Hero", "/mnt/SDCARD/Imgs/a.png"},  // the folder's dot
        {"/mnt/SDCARD/Roms/FC/Folder.zip", fallback},             // a folder is no picture
        {"/x/mnt/SDCARD/Roms/FC/Hero.nes", "/mnt/SDCARD/Imgs/FC/Hero.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(makeThumbPath(c.rom, fallback), c.thumb) << c.rom;
}

}  // namespace
