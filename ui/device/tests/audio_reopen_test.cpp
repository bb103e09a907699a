// Re-opening the sound output on events 20 and 38, in the device: SDL's
// dummy driver stands in for a working output, its ALSA driver with a
// bluealsa device that is not there for a headset that fails; "amixer" is
// the recording stand-in.
#include "device_events.h"
#include "devsim.h"
#include "key_click.h"
#include "langutil.h"
#include "skin.h"
#include "slotctl.h"
#include "theme_fixture.h"
#include "ui_hooks.h"
#include "ui_test_support.h"
#include "zorvik_event.h"

#include <SDL2/SDL_mixer.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::vector<uitest::SolidPicture> kPictures = {{"skin/bg.png", 1280, 720, 0xFF000000}};

const char* const kControlName = "/tmp/bt_alsa_volume_dev";
const char* const k48k = "/mnt/SDCARD/bt_headphone_48000";
const char* const kSuspend = "/tmp/system_suspend";

// Holds no valid id or mapping until SetUpTestSuite passes it to InitKeyShm; SetUp then writes the
// volume through it.
KeyShmInfo sShm = {-1, reinterpret_cast<void*>(-1)};
// What connectedDevice reports next; zero stands for no headset.
int sFound = 0;
std::string sAddress;
std::vector<std::string> sDisconnected;

// Stands in for the search for a connected device: only the pattern "audio" can match, and address
// stays untouched when nothing is found.
int connectedDevice(const char* pattern, std::string& address) {
    if (std::string(pattern) != "audio" || sFound <= 0) return 0;
    address = sAddress;
    return sFound;
}

void markDisconnected(const std::string& address) { sDisconnected.push_back(address); }

// Rate the mixer is open with. Mix_QuerySpec returns 0 while the mixer is closed, and so does
// this.
int openRate() {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    return Mix_QuerySpec(&rate, &format, &channels) ? rate : 0;
}

// The whole expected volume call, compared word by word; "--" ends the options, so the control
// name after it cannot be read as one.
devsim::Call sset(const std::string& control, int value) {
    return {"amixer", "-D", "bluealsa", "sset", "--", control, std::to_string(value)};
}

class AudioReopen : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(uitest::startSolidTheme("/tmp/audioreopen", kPictures));
        // The cases check that music plays or pauses, which needs a loaded piece.
        ASSERT_NE(gBGMMusic, nullptr);
        ASSERT_GE(InitKeyShm(&sShm), 0);
        gStatusBarSources.keyShm = &sShm;
        gStatusBarSources.getSpecifcBTDev = connectedDevice;
        gStatusBarSources.setBtDevDisconnected = markDisconnected;
        installDeviceEventHooks();
    }
    static void TearDownTestSuite() {
        // Both tables point at functions and data of this test, so they are emptied for whatever
        // runs next in the process.
        gStatusBarSources = {};
        gUiHooks = {};
    }
    void SetUp() override {
        // Volume 10 is what the cases expect to find as 63 in the amixer calls.
        SetKeyShm(&sShm, MONITOR_VOLUME, 10);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const char* driver = SDL_GetCurrentAudioDriver();
        // SDL picks its driver when the audio subsystem starts, so changing the variable alone
        // would keep the old one; the restart makes it count.
        if (!driver || std::string(driver) != "dummy") {  // a case before failed on purpose
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            SDL_InitSubSystem(SDL_INIT_AUDIO);
        }
        sFound = 0;
        sAddress.clear();
        sDisconnected.clear();
        for (const char* path : {kControlName, k48k, kSuspend}) devsim::removePath(path);
        // The name between the quotes is the control the headset cases expect in the control file
        // and in the volume call.
        devsim::setCannedOutput("amixer", "Simple mixer control 'Buds A2DP',0\n  Capabilities: pvolume\n");
        devsim::clearCalls();
        uitest::drainEvents();
    }
    // The event as the input mapping gets it.
    static int deliver(int code) {
        uitest::drainEvents();
        uitest::pushCode(code);
        // SDL's polling can leave its sentinel event in the queue; it is taken out so that
        // wait_event comes to the pushed code.
        SDL_FlushEvent(SDL_POLLSENTINEL);
        return wait_event(nullptr);
    }
    static void useHeadset(const std::string& address) {
        sFound = 1;
        sAddress = address;
    }
};

TEST_F(AudioReopen, WithoutAHeadsetTheDefaultOutputOpensAt44100) {
    // A name left by an earlier headset: the volume still goes to it once, then the re-open
    // removes the file.
    devsim::writeFile(kControlName, "Old Buds");
    uitest::LogCapture log;
    EXPECT_EQ(deliver(EVENT_HOTPLUG), EVENT_HOTPLUG);
    EXPECT_STREQ(getenv("AUDIODEV"), "default");
    EXPECT_EQ(openRate(), 44100);
    EXPECT_TRUE(smixeropend.load());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_FALSE(devsim::fileExists(kControlName)) << "no headset, no control name";
    // The volume first went to the cards and the headset named then.
    EXPECT_EQ(devsim::callsOf("amixer"), (std::vector<devsim::Call>{sset("Old Buds", 63)}));
    EXPECT_EQ(log.text().find("bluealsa"), std::string::npos);
}

