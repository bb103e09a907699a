/*
 * Exercises the LED setters through what they leave behind: text in the attribute files under one
 * sysfs folder, a return value and printed lines. A test calls a setter against the simulated
 * device, then reads the files back. For a file that will not open, a folder takes its place
 * during the call and is removed before the test ends.
 */
#include "led_effects.h"

#include "devsim.h"
#include "hw_test_support.h"

#include <gtest/gtest.h>

#include <string>

using devsim::readFile;

namespace {

const std::string kLed = "/sys/class/led_anim/";

// Takes a plain function pointer, so a lambda passed here must not capture anything.
std::string captured(void (*call)()) {
    testing::internal::CaptureStdout();
    call();
    return testing::internal::GetCapturedStdout();
}

}  // namespace

TEST(LedScaleMax, WritesFourTimesTheLevelHeldAtTenAndLogsIt) {
    struct Case {
        int level;
        const char* text;
        int value;
    };
    // Level 25 would give 100 and is held at 40, while -2 gives -8: the limit works at the top end
    // alone.
    const Case cases[] = {{4, "16", 16}, {10, "40", 40}, {25, "40", 40}, {0, "0", 0}, {-2, "-8", -8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        testing::internal::CaptureStdout();
        int value = setLEDScaleMax(c.level);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string("setLEDScaleMax:") + c.text + "\n");
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(readFile(kLed + "max_scale"), c.text);
    }
}

TEST(LedScaleMax, MissingDriverFileStillLogsAndReturns) {
    hw_test::blockAttribute(kLed + "max_scale");
    testing::internal::CaptureStdout();
    EXPECT_EQ(setLEDScaleMax(3), 12);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "setLEDScaleMax:12\n");
    // Removing the folder lets later writes to this path create a file again; the checks above are
    // EXPECTs, so a failed one still reaches this line.
    hw_test::unblockAttribute(kLed + "max_scale");
}

TEST(LedEffects, SelectWritesTheEffectNumberSilently) {
    EXPECT_EQ(captured([] {
                  setLEDEffectLR(5);
                  setLEDEffectM(0);
              }),
              "");
    EXPECT_EQ(readFile(kLed + "effect_lr"), "5");
    EXPECT_EQ(readFile(kLed + "effect_m"), "0");
}

TEST(LedEffects, LoaderWritesEnableColourCyclesAndDuration) {
    EXPECT_EQ(captured([] { setLEDLR("ff8000", 500, 1); }), "");
    EXPECT_EQ(readFile(kLed + "effect_enable"), "1");
    EXPECT_EQ(readFile(kLed + "effect_rgb_hex_lr"), "ff8000");
    EXPECT_EQ(readFile(kLed + "effect_cycles_lr"), "1");
    EXPECT_EQ(readFile(kLed + "effect_duration_lr"), "500");

    // The duration comes before the cycle count in the arguments.
    setLEDM("00ff00", 250, 3);
    EXPECT_EQ(readFile(kLed + "effect_rgb_hex_m"), "00ff00");
    EXPECT_EQ(readFile(kLed + "effect_cycles_m"), "3");
    EXPECT_EQ(readFile(kLed + "effect_duration_m"), "250");
    EXPECT_EQ(readFile(kLed + "effect_rgb_hex_lr"), "ff8000") << "the other group is left alone";
}

TEST(LedEffects, LoaderGoesOnPastAMissingFile) {
    hw_test::blockAttribute(kLed + "effect_enable");
    setLEDM("123456", 700, 2);
    hw_test::unblockAttribute(kLed + "effect_enable");
    EXPECT_EQ(readFile(kLed + "effect_rgb_hex_m"), "123456");
    EXPECT_EQ(readFile(kLed + "effect_cycles_m"), "2");
    EXPECT_EQ(readFile(kLed + "effect_duration_m"), "700");
}

TEST(LedEffects, EmptyColourEmptiesTheColourFile) {
    // Old content makes the check meaningful: the call has to truncate the file, and the exists
    // flag tells an empty file from an absent one.
    devsim::writeFile(kLed + "effect_rgb_hex_m", "abcdef\n");
    setLEDM("", 100, 1);
    bool exists = false;
    EXPECT_EQ(readFile(kLed + "effect_rgb_hex_m", &exists), "");
    EXPECT_TRUE(exists);
}
