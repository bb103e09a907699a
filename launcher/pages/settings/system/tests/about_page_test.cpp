// The About page: each value's parser over the shapes its source takes
// (tables), and the page built from the simulated device's sources, with
// the card's file system missing, too small and real.
#include "about_page.h"
#include "about_values.h"
#include "device_serial.h"
#include "devsim.h"
#include "lang.h"
#include "langutil.h"
#include "settings_fixture.h"
#include "theme_fixture.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <string>
#include <vector>

namespace {

// A one-digit day is padded with a space in the source, and the space must become 0: "Dec  6 2026"
// gives "20261206". The empty date shows what missing characters turn into: the leading 20 stays
// and the other six digits are 0.
TEST(AboutValues, BuildDates) {
    struct Case {
        const char* date;
        const char* shown;
    } cases[] = {{"Apr 10 2024", "20240410"},
                 {"Dec  6 2026", "20261206"},
                 {"Jan  1 2030", "20300101"},
                 {"Foo 10 2024", "20240010"},
                 {"", "20000000"}};
    for (const Case& c : cases) EXPECT_EQ(uiVersionText(c.date), c.shown) << c.date;
}

// The version ends in a space and the text after "SMP PREEMPT" keeps its own, hence the two spaces
// in "5.15.104  Tue". The match needs no word end, so PREEMPT_DYNAMIC leaves "_DYNAMIC". In the
// last case "5.4.0 " takes 6 bytes, the second space 1 and the digits 56, which makes the limit of
// 63.
TEST(AboutValues, KernelVersions) {
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Linux version 5.15.104 (builder@host) (gcc 10.3) #1 SMP PREEMPT Tue Apr 9 2024\n",
         "5.15.104  Tue Apr 9 2024"},
        {"Linux version 6.1.0-18-amd64 (debian-kernel) #1 SMP PREEMPT_DYNAMIC Debian\n", "6.1.0 _DYNAMIC Debian"},
        {"Linux version 4.9.191 (me@box) #3 Mon\n", "4.9.191 "},
        {"Linux version x.y (me)\n", "0.0.0 "},
        {"", "0.0.0 "},
        {"Linux version 5.4.0 #1 SMP PREEMPT\tafter tab", "5.4.0 "},
        {"Linux version 5.4.0 #1 SMP PREEMPT 0123456789012345678901234567890123456789012345678901234567890123456789",
         "5.4.0  01234567890123456789012345678901234567890123456789012345"},
    };
    for (const Case& c : cases) EXPECT_EQ(linuxVersionText(c.text), c.shown) << c.text;
}

// An exact multiple also moves up a step: 960 is 30 * 32 and gives 31 * 32 = 992, while 992 gives
// 1024.
TEST(AboutValues, MemoryRoundsUpToTheNext32Megabytes) {
    struct Case {
        int megabytes;
        const char* shown;
    } cases[] = {{976, "992M"}, {991, "992M"}, {960, "992M"}, {992, "1024M"}, {0, "32M"}};
    for (const Case& c : cases) {
        // The extra 512 kB must be dropped, not rounded: 991.5 MB taken as 992 would show "1024M".
        const std::string line = "MemTotal:       " + std::to_string(c.megabytes * 1024 + 512) + " kB\n";
        EXPECT_EQ(memoryText(line.c_str()), c.shown) << line;
    }
    EXPECT_EQ(memoryText("MemTotal: nothing"), "32M");
}

// Clocks are cut to whole MHz, so 1199999 kHz shows 1199. The 300 in the first call must leave no
// trace, as the temperature is switched off there.
TEST(AboutValues, CpuClocksAndTheBatteryTemperature) {
    EXPECT_EQ(cpuText(1200000, 2000000, false, 300), "1200/2000MHz");
    EXPECT_EQ(cpuText(1199999, 408999, true, 305), "1199/408MHz BAT:30.5 C");
    EXPECT_EQ(cpuText(0, 0, true, 0), "0/0MHz BAT:0.0 C");
}

