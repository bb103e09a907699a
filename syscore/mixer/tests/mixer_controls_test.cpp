// The mixer-control library against alsa-lib itself: card 0 is a control
// plugin that plays a sound card (fake_card_plugin.cpp); card 1 is absent.
#include "mixer_controls.h"

#include "devsim.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Has to be the same path that the plugin's logWrite appends to.
const char kWrites[] = "/tmp/fake_card.log";

// Lets unique_ptr close the mixer even when an ASSERT leaves the test early.
struct MixerClose {
    void operator()(mixer* m) const { mixer_close(m); }
};
using Mixer = std::unique_ptr<mixer, MixerClose>;

class MixerControls : public testing::Test {
protected:
    // Runs once before the first test, because the configuration must be in place before alsa-lib
    // first opens a control device.
    static void SetUpTestSuite() {
        // Every "hw:N" control device is the fake card; alsa-lib reads only
        // this configuration.
        devsim::writeFile("/tmp/fake_alsa.conf",
                          std::string("ctl_type.zfakecard { lib \"") + FAKE_CARD_PLUGIN +
                              "\" }\n"
                              "ctl.hw { @args [ CARD ] @args.CARD { type string } type zfakecard }\n");
        setenv("ALSA_CONFIG_PATH", "/tmp/fake_alsa.conf", 1);
    }
    void SetUp() override {
        // An empty file is enough: mixer_open only checks that it exists, and the open itself goes
        // through the configuration to the plugin. It is made anew for each test because one of
        // them removes it.
        devsim::writeFile("/dev/snd/controlC0", "");
        // Each test then sees only its own writes, although the plugin appends to the log.
        devsim::removePath(kWrites);
    }
    static std::string writes() { return devsim::readFile(kWrites); }
};

}  // namespace

TEST_F(MixerControls, ControlsComeInTheCardsListOrder) {
    Mixer card(mixer_open(0));
    ASSERT_TRUE(card);
    EXPECT_EQ(mixer_ctl_get_num_values(mixer_get_ctl(card.get(), 0)), 1u);
    EXPECT_EQ(mixer_ctl_get_num_values(mixer_get_ctl(card.get(), 1)), 2u);
    EXPECT_EQ(mixer_ctl_get_num_values(mixer_get_ctl(card.get(), 2)), 1u);
    EXPECT_NE(mixer_get_ctl(card.get(), 3), nullptr);
    // The fake card has 4 controls, so 3 is the last id and 4 is one past the end.
    EXPECT_EQ(mixer_get_ctl(card.get(), 4), nullptr);
}

TEST_F(MixerControls, SettingOneValueKeepsTheOthers) {
    Mixer card(mixer_open(0));
    ASSERT_TRUE(card);
    mixer_ctl* volume = mixer_get_ctl(card.get(), 1);
    // The plugin starts with 5 5. The first set reads that and writes 30 5; the second reads 30 5
    // back and writes 30 12.
    EXPECT_EQ(mixer_ctl_set_value(volume, 0, 30), 0);
    EXPECT_EQ(mixer_ctl_set_value(volume, 1, 12), 0);
    EXPECT_EQ(writes(), "Speaker Volume: 30 5\nSpeaker Volume: 30 12\n");
}

TEST_F(MixerControls, RefusedValuesWriteNothing) {
    Mixer card(mixer_open(0));
    ASSERT_TRUE(card);
    mixer_ctl* volume = mixer_get_ctl(card.get(), 1);
    // The range is 0 to 63, so 64 and -1 each miss it by one. Index 2 is refused earlier, by the
    // value count, before the element is read.
    EXPECT_EQ(mixer_ctl_set_value(volume, 0, 64), -EINVAL) << "above the control's range";
    EXPECT_EQ(mixer_ctl_set_value(volume, 0, -1), -EINVAL) << "below the control's range";
    EXPECT_EQ(mixer_ctl_set_value(volume, 2, 10), -EINVAL) << "no third value";
    EXPECT_EQ(writes(), "");
}

TEST_F(MixerControls, SwitchAndChoiceControls) {
    Mixer card(mixer_open(0));
    ASSERT_TRUE(card);
    // A switch takes any nonzero value as on, so 5 is logged as 1. The 175 below is the top of the
    // gain's range and must still be accepted.
    EXPECT_EQ(mixer_ctl_set_value(mixer_get_ctl(card.get(), 0), 0, 5), 0);
    EXPECT_EQ(mixer_ctl_set_value(mixer_get_ctl(card.get(), 3), 0, 2), 0);
    EXPECT_EQ(mixer_ctl_set_value(mixer_get_ctl(card.get(), 2), 0, 175), 0);
    EXPECT_EQ(writes(), "Speaker Switch: 1\nOutput Route: 2\nHeadphone Gain: 175\n");
}

TEST_F(MixerControls, MissingCardDoesNotOpen) {
    // The configuration maps every card number to the fake card, so it is the absent device file
    // that makes this fail. Removing card 0's file shows the same for a card that otherwise opens.
    EXPECT_EQ(mixer_open(1), nullptr);
    devsim::removePath("/dev/snd/controlC0");
    EXPECT_EQ(mixer_open(0), nullptr);
}

TEST_F(MixerControls, NullHandlesAreRefused) {
    EXPECT_EQ(mixer_get_ctl(nullptr, 0), nullptr);
    EXPECT_EQ(mixer_ctl_get_num_values(nullptr), 0u);
    EXPECT_EQ(mixer_ctl_set_value(nullptr, 0, 1), -EINVAL);
    // Has no result to compare; the test only needs it to return without crashing.
    mixer_close(nullptr);
}
