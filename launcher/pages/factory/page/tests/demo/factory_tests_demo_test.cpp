// The hardware test menu's test windows on an X display, each opened from
// its row and answered by keys as at the factory: the verdict shown and
// stored byte for byte, the sound test's steps, the USB keyboard test's
// keys, ESC and its timeout, the SD card test on tmpfs cards of 4 MiB and
// 1 MiB and without one, the SD row on a console without a card, and the
// Key Test row, which opens nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "devsim.h"
#include "factory_demo_fixture.h"

namespace {

const char kResults[] = "/mnt/test_result.json";
const char kCardFile[] = "/mnt/SDCARD/testfile";
constexpr int kCardBytes = 2 << 20;

std::string results(int sound, int usb, int sd) {
    return "{\"testitem0\":0,\"testitem1\":0,\"testitem2\":" + std::to_string(sound) +
           ",\"testitem3\":" + std::to_string(usb) + ",\"testitem4\":" + std::to_string(sd) +
           ",\"serial\":\"0A1B2C3D4E\"}\n";
}

// Key names in the warm colour, the rest of a line white.
bool warm(const devsim::Rgba& c) { return near(c, kWarm); }
bool bright(const devsim::Rgba& c) { return c.r > 0xC0 && c.g > 0xC0 && c.b > 0xC0; }

// The screen row of a test window's line that its layout places at y
// (y 60 to 140, 40 apart): 64 pixels apart about the screen's middle.
devsim::Area line(int y) { return {0, 168 + y * 8 / 5, 1280, 64}; }
// No text in the header band, down to 24 pixels under its divider (y 72).
bool headerClear(const devsim::Screenshot& s) { return s.count({0, 0, 1280, 96}, bright) == 0; }

class FactoryTestsDemo : public FactoryDemoTest {
protected:
    void SetUp() override {
        FactoryDemoTest::SetUp();
        devsim::removePath(kResults);
        devsim::removePath("/sys/devices/soc/spinand");
        start("menu");
        waitShown("menu 0 0 0 0 0 0");
    }
    void TearDown() override {
        FactoryDemoTest::TearDown();
        devsim::unmountCard("/mnt/SDCARD");
    }
    void down(int rows, const std::string& shownAfter) {
        for (int i = 0; i < rows; ++i) xdotool("key", "Down");
        waitShown(shownAfter);
    }
    bool logged(const std::string& line) { return mDemo.out().find(line) != std::string::npos; }
};

TEST_F(FactoryTestsDemo, SoundTestPassesOnlyOnceEveryStepPlayedAndBFails) {
    down(2, "menu 2 0 0 0 0 0");
    xdotool("key", "space");
    waitShown("sound 0");
    // "Press B when fail" with its B in the warm colour; no pass line yet.
    shot("sound-01-third", [](const devsim::Screenshot& s) {
        return headerClear(s) && s.count(line(60), bright) > 100 && s.count(line(100), warm) > 20 &&
               s.count(line(140), bright) == 0;
    });
    xdotool("key", "space");  // too early: nothing
    waitShown("sound 1");
    waitShown("sound 2");
    waitShown("sound 3");
    shot("sound-02-all-played",
         [](const devsim::Screenshot& s) { return headerClear(s) && s.count(line(140), warm) > 20; });
    xdotool("key", "space");
    waitShown("menu 2 0 0 1 0 0");
    EXPECT_EQ(devsim::readFile(kResults), results(1, 0, 0));
    const std::string out = mDemo.out();
    const size_t third = out.find("play music vollume 42\n"), two = out.find("play music vollume 85\n", third),
                 all = out.find("play music vollume 128\n", two), again = out.find("play music vollume 42\n", all);
    EXPECT_NE(again, std::string::npos) << out;
    EXPECT_NE(out.find("restore volume ", again), std::string::npos) << out;

    xdotool("key", "space");
    waitShown("sound 0");
    xdotool("key", "Control_L");  // B fails at once
    waitShown("menu 2 0 0 -1 0 0");
    EXPECT_EQ(devsim::readFile(kResults), results(-1, 0, 0));
}

TEST_F(FactoryTestsDemo, UsbKeyboardTestTakesTheKeysInOrderAndFailsOnEscAndTimeout) {
    down(3, "menu 3 0 0 0 0 0");
    xdotool("key", "space");
    waitShown("usb 0 12");
    shot("usb-01-prompt", [](const devsim::Screenshot& s) {
        return headerClear(s) && s.count(line(80), bright) > 100 && s.count(line(120), warm) > 20;
    });
    ASSERT_EQ(devsim::sendXKeys({"Down", "Up"}), 0);  // DOWN first does nothing
    waitShown("usb 1 12");
    ASSERT_EQ(devsim::sendXKeys({"Down", "Left", "Right", "u", "s"}), 0);
    waitShown("usb 6 12");
    shot("usb-02-last-key", [](const devsim::Screenshot& s) { return s.count(line(120), warm) > 5; });
    xdotool("key", "b");
    waitShown("menu 3 0 0 0 1 0");
    EXPECT_EQ(devsim::readFile(kResults), results(0, 1, 0));

    xdotool("key", "space");
    waitShown("usb 0 12");
    xdotool("key", "Escape");
    waitShown("menu 3 0 0 0 -1 0");
    EXPECT_EQ(devsim::readFile(kResults), results(0, -1, 0));

    // After the seventh key would pass, one more run that waits: 12 s without a key fail.
    xdotool("key", "space");
    waitShown("usb 0 12");
    ASSERT_EQ(devsim::sendXKeys({"Up", "Down", "Left", "Right", "u", "s", "b"}), 0);
    waitShown("menu 3 0 0 0 1 0");
    xdotool("key", "space");
    waitShown("usb 0 12");
    waitShown("usb 0 1");
    shot("usb-03-one-second", [](const devsim::Screenshot& s) { return s.count(line(120), warm) > 20; });
    waitShown("menu 3 0 0 0 -1 0");
    EXPECT_EQ(devsim::readFile(kResults), results(0, -1, 0));
}

// Reads the FIFO at path to its end; the bytes read.
size_t drain(const char* path) {
    const int fd = open(path, O_RDONLY);
    if (fd < 0) return 0;
    size_t total = 0;
    char buffer[4096];
    for (ssize_t got; (got = read(fd, buffer, sizeof(buffer))) > 0;) total += static_cast<size_t>(got);
    close(fd);
    return total;
}

bool fill(const char* path) {
    const int fd = open(path, O_WRONLY);
    if (fd < 0) return false;
    const std::string bytes(kCardBytes, 'b');
    const bool whole = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    close(fd);
    return whole;
}

TEST_F(FactoryTestsDemo, SdCardTestPassesOnFourMebibytesOnlyAndShowsItsFigures) {
    // A FIFO in the card's place holds each phase until the test takes its
    // part, so that the figures stay on the screen to be looked at.
    ASSERT_EQ(devsim::mountCard("/mnt/SDCARD", 4 << 20), 0);
    ASSERT_EQ(mkfifo(kCardFile, 0644), 0);
    down(4, "menu 4 0 0 0 0 0");
    xdotool("key", "space");
    waitShown("sd 0 0");
    shot("sd-01-writing", [](const devsim::Screenshot& s) {
        return headerClear(s) && s.count(line(80), bright) > 100 && s.count(line(120), bright) > 100;
    });
    EXPECT_EQ(drain(kCardFile), static_cast<size_t>(kCardBytes));
    waitShown("sd 1 0");
    shot("sd-02-write-speed", [](const devsim::Screenshot& s) { return s.count(line(80), bright) > 200; });
    EXPECT_TRUE(logged("write 2097152 bytes take "));
    ASSERT_TRUE(fill(kCardFile));
    waitShown("menu 4 0 0 0 0 1");
    EXPECT_EQ(devsim::readFile(kResults), results(0, 0, 1));

    // A 1 MiB card fails, a 4 MiB one passes, and the empty card folder fails.
    struct Run {
        size_t card;
        int verdict;
    };
    for (const Run& run : {Run{1 << 20, -1}, Run{4 << 20, 1}, Run{0, -1}}) {
        SCOPED_TRACE(run.card);
        devsim::unmountCard("/mnt/SDCARD");
        if (run.card) {
            ASSERT_EQ(devsim::mountCard("/mnt/SDCARD", run.card), 0);
        }
        xdotool("key", "space");
        waitShown("menu 4 0 0 0 0 " + std::to_string(run.verdict));
        EXPECT_EQ(devsim::readFile(kResults), results(0, 0, run.verdict));
        if (!run.card) {
            EXPECT_FALSE(devsim::fileExists(kCardFile));
        }
    }
}

// On a console that runs from SPI NAND, no card: the row is grey and A opens nothing.
TEST_F(FactoryTestsDemo, SdRowIsGreyWithoutACardOnSpiNand) {
    const devsim::Area label = {30, 80 + 96 * 4 + 10, 300, 76};
    down(4, "menu 4 0 0 0 0 0");
    shot("menu-06-sd-row", [&](const devsim::Screenshot& s) { return s.count(label, bright) > 100; });
    devsim::writeFile("/sys/devices/soc/spinand/modalias", "spi:spinand\n");
    const devsim::Screenshot grey =
        shot("menu-07-sd-row-grey", [&](const devsim::Screenshot& s) { return s.count(label, bright) == 0; });
    EXPECT_GT(grey.textContrast(menuRowText(4, false)), 4.5);  // grey, and still read on the focused row
    xdotool("key", "space");
    EXPECT_TRUE(devsim::waitFor([&] { return logged("systemOnSPINand 1, isSDCardMounted 0\n"); }));
    xdotool("key", "Up");
    waitShown("menu 3 0 0 0 0 0");  // nothing opened on the way
    EXPECT_FALSE(devsim::fileExists(kResults));
}

// The Key Test row opens nothing: no IO test, no flag, no verdict; the
// menu takes the next key.
TEST_F(FactoryTestsDemo, KeyTestRowOpensNothing) {
    const size_t before = mDemo.out().size();
    xdotool("key", "space");
    down(1, "menu 1 0 0 0 0 0");
    EXPECT_EQ(mDemo.out().find("shown key", before), std::string::npos) << mDemo.out();
    EXPECT_FALSE(devsim::fileExists(kKeyTestFlag));
    EXPECT_FALSE(devsim::fileExists(kResults));
}

}  // namespace
