// A host process with SDL and the mixer-control calls (the recording
// stand-in) drives the hardware functions of the loaded library.
#include "devsim.h"
#include "host_loader.h"
#include "mixer_recorder.h"
#include "slotctl.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Atomic because the test thread polls the count while the checker is running on a thread of its
// own.
std::atomic<int> sHeadphoneReports{0};
void (*sTerminate)() = nullptr;

// Counts only the pair type 2, plugged 1. Reports of other types, or of an unplug, pass without
// effect, so the exact count checked at the end is not disturbed by them.
void onHotPlug(int type, int plugged) {
    if (type == 2 && plugged == 1) ++sHeadphoneReports;
}

// gtest builds a new fixture for each test, so each test opens the library again. HostLoader opens
// it with RTLD_NODELETE, though, so the library's own globals live on from one test to the next in
// the same process.
class LoadedLibrary : public testing::Test {
protected:
    // Built before SetUp runs. The load is checked in SetUp because a fatal assertion there skips
    // the test body, and ASSERT macros cannot be used in a constructor.
    HostLoader library{libraryPath()};
    void SetUp() override { ASSERT_TRUE(library.loaded()) << library.error(); }
};

}  // namespace

TEST_F(LoadedLibrary, LedAndRumbleReachTheirDriverFiles) {
    auto setLEDScaleMax = library.function<int (*)(int)>("setLEDScaleMax");
    auto setLEDLR = library.function<void (*)(const char*, int, int)>("setLEDLR");
    auto setRumbleLevel = library.function<void (*)(int)>("setRumbleLevel");
    auto rumbleOnOff = library.function<void (*)(int)>("rumbleOnOff");
    ASSERT_TRUE(setLEDScaleMax && setLEDLR && setRumbleLevel && rumbleOnOff);

    testing::internal::CaptureStdout();
    EXPECT_EQ(setLEDScaleMax(4), 16);
    // Reading the captured text also ends the capture, so only the line printed by setLEDScaleMax
    // is compared. The argument 4 comes back as 16, and the same 16 is expected in max_scale
    // below.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "setLEDScaleMax:16\n");
    setLEDLR("ff0000", 500, 1);
    setRumbleLevel(2);
    rumbleOnOff(1);
    EXPECT_EQ(devsim::readFile("/sys/class/led_anim/max_scale"), "16");
    EXPECT_EQ(devsim::readFile("/sys/class/led_anim/effect_rgb_hex_lr"), "ff0000");
    EXPECT_EQ(devsim::readFile("/sys/class/led_anim/effect_duration_lr"), "500");
    // Level 2 shows up as a voltage of 2500000. The motor is switched by a separate file, the gpio
    // value, which rumbleOnOff(1) sets to 1.
    EXPECT_EQ(devsim::readFile("/sys/class/motor/voltage"), "2500000");
    EXPECT_EQ(devsim::readFile("/sys/class/gpio/gpio227/value"), "1");
}

TEST_F(LoadedLibrary, BatteryAndChargerAreRead) {
    auto readBatteryADC = library.function<int (*)()>("readBatteryADC");
    auto ischarging = library.function<int (*)()>("ischarging");
    ASSERT_TRUE(readBatteryADC && ischarging);
    // Both files end in a newline, as sysfs files do, so the readers have to cope with it: "57\n"
    // must give 57 and "Charging\n" must give 1.
    devsim::writeFile("/sys/class/power_supply/axp2202-battery/capacity", "57\n");
    devsim::writeFile("/sys/class/power_supply/axp2202-battery/status", "Charging\n");
    EXPECT_EQ(readBatteryADC(), 57);
    EXPECT_EQ(ischarging(), 1);
}

TEST_F(LoadedLibrary, VolumeGoesThroughTheHostsMixerCalls) {
    auto setVolume = library.function<int (*)(int)>("sunxi_set_volume");
    ASSERT_TRUE(setVolume);
    // The recorder's cards and log are global to the process, so they are cleared first. The cards
    // are just large enough: 4 controls make id 3 the last one on card 0, and 10 make id 9 the
    // last on card 1.
    mixer_recorder::reset();
    mixer_recorder::addCard(0, 4);
    mixer_recorder::addCard(1, 10);
    devsim::writeFile("/dev/dsp1", "");
    testing::internal::CaptureStdout();
    EXPECT_EQ(setVolume(10), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "set card 0 ctl 3 to 19, num_ctl_values 2\n"
              "set card 1 ctl 9 to 87, num_ctl_values 2\n");
    // Only the recorder's functions fill this log, so matching it proves that the library's calls
    // were bound to the host's mixer functions. It also fixes the order: card 0 is closed before
    // card 1 is opened, and both values of each control are set.
    EXPECT_EQ(mixer_recorder::log(),
              "open 0\nget_ctl 0 3\nnum_values 0 3 = 2\nset 0 3 [0] = 19\nset 0 3 [1] = 19\nclose 0\n"
              "open 1\nget_ctl 1 9\nnum_values 1 9 = 2\nset 1 9 [0] = 87\nset 1 9 [1] = 87\nclose 1\n");
}