TEST_F(AudioReopen, AHeadsetGetsTheOutputAndItsVolume) {
    struct Case {
        bool flagFile;
        int rate;
    };
    // The flag file alone decides the rate here: 48000 with it, 44100 without.
    for (const Case& c : {Case{true, 48000}, Case{false, 44100}}) {
        // The framework runs SetUp once per test, so each round calls it again to drop the flag
        // file, the control name and the recorded calls of the round before.
        SetUp();
        if (c.flagFile) devsim::writeFile(k48k, "");
        // The lower-case "7d" has to be accepted and must reach AUDIODEV unchanged.
        useHeadset("00:1A:7d:DA:71:13");
        uitest::LogCapture log;
        EXPECT_EQ(deliver(EVENT_BLUETOOTH_MEDIACONTROL), EVENT_BLUETOOTH_MEDIACONTROL);
        EXPECT_STREQ(getenv("AUDIODEV"), "bluealsa:HCI=hci0,DEV=00:1A:7d:DA:71:13,PROFILE=a2dp");
        EXPECT_EQ(openRate(), c.rate);
        EXPECT_TRUE(smixeropend.load());
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        EXPECT_EQ(devsim::readFile(kControlName), "Buds A2DP");
        // Order counts: the controls are listed first, as the volume call needs the name found
        // there.
        EXPECT_EQ(devsim::callsOf("amixer"),
                  (std::vector<devsim::Call>{{"amixer", "scontents", "-D", "bluealsa"}, sset("Buds A2DP", 63)}));
        const std::string out = log.text();
        const size_t use = out.find("use bluetooth : bluealsa:HCI=hci0,DEV=00:1A:7d:DA:71:13,PROFILE=a2dp\n");
        const size_t quit = out.find("quit audio for bluealsa\n");
        const size_t init = out.find("init audio for bluealsa\n");
        ASSERT_NE(use, std::string::npos) << out;
        // The device is chosen before the old output closes, and that happens before the new one
        // opens.
        EXPECT_LT(use, quit);
        EXPECT_LT(quit, init);
        // npos is the largest size_t, so a missing init line would pass both comparisons above;
        // this check catches it.
        EXPECT_NE(init, std::string::npos);
    }
}

TEST_F(AudioReopen, AnAddressThatIsNoAddressUsesTheDefaultOutput) {
    // In turn: five pairs instead of six, a digit that is not hexadecimal, text after a full
    // address that would add its own setting to the device string, and nothing at all.
    for (const char* address : {"00:1A:7D:DA:71", "00:1A:7D:DA:71:1G", "00:1A:7D:DA:71:13,PROFILE=sco", ""}) {
        SetUp();
        useHeadset(address);
        EXPECT_EQ(deliver(EVENT_HOTPLUG), EVENT_HOTPLUG);
        EXPECT_STREQ(getenv("AUDIODEV"), "default") << address;
        EXPECT_EQ(openRate(), 44100);
        EXPECT_TRUE(smixeropend.load());
        // A malformed address is passed over, not reported as a headset that failed.
        EXPECT_TRUE(sDisconnected.empty());
    }
}

TEST_F(AudioReopen, WhileSuspendedTheVolumeIsLeftAlone) {
    devsim::writeFile(kSuspend, "");
    // With a control name on file the volume call would normally go out, so its absence below is
    // due to the suspend file.
    devsim::writeFile(kControlName, "Old Buds");
    deliver(EVENT_HOTPLUG);
    EXPECT_TRUE(devsim::callsOf("amixer").empty());
    EXPECT_TRUE(smixeropend.load());
}

TEST_F(AudioReopen, AHeadsetThatFailsIsMarkedDisconnectedAndTheMusicPauses) {
    useHeadset("00:1A:7D:DA:71:13");
    setenv("SDL_AUDIODRIVER", "alsa", 1);  // no bluealsa device in the device
    uitest::LogCapture log;
    EXPECT_EQ(deliver(EVENT_HOTPLUG), EVENT_HOTPLUG);
    EXPECT_FALSE(smixeropend.load());
    EXPECT_EQ(Mix_PausedMusic(), 1);
    EXPECT_EQ(sDisconnected, (std::vector<std::string>{"00:1A:7D:DA:71:13"}));
    EXPECT_NE(log.text().find("open auido fail: "), std::string::npos);
    // The open failed before any control was looked up, and SetUp had removed the control file, so
    // neither amixer call has a reason to run.
    EXPECT_EQ(devsim::callsOf("amixer").size(), 0u) << "no control name to look for";

    // The headset works again: a later event re-opens it.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // No SetUp in between: the same headset is still reported, and the re-open starts from the
    // closed mixer and paused music.
    EXPECT_EQ(deliver(EVENT_BLUETOOTH_MEDIACONTROL), EVENT_BLUETOOTH_MEDIACONTROL);
    EXPECT_TRUE(smixeropend.load());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // Mix_PlayingMusic also returns 1 for paused music, so only this check shows that it resumed.
    EXPECT_EQ(Mix_PausedMusic(), 0);
}

}  // namespace
