/*
 * Checks that one volume level reaches the mixer controls of two sound cards and a Bluetooth
 * headset. The volume functions run against a simulated device: mixer_recorder keeps a text log of
 * mixer calls, while devsim supplies files and records runs of the amixer tool. Small helpers
 * build the expected logs, so the comparisons cover the order of the calls as well as their
 * values. The fixture renews the cards, the second card's node and the headset's name file before
 * each test, and a derived fixture adds canned tool output for creating that name file.
 */
#include "audio_volume.h"
#include "bt_headset_volume.h"

#include "devsim.h"
#include "mixer_recorder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using devsim::Call;
using devsim::callsOf;
using devsim::readFile;

namespace {

// Carries the headset's control name from create_bt_volume_dev to the later volume calls.
const std::string kControlNameFile = "/tmp/bt_alsa_volume_dev";
const std::string kSecondCard = "/dev/dsp1";

struct Captured {
    std::string out;
    std::string err;
};

// Returns what the call printed. GoogleTest allows one capture per stream at a time, so calls to
// this must not be nested.
template <typename Fn>
Captured capture(Fn call) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    call();
    Captured result;
    result.err = testing::internal::GetCapturedStderr();
    result.out = testing::internal::GetCapturedStdout();
    return result;
}

// The recorder's full log for setting one control with two values: both get the same number, and
// the card is opened and closed around them.
std::string setCalls(int card, int ctl, int value) {
    std::string c = std::to_string(card) + " " + std::to_string(ctl);
    std::string v = std::to_string(value);
    return "open " + std::to_string(card) + "\nget_ctl " + c + "\nnum_values " + c + " = 2\nset " + c + " [0] = " + v +
           "\nset " + c + " [1] = " + v + "\nclose " + std::to_string(card) + "\n";
}

// The matching line on standard output, one per control and not one per value.
std::string setLog(int card, int ctl, int value) {
    return "set card " + std::to_string(card) + " ctl " + std::to_string(ctl) + " to " + std::to_string(value) +
           ", num_ctl_values 2\n";
}

// The "--" ends the tool's options, so a name that starts with a dash is still taken as a control
// name.
Call sset(const std::string& name, int value) {
    return {"amixer", "-D", "bluealsa", "sset", "--", name, std::to_string(value)};
}

class AudioVolume : public testing::Test {
protected:
    void SetUp() override {
        // Ten is enough for control 9 to exist on card 1; with 5, as in a later test, its lookup
        // finds none.
        mixer_recorder::reset();
        mixer_recorder::addCard(0, 10);
        mixer_recorder::addCard(1, 10);
        // A node left unreadable cannot be rewritten: make it anew.
        devsim::removePath(kSecondCard);
        devsim::writeFile(kSecondCard, "");
        devsim::writeFile(kControlNameFile, "Headset A");
        devsim::clearCanned("amixer");
        devsim::clearCalls();
    }
};

}  // namespace

TEST_F(AudioVolume, EveryLevelReachesBothCardsAndTheHeadset) {
    struct Case {
        int level, card0, card1, headset;
    };
    // Card 1 follows level * 175 / 20 and the headset level * 127 / 20, both rounded down: level 7
    // gives 61.25 and 44.45, so 61 and 44. Card 0 falls as the level rises, by (20 - level) * 38 /
    // 20, so level 7 gives 24.7 and thus 24. Level 0 leaves that line and jumps to 63.
    const std::vector<Case> cases = {{0, 63, 0, 0},
                                     {1, 36, 8, 6},
                                     {2, 34, 17, 12},
                                     {3, 32, 26, 19},
                                     {4, 30, 35, 25},
                                     {5, 28, 43, 31},
                                     {6, 26, 52, 38},
                                     {7, 24, 61, 44},
                                     {8, 22, 70, 50},
                                     {9, 20, 78, 57},
                                     {10, 19, 87, 63},
                                     {11, 17, 96, 69},
                                     {12, 15, 105, 76},
                                     {13, 13, 113, 82},
                                     {14, 11, 122, 88},
                                     {15, 9, 131, 95},
                                     {16, 7, 140, 101},
                                     {17, 5, 148, 107},
                                     {18, 3, 157, 114},
                                     {19, 1, 166, 120},
                                     {20, 0, 175, 127},
                                     // Out of range: the cards take their end values, the headset's gain is
                                     // held to 0..127.
                                     {-1, 63, 0, 0},
                                     {25, 0, 175, 127},
                                     {-400, 63, 0, 0},
                                     {400, 0, 175, 127}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The mixer log and the call list grow with each call, so every row starts from empty
        // ones.
        mixer_recorder::reset();
        mixer_recorder::addCard(0, 10);
        mixer_recorder::addCard(1, 10);
        devsim::clearCalls();
        // Starts at 1, so the 0 expected below has to come from the call.
        int result = 1;
        Captured logged = capture([&] { result = sunxi_set_volume(c.level); });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(mixer_recorder::log(), setCalls(0, 3, c.card0) + setCalls(1, 9, c.card1));
        EXPECT_EQ(logged.out, setLog(0, 3, c.card0) + setLog(1, 9, c.card1));
        EXPECT_EQ(logged.err, "");
        EXPECT_EQ(callsOf("amixer"), std::vector<Call>{sset("Headset A", c.headset)});
    }
}

