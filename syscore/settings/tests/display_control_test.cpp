/*
 * Runs the display functions against simulated devices and checks what reaches the driver. The
 * colour tests read back the text written to attribute files, while the driver tests inspect the
 * log of requests sent to "/dev/disp". The colour values are remembered for the whole process, so
 * the colour tests depend on their order; the driver tests reset the simulated device before and
 * after each run.
 */
#include "display_control.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "devsim.h"

namespace {

const std::string kAttrs = "/sys/devices/virtual/disp/disp/attr/";

// Has to run before any setter in the same process, which holds in GoogleTest's declaration order
// but not when tests are shuffled.
TEST(DisplayColorTest, InitialValuesBeforeAnySetter) {
    EXPECT_EQ(getSaturation(), 5);
    EXPECT_EQ(getColorTemperature(), 10);
    EXPECT_EQ(getContrast(), 5);
    EXPECT_EQ(getColorBrightness(), 5);
}

// Levels are clamped first and then scaled: saturation, contrast and brightness by 10, so 11
// becomes 10 and "100"; temperature as (level - 10) * 5, so 13 gives "15" and 0 gives "-50".
TEST(DisplayColorTest, SettersClampRememberAndWriteTheDriverText) {
    struct Case {
        void (*set)(int);
        int (*get)();
        const char* attribute;
        int argument;
        int stored;
        const char* text;
    } cases[] = {
        {setSaturation, getSaturation, "enhance_saturation", -3, 0, "0"},
        {setSaturation, getSaturation, "enhance_saturation", 11, 10, "100"},
        {setSaturation, getSaturation, "enhance_saturation", 7, 7, "70"},
        {setContrast, getContrast, "enhance_contrast", 0, 1, "10"},
        {setColorBrightness, getColorBrightness, "enhance_bright", -5, 1, "10"},
        {setColorBrightness, getColorBrightness, "enhance_bright", 10, 10, "100"},
        {setColorTemperature, getColorTemperature, "color_temperature", 0, 0, "-50"},
        {setColorTemperature, getColorTemperature, "color_temperature", 10, 10, "0"},
        {setColorTemperature, getColorTemperature, "color_temperature", 13, 13, "15"},
        {setColorTemperature, getColorTemperature, "color_temperature", 25, 20, "50"},
    };
    for (const Case& c : cases) {
        c.set(c.argument);
        EXPECT_EQ(c.get(), c.stored) << c.attribute << " " << c.argument;
        // Exactly the digits: no line end, no zero byte.
        EXPECT_EQ(devsim::readFile(kAttrs + c.attribute), c.text) << c.attribute << " " << c.argument;
    }
}

// In declaration order the test above leaves other values behind, such as temperature 20, so the
// restore calls have something to change.
TEST(DisplayColorTest, RestoreWritesTheDefaults) {
    restoreColorTemperature();
    EXPECT_EQ(getColorTemperature(), 10);
    EXPECT_EQ(devsim::readFile(kAttrs + "color_temperature"), "0");
    restoreSaturation();
    restoreContrast();
    restoreColorBrightness();
    for (const char* attribute : {"enhance_saturation", "enhance_contrast", "enhance_bright"})
        EXPECT_EQ(devsim::readFile(kAttrs + attribute), "50") << attribute;
}

// A directory takes the file's place because opening one for writing fails even for root, and a
// merely missing file might be created. The attribute stays absent afterwards; the tests below do
// not use it.
TEST(DisplayColorTest, MissingAttributeStillRemembersTheValue) {
    std::string contrast = kAttrs + "enhance_contrast";
    unlink(contrast.c_str());
    ASSERT_EQ(mkdir(contrast.c_str(), 0755), 0);  // cannot be opened for writing
    setContrast(8);
    EXPECT_EQ(getContrast(), 8);
    rmdir(contrast.c_str());
}

// Ends the current capture. GoogleTest allows one at a time, so each CaptureStdout needs this call
// before the next.
std::string capturedStdout() {
    fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

class DisplayDriverTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(devsim::resetDisp(), 0); }
    void TearDown() override { devsim::resetDisp(); }
};

// The expected values follow 4 + level * 216 / 10 in whole numbers, with the level held to 0..10:
// level 6 gives 4 + 129 = 133, and -2 counts as 0 and gives 4.
TEST_F(DisplayDriverTest, LevelMapsOntoTheRawScale) {
    struct Case {
        int level;
        long raw;
    } cases[] = {{6, 133}, {0, 4}, {-2, 4}, {1, 25}, {5, 112}, {10, 220}, {12, 220}};
    for (const Case& c : cases) {
        // Empties the request log, so that exactly one request is expected for each case.
        devsim::resetDisp();
        testing::internal::CaptureStdout();
        EXPECT_EQ(setLCDBrightness(c.level), 0) << c.level;
        EXPECT_EQ(capturedStdout(), "setLCDBrightness " + std::to_string(c.raw) + "\n");
        EXPECT_EQ(devsim::dispBrightness(), c.raw) << c.level;
        std::vector<devsim::DispRequest> requests = devsim::dispRequests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].request, 258u);
        EXPECT_EQ(requests[0].words[0], 0u);
        EXPECT_EQ(requests[0].words[1], static_cast<unsigned long>(c.raw));
    }
}