// A block size of 1 lets the cases sit one byte either side of the 256 MiB limit. Both figures are
// whole GiB rounded down, so the smallest card shows "0G/0G"; in the last case the 7 extra blocks
// are only 224 KiB and change neither 58 nor the used 58 - 55 = 3.
TEST(AboutValues, CardSpace) {
    const uint64_t kMiB = 1 << 20, kGiB = kMiB << 10;
    struct Case {
        uint64_t blockSize, blocks, freeBlocks;
        const char* shown;
    } cases[] = {
        {4096, 200 * kMiB / 4096, 100, "unmounted"},  // the folder on the internal disk
        {1, 256 * kMiB - 1, 0, "unmounted"},          // the largest that is not a card
        {1, 256 * kMiB, 256 * kMiB, "0G/0G"},         // the smallest card
        {32768, 58 * kGiB / 32768 + 7, 55 * kGiB / 32768, "3G/58G"},
    };
    for (const Case& c : cases) EXPECT_EQ(sdCardText(c.blockSize, c.blocks, c.freeBlocks), c.shown) << c.shown;
}

class AboutPage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(uitest::startThemedScreen("/tmp/aboutpage"));
        initLang();
    }
    // Builds a new page on each call, so a test can change a source and call again to see the new
    // value. The fixed date makes the UI Version row predictable.
    static std::vector<std::string> rows() {
        AboutMenu page("Apr 10 2024");
        return settingstest::rowsOf(page);
    }
};

TEST_F(AboutPage, NineRowsFromTheirSources) {
    // 70 characters, to go past the limit of 63, and a second line that must not show.
    devsim::writeFile("/etc/version", std::string(70, 'v') + "\nsecond line\n");
    loadSystemFunction();  // "battemp" off: no temperature though the battery has one
    std::vector<std::string> shown = rows();
    ASSERT_EQ(shown.size(), 9u);
    EXPECT_EQ(shown[0], "Mode=Zorvik Brenmoor");
    EXPECT_EQ(shown[1], "Model Number=KD8162");
    EXPECT_EQ(shown[2], "Serial=KD81623C1A07E52B");
    EXPECT_EQ(shown[3], "Version=" + std::string(63, 'v'));
    EXPECT_EQ(shown[4], "UI Version=20240410");
    // The kernel, the memory and the card depend on the machine running the test, so only the
    // fixed part of these rows is compared.
    EXPECT_EQ(shown[5].rfind("Linux Version=", 0), 0u);
    EXPECT_EQ(shown[6], "CPU=1200/2000MHz");
    EXPECT_EQ(shown[7].back(), 'M');
    EXPECT_EQ(shown[8].rfind("SD Card=", 0), 0u);

    devsim::writeFile("/mnt/SDCARD/features.json", "{\"battemp\": 1}");
    // The switch is loaded separately from the page, so each change of features.json needs this
    // call before the rows follow it.
    loadSystemFunction();
    EXPECT_EQ(rows()[6], "CPU=1200/2000MHz BAT:30.0 C");
    devsim::removePath("/mnt/SDCARD/features.json");
    loadSystemFunction();
}

// Each missing source affects its own value only: the current clock falls to 0 while the highest
// stays 2000, and the serial keeps its prefix before ten zeros. An empty version leaves the label
// without "=".
TEST_F(AboutPage, SourcesMissingGiveTheirDefaults) {
    devsim::removePath("/etc/version");
    devsim::removePath("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_cur_freq");
    devsim::removePath(kSerialNumberSource);
    std::vector<std::string> shown = rows();
    ASSERT_EQ(shown.size(), 9u);
    EXPECT_EQ(shown[2], "Serial=KD81620000000000");
    EXPECT_EQ(shown[3], "Version");
    EXPECT_EQ(shown[6], "CPU=0/2000MHz");
}

// Goes through the three outcomes in turn; "umounted" and "unmounted" are different results, not
// one text spelled two ways. The folder has to be made again before the first mount, which needs
// it as its mount point.
TEST_F(AboutPage, CardMissingTooSmallAndReal) {
    ASSERT_EQ(devsim::removePath("/mnt/SDCARD"), 0);
    EXPECT_EQ(rows()[8], "SD Card=umounted");
    devsim::makeFolders("/mnt/SDCARD");
    ASSERT_EQ(mount("card", "/mnt/SDCARD", "tmpfs", 0, "size=200m"), 0) << "a file system of 200 MiB";
    EXPECT_EQ(rows()[8], "SD Card=unmounted");
    umount("/mnt/SDCARD");
    ASSERT_EQ(mount("card", "/mnt/SDCARD", "tmpfs", 0, "size=3g"), 0);
    // One MiB in use is far below a GiB, so the used figure stays 0G.
    devsim::writeFile("/mnt/SDCARD/game.bin", std::string(1 << 20, 'x'));
    EXPECT_EQ(rows()[8], "SD Card=0G/3G");
    umount("/mnt/SDCARD");
}

}  // namespace