TEST_F(AudioVolume, RefusedValueStopsThatControlOnly) {
    // Control 3 is made to refuse even the 0 that level 20 sends it. Its second value is then not
    // tried, yet card 0 is still closed and card 1 is set in full.
    mixer_recorder::setControl(0, 3, 2, 0);
    Captured logged = capture([] { sunxi_set_volume(20); });
    EXPECT_EQ(mixer_recorder::log(),
              "open 0\nget_ctl 0 3\nnum_values 0 3 = 2\nset 0 3 [0] = 0 failed\nclose 0\n" + setCalls(1, 9, 175));
    EXPECT_EQ(logged.err, "Error: invalid value\n");
}

TEST_F(AudioVolume, MissingCardOrControlIsLoggedAndSkipped) {
    // Two different failures in one call: card 0 does not open and so is not closed, while card 1
    // opens, lacks control 9 and must still be closed.
    mixer_recorder::reset();
    mixer_recorder::addCard(1, 5);
    Captured logged = capture([] { sunxi_set_volume(10); });
    EXPECT_EQ(logged.out, "fail to open mixer 0\nfail to open mixer 1 ctl 9\n");
    EXPECT_EQ(mixer_recorder::log(), "open 0 failed\nopen 1\nget_ctl 1 9 none\nclose 1\n");
    EXPECT_EQ(callsOf("amixer").size(), 1u) << "the headset is still set";
}

TEST_F(AudioVolume, SecondCardOnlyWhileItsNodeIsReadable) {
    for (bool removed : {true, false}) {
        SCOPED_TRACE(removed ? "no /dev/dsp1" : "unreadable /dev/dsp1");
        mixer_recorder::reset();
        mixer_recorder::addCard(0, 10);
        mixer_recorder::addCard(1, 10);
        if (removed) {
            devsim::removePath(kSecondCard);
        } else {
            // Mode 0 leaves the node in place but unreadable, which has to count the same as no
            // node at all.
            devsim::writeFile(kSecondCard, "", 0);
            ASSERT_NE(getuid(), 0u) << "root reads any mode; run this test as an ordinary user";
        }
        Captured logged = capture([] { sunxi_set_volume(5); });
        EXPECT_EQ(mixer_recorder::log(), setCalls(0, 3, 28));
        EXPECT_EQ(logged.out, setLog(0, 3, 28));
    }
}

TEST_F(AudioVolume, HeadsetNeedsTheControlNameFile) {
    devsim::removePath(kControlNameFile);
    // The direct call reports success even with no headset to set, and neither call may start the
    // tool.
    EXPECT_EQ(sunxi_set_bt_volume(10), 0);
    capture([] { sunxi_set_volume(10); });
    EXPECT_TRUE(callsOf("amixer").empty());
}

TEST_F(AudioVolume, HeadsetControlNameReachesTheToolAsOneArgument) {
    // A shell would split or interpret this name at its blanks, quotes and semicolon. It has to
    // arrive whole, and without the file's second line.
    devsim::writeFile(kControlNameFile, "-My 'Buds' \"Pro\"; rm -rf /\nsecond line");
    sunxi_set_bt_volume(20);
    EXPECT_EQ(callsOf("amixer"), std::vector<Call>{sset("-My 'Buds' \"Pro\"; rm -rf /", 127)});
}