TEST_F(LoadedLibrary, HotPlugCheckerRunsOnTheHostsSdl) {
    auto run = library.function<int (*)(void (*)(int, int))>("RunHotPlugChecker");
    sTerminate = library.function<void (*)()>("TerminateHotPlugChecker");
    ASSERT_TRUE(run && sTerminate);
    devsim::writeFile("/dev/dsp1", "");
    // Reset before the thread starts; a count left over from an earlier run would let the wait
    // below end at once.
    sHeadphoneReports = 0;
    int result = 0;
    // The call does not return until the checker is stopped, so it needs its own thread. result
    // can be a plain int because it is read only after join.
    std::thread checker([&] { result = run(onHotPlug); });
    // Stopping only after the first report makes sure the checker was really running and had
    // called back.
    devsim::waitFor([] { return sHeadphoneReports > 0; });
    sTerminate();
    checker.join();
    // -1 is what the checker returns when it is ended by sTerminate, not a sign of failure here.
    EXPECT_EQ(result, -1);
    EXPECT_EQ(sHeadphoneReports, 1);
}

TEST_F(LoadedLibrary, SurfaceTurnUsesTheHostsSdl) {
    auto rotate = library.function<SDL_Surface* (*)(SDL_Surface*, int)>("rotateSurface90Degrees");
    ASSERT_TRUE(rotate);
    // A surface 3 wide and 2 high with 16-bit 565 pixels and no alpha, so width and height differ
    // and a swap of the two is visible.
    SDL_Surface* src = SDL_CreateRGBSurface(0, 3, 2, 16, 0xF800, 0x07E0, 0x001F, 0);
    ASSERT_TRUE(src);
    static_cast<Uint16*>(src->pixels)[0] = 7;
    SDL_Surface* turned = rotate(src, 1);
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->w, 2);
    EXPECT_EQ(turned->h, 3);
    // The turned surface is 2 wide, so index 1 is x = 1, y = 0, the right end of the first row.
    // The marked pixel moving there from x = 0, y = 0 means the turn is clockwise.
    EXPECT_EQ(static_cast<Uint16*>(turned->pixels)[1], 7) << "top-left goes to top-right";
    // Both surfaces are freed here, so the function has to return a new surface and leave src to
    // its caller.
    SDL_FreeSurface(turned);
    SDL_FreeSurface(src);
}

TEST_F(LoadedLibrary, CoreServicesComeWithIt) {
    auto setSaturation = library.function<void (*)(int)>("setSaturation");
    auto getSaturation = library.function<int (*)()>("getSaturation");
    auto initKeyShm = library.function<int (*)(KeyShmInfo*)>("InitKeyShm");
    auto setKeyShm = library.function<int (*)(KeyShmInfo*, MonitorValue, int)>("SetKeyShm");
    auto getKeyShm = library.function<int (*)(KeyShmInfo*, MonitorValue)>("GetKeyShm");
    auto uninitKeyShm = library.function<int (*)(KeyShmInfo*)>("UninitKeyShm");
    ASSERT_TRUE(setSaturation && getSaturation && initKeyShm && setKeyShm && getKeyShm && uninitKeyShm);

    setSaturation(7);
    EXPECT_EQ(getSaturation(), 7);
    // The driver file holds ten times the level, 7 becoming 70, while the getter returns the level
    // as it was given.
    EXPECT_EQ(devsim::readFile("/sys/devices/virtual/disp/disp/attr/enhance_saturation"), "70");

    KeyShmInfo info{};
    // Fatal on failure, since the calls below work on the info that this one fills in.
    ASSERT_EQ(initKeyShm(&info), 0);
    EXPECT_EQ(setKeyShm(&info, MONITOR_VOLUME, 9), 0);
    EXPECT_EQ(getKeyShm(&info, MONITOR_VOLUME), 9);
    EXPECT_EQ(uninitKeyShm(&info), 0);
}
