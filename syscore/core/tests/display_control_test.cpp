/*
 * Checks that display settings are clamped, remembered in the process and written as plain text to
 * attribute files of the simulated device. The first test reads the start values, so it depends on
 * running before any setter has been called in the same process. The colour tests compare the
 * getter and the file separately, because a value is remembered even when its file cannot be
 * written. The backlight calls are tested only for what they return and log when /dev/disp is
 * absent.
 */
#include "display_control.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "devsim.h"

namespace {

const std::string kAttrs = "/sys/devices/virtual/disp/disp/attr/";

TEST(DisplayColorTest, InitialValuesBeforeAnySetter)
{
    EXPECT_EQ(getSaturation(), 5);
    EXPECT_EQ(getColorTemperature(), 10);
    EXPECT_EQ(getContrast(), 5);
    EXPECT_EQ(getColorBrightness(), 5);
}

TEST(DisplayColorTest, SettersClampRememberAndWriteTheDriverText)
{
    struct Case {
        void (*set)(int);
        int (*get)();
        const char* attribute;
        int argument;
        int stored;
        // Saturation, contrast and brightness reach the driver as ten times the stored value, so 7
        // becomes "70". Colour temperature is centred on 10 and scaled by 5: 13 gives (13 - 10) *
        // 5 = 15, and 25 is first clamped to 20 and gives 50.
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

TEST(DisplayColorTest, RestoreWritesTheDefaults)
{
    restoreColorTemperature();
    EXPECT_EQ(getColorTemperature(), 10);
    EXPECT_EQ(devsim::readFile(kAttrs + "color_temperature"), "0");
    restoreSaturation();
    restoreContrast();
    restoreColorBrightness();
    for (const char* attribute : {"enhance_saturation", "enhance_contrast", "enhance_bright"})
        EXPECT_EQ(devsim::readFile(kAttrs + attribute), "50") << attribute;
}

TEST(DisplayColorTest, MissingAttributeStillRemembersTheValue)
{
    std::string contrast = kAttrs + "enhance_contrast";
    unlink(contrast.c_str());
    // A directory is used because opening one for writing fails even for root, whom permission
    // bits would not stop.
    ASSERT_EQ(mkdir(contrast.c_str(), 0755), 0); // cannot be opened for writing
    setContrast(8);
    EXPECT_EQ(getContrast(), 8);
    rmdir(contrast.c_str());
}

TEST(BacklightTest, WithoutTheDisplayDriverNothingIsSent)
{
    if (devsim::fileExists("/dev/disp"))
        GTEST_SKIP() << "this device has a display driver";
    testing::internal::CaptureStdout();
    EXPECT_EQ(setLCDBrightness(6), -1);
    EXPECT_EQ(setLCDKernelBrightness(0), -1);
    EXPECT_EQ(getLCDKernelBrightness(), -1);
    EXPECT_EQ(disp2_ui_transparent(1), -1);
    fflush(stdout);
    std::string log = testing::internal::GetCapturedStdout();
    // Four calls return -1 but only two lines are logged, so two of them fail without this
    // message. Error 2 is ENOENT.
    EXPECT_EQ(log, "open /dev/disp fail: 2, No such file or directory\n"
                   "open /dev/disp fail: 2, No such file or directory\n");
}

} // namespace