TEST_F(AudioVolume, ControlNameIsNotReadThroughALink) {
    devsim::writeFile("/tmp/planted", "Headset Z");
    devsim::removePath(kControlNameFile);
    // The link's target holds a usable name, so an empty call list shows that the link itself was
    // refused.
    ASSERT_EQ(symlink("/tmp/planted", kControlNameFile.c_str()), 0);
    sunxi_set_bt_volume(10);
    EXPECT_TRUE(callsOf("amixer").empty());
    // Leaves no link behind for the next test's set-up to meet.
    devsim::removePath(kControlNameFile);
}

TEST_F(AudioVolume, AfterRemovingTheControlNameBothCardsAreStillSet) {
    EXPECT_EQ(remove_bt_volume_dev(), 0);
    EXPECT_FALSE(devsim::fileExists(kControlNameFile));
    EXPECT_EQ(remove_bt_volume_dev(), 0) << "a missing file is no error";
    capture([] { EXPECT_EQ(sunxi_set_volume(20), 0); });
    EXPECT_EQ(mixer_recorder::log(), setCalls(0, 3, 0) + setCalls(1, 9, 175));
}

TEST_F(AudioVolume, HooksDoNothing) {
    Captured logged = capture([] {
        EXPECT_EQ(sunxi_init(), 0);
        EXPECT_EQ(sunxi_uninit(), 0);
        enableSound();
    });
    // One joined text covers both streams and the mixer log: a single character in any of them
    // fails the test.
    EXPECT_EQ(logged.out + logged.err + mixer_recorder::log(), "");
}

// The base set-up still runs, so the name file starts out as "Headset A". That text is how a test
// tells an untouched file from a rewritten one.
class HeadsetControlName : public AudioVolume {
protected:
    // The tool's answer to "scontents".
    void answer(const std::string& output) { devsim::setCannedOutput("amixer", output); }
    // Creates the name file, checks that the tool ran once with exactly these arguments and
    // returns what was printed. Set the canned output with answer() first, and call this once per
    // test, since a second run would add to the call list.
    std::string created() {
        std::string logged = capture([] { EXPECT_EQ(create_bt_volume_dev(), 0); }).out;
        EXPECT_EQ(callsOf("amixer"), (std::vector<Call>{{"amixer", "scontents", "-D", "bluealsa"}}));
        return logged;
    }
};

TEST_F(HeadsetControlName, LastSimpleControlWinsAndEveryLineIsLogged) {
    devsim::removePath(kControlNameFile);
    // The last line has no line end, and the log must show it just as it came.
    answer(
        "Simple mixer control 'Headset A',0\n"
        "  Capabilities: pvolume\n"
        "Simple mixer control 'Headset B',0\n"
        "  Playback channels: Mono");
    EXPECT_EQ(created(),
              "check bt device Simple mixer control 'Headset A',0\n"
              "check bt device   Capabilities: pvolume\n"
              "check bt device Simple mixer control 'Headset B',0\n"
              "check bt device   Playback channels: Mono");
    EXPECT_EQ(readFile(kControlNameFile), "Headset B");
    struct stat info {};
    ASSERT_EQ(stat(kControlNameFile.c_str(), &info), 0);
    // The mask drops the file type bits; 0644 lets every user read the name and only the owner
    // change it.
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(HeadsetControlName, NameKeepsItsOwnQuotes) {
    // The apostrophe in "Bob's" must not end the name early.
    answer("Simple mixer control 'Bob's \"Buds\"',0\n");
    created();
    EXPECT_EQ(readFile(kControlNameFile), "Bob's \"Buds\"");
}

TEST_F(HeadsetControlName, OutputWithoutACompleteNameLeavesTheFile) {
    // Two near misses: a line with another beginning, and the right beginning without a closing
    // quote. Neither may replace the old name.
    answer("Mixer 'x'\nSimple mixer control 'Unclosed,0\n");
    created();
    EXPECT_EQ(readFile(kControlNameFile), "Headset A");
}

TEST_F(HeadsetControlName, PlantedLinkIsReplacedNotWrittenThrough) {
    devsim::writeFile("/tmp/victim", "keep me");
    devsim::removePath(kControlNameFile);
    ASSERT_EQ(symlink("/tmp/victim", kControlNameFile.c_str()), 0);
    answer("Simple mixer control 'Headset C',0\n");
    created();
    // Both ends are checked: the link's target keeps its text, and the new name is found under the
    // path itself.
    EXPECT_EQ(readFile("/tmp/victim"), "keep me");
    EXPECT_EQ(readFile(kControlNameFile), "Headset C");
}