// The raw setter accepts 1 and 0, both below 4, the lowest value setLCDBrightness sends.
TEST_F(DisplayDriverTest, RawLevelsBelowTheScaleAndReadBack) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(setLCDKernelBrightness(1), 0);
    EXPECT_EQ(devsim::dispBrightness(), 1);
    EXPECT_EQ(getLCDKernelBrightness(), 1);
    EXPECT_EQ(setLCDKernelBrightness(0), 0);
    EXPECT_EQ(devsim::dispBrightness(), 0);
    capturedStdout();
    // Changed behind the setter's back, so a getter that returned the last value set would give 0
    // here.
    devsim::setDispBrightness(77);
    EXPECT_EQ(getLCDKernelBrightness(), 77);
}

// The level is printed before the request is made, so a refused request still leaves that line
// ahead of the error.
TEST_F(DisplayDriverTest, RefusedOrMissingDriverIsReported) {
    devsim::setDispFault(258, EIO);
    testing::internal::CaptureStdout();
    EXPECT_EQ(setLCDBrightness(6), -1);
    EXPECT_EQ(capturedStdout(), "setLCDBrightness 133\nioctl error: 5, Input/output error\n");

    devsim::setDispFault(259, EIO);
    EXPECT_EQ(getLCDKernelBrightness(), -1);

    devsim::resetDisp();
    devsim::removePath("/dev/disp");
    testing::internal::CaptureStdout();
    EXPECT_EQ(setLCDBrightness(6), -1);
    EXPECT_EQ(getLCDKernelBrightness(), -1);
    // Two calls, but one line expected: the level is not printed when the device cannot be opened.
    EXPECT_EQ(capturedStdout(), "open /dev/disp fail: 2, No such file or directory\n");
    EXPECT_TRUE(devsim::dispRequests().empty());
}

// Byte offsets in the driver's 184-byte layer record.
const size_t kAlphaMode = 5, kAlphaValue = 6, kEnable = 168, kChannel = 172, kLayerId = 176;

// Copies the bytes because an offset into a byte vector need not be aligned for a 32-bit read. The
// record must reach at least four bytes past offset.
uint32_t word32(const std::vector<unsigned char>& record, size_t offset) {
    uint32_t value;
    memcpy(&value, record.data() + offset, sizeof value);
    return value;
}

TEST_F(DisplayDriverTest, UiLayerAlphaKeepsTheRestOfTheRecord) {
    // The driver's current record of the UI layer, with fields of its own.
    std::vector<unsigned char> current(184, 0);
    // A marker in a byte the call has no reason to touch: finding it in the sent record shows that
    // the driver's record was read and passed back.
    current[20] = 0x5A;
    current[kAlphaMode] = 1;
    current[kAlphaValue] = 40;
    current[kEnable] = 1;
    uint32_t channel = 1;
    memcpy(current.data() + kChannel, &channel, sizeof channel);
    ASSERT_EQ(devsim::setDispLayer(0, current), 0);

    // Any non-zero argument gives alpha mode 0, and zero gives mode 1. The alpha value is 255 in
    // both cases, replacing the 40 set above.
    struct Case {
        int argument;
        unsigned char alphaMode;
    } cases[] = {{1, 0}, {2, 0}, {0, 1}};
    // An earlier test may already have opened the device, so the count can grow by 0 or by 1 when
    // this test runs alone.
    int opensBefore = devsim::dispOpenCount();
    for (const Case& c : cases) {
        // The log is not reset between cases, so this case's three requests start at the old size.
        size_t first = devsim::dispRequests().size();
        EXPECT_EQ(disp2_ui_transparent(c.argument), 0);
        std::vector<devsim::DispRequest> requests = devsim::dispRequests();
        ASSERT_EQ(requests.size(), first + 3);
        EXPECT_EQ(requests[first].request, 72u);
        EXPECT_EQ(requests[first + 1].request, 71u);
        EXPECT_EQ(requests[first + 2].request, 72u);
        const devsim::DispRequest& set = requests[first + 1];
        EXPECT_EQ(set.words[0], 0u);
        EXPECT_EQ(set.words[2], 1u);
        EXPECT_EQ(set.words[3], 0u);
        ASSERT_EQ(set.records.size(), 1u);
        const std::vector<unsigned char>& sent = set.records[0];
        ASSERT_EQ(sent.size(), 184u);
        EXPECT_EQ(sent[kAlphaMode], c.alphaMode) << c.argument;
        EXPECT_EQ(sent[kAlphaValue], 255);
        EXPECT_EQ(sent[kEnable], 1);
        EXPECT_EQ(sent[20], 0x5A);
        EXPECT_EQ(word32(sent, kChannel), 1u);
        EXPECT_EQ(word32(sent, kLayerId), 0u);
    }
    // The descriptor is opened once for the process.
    EXPECT_LE(devsim::dispOpenCount() - opensBefore, 1);
}

// When request 72 is refused there is no current record to alter, and sending one anyway would
// overwrite the layer's other fields.
TEST_F(DisplayDriverTest, NoSetWithoutTheDriversRecord) {
    devsim::setDispFault(72, EINVAL);
    EXPECT_EQ(disp2_ui_transparent(1), -1);
    for (const devsim::DispRequest& request : devsim::dispRequests()) EXPECT_NE(request.request, 71u);
}

}  // namespace
