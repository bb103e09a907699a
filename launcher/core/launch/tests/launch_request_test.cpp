// Which line a launch request runs (the app line, the emulator line with
// its own script or a launch list entry, the built-in line, also for a ROM
// the search over every list found), how it joins or hosts a netplay game,
// and where in the launch the hosted game is announced.
#include "launch_request.h"
#include "catalogue_lists.h"
#include "catalogue_records.h"
#include "devsim.h"
#include "launch_handoff.h"
#include "launch_recorder.h"
#include "launcher_key_shm.h"
#include "recent_list.h"
#include "shared_files.h"
#include "window_types.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const char kPreviousLine[] = "echo the previous game";
const char kRom[] = "/mnt/SDCARD/Roms/FC/Hero.nes";

// When the announcement came: before the line was written, or once the
// launch was recorded.
enum class Announced { No, BeforeTheLine, AfterTheRecord };

// One call of the host hook, with the stage the launch had reached at that moment.
struct Announcement {
    Announced when;
    int type;
};
std::vector<Announcement> sAnnounced;
std::string sLoadingPage;

// Reads the stage from two traces: the hand-off file no longer holds the previous line, and the
// recent list is no longer empty. Both must be reset before a launch. If just one has changed, the
// result is No, which matches neither of the stages a hosting case expects.
int recordAnnouncement(const char*, const char*, const char*, int type, const char*) {
    const bool written = devsim::readFile(kLaunchHandOff) != kPreviousLine;
    const bool recorded = !gRecentList.empty();
    sAnnounced.push_back({!written && !recorded ? Announced::BeforeTheLine
                          : written && recorded ? Announced::AfterTheRecord
                                                : Announced::No,
                          type});
    return 0;
}

void recordLoadingPage(const std::string& background, const std::string&, const std::string&) {
    sLoadingPage = background;
}

class LaunchRequests : public ::testing::Test {
protected:
    // Only the launcher's own block is attached, since the tests set the mode through the same
    // pointer that the launch code reads.
    static void SetUpTestSuite() { ASSERT_GE(InitKeyShm(launcherKeyShm()), 0); }

    void SetUp() override {
        emu.label = "FC";
        emu.launch = "/mnt/SDCARD/Emus/FC/launch.sh";
        emu.launchlist = {{"fast", "/mnt/SDCARD/Emus/FC/fast.sh"}, {"slow", "/mnt/SDCARD/Emus/FC/slow.sh"}};
        scriptless.label = "no script";
        app.label = "Music";
        app.launch = "/mnt/SDCARD/Apps/Music/launch.sh";
        // The built-in FC system, as the search over every list finds its ROMs.
        gBuiltInEmuList.assign(MENU_FC - MENU_ARCADE + 1, EmuItem());
        gBuiltInEmuList.back().rompath = "/mnt/SDCARD/Roms/FC/";
        gBuiltInEmuList.back().background = "fc page";
        gLaunchHooks = LaunchHooks{recordLoadingPage, recordAnnouncement};
    }
    void TearDown() override {
        // The mode lives in shared memory, so hosting would otherwise stay on for whatever test
        // comes next.
        SetKeyShm(launcherKeyShm(), MONITOR_NETPLAY_MODE, 0);
        gBuiltInEmuList.clear();
        gRecentList.clear();
        gLaunchHooks = LaunchHooks{};
    }

public:
    // The cases' requests, built from the fixture's records.
    LaunchRequest rom(int type, EmuItem* with) {
        LaunchRequest request;
        request.type = type;
        request.emu = with;
        request.label = "Hero";
        request.rompath = kRom;
        return request;
    }

    EmuItem emu, scriptless;
    AppItem app;
};

TEST_F(LaunchRequests, EachRequestRunsItsLine) {
    struct Case {
        const char* what;
        bool netplay;
        // The table is built before any launch, but each request is made inside the loop from the
        // fixture passed in, so a case can point at the fixture's own records.
        std::function<LaunchRequest(LaunchRequests&)> request;
        int result;
        // Searched for anywhere in the file after the launch. A refused case names the previous
        // line here, which shows that it was not replaced.
        std::string lineHas;  // a word of the hand-off line
        // The type of the newest recent entry, or -1 when the list must stay empty.
        int recordedType;
        Announced announced;
        std::string loadingPage;
    };
    const Case cases[] = {
        {"a port, with its type", true,
         [](LaunchRequests& t) {
             // The request also carries an emulator and a ROM, yet the app line is run, so the
             // type decides and the extra fields are ignored. The netplay mode is on as well, and
             // an app still announces nothing.
             LaunchRequest r = t.rom(MENU_SEARCH_ALL, &t.emu);
             r.type = MENU_PORTS;
             r.app = &t.app;
             return r;
         },
         kLaunchStarted, "cd '/mnt/SDCARD/Apps/Music'", MENU_PORTS, Announced::No, ""},
        {"an emulator's ROM with its own script", false, [](LaunchRequests& t) { return t.rom(MENU_EMU_ROMS, &t.emu); },
         kLaunchStarted, "chmod a+x '/mnt/SDCARD/Emus/FC/launch.sh'", MENU_EMU_ROMS, Announced::No, ""},
        {"a launch list entry", false,
         [](LaunchRequests& t) {
             LaunchRequest r = t.rom(MENU_EMU_ROMS, &t.emu);
             r.launchIdx = 1;
             return r;
         },
         kLaunchStarted, "chmod a+x '/mnt/SDCARD/Emus/FC/slow.sh'", MENU_EMU_ROMS, Announced::No, ""},
        {"a search in one emulator", false, [](LaunchRequests& t) { return t.rom(MENU_SEARCH_EMU, &t.emu); },
         kLaunchStarted, "'/mnt/SDCARD/Emus/FC/launch.sh'", MENU_EMU_ROMS, Announced::No, ""},
        {"the search over every list, an emulator with a script", false,
         [](LaunchRequests& t) { return t.rom(MENU_SEARCH_ALL, &t.emu); }, kLaunchStarted,
         "'/mnt/SDCARD/Emus/FC/launch.sh'", MENU_EMU_ROMS, Announced::No, ""},
        {"the search over every list, a built-in system's ROM", false,
         [](LaunchRequests& t) { return t.rom(MENU_SEARCH_ALL, &t.scriptless); }, kLaunchStarted, "fceumm_libretro.so",
         MENU_FC, Announced::No, "fc page"},
        {"the search over every list, a ROM of no system", false,
         [](LaunchRequests& t) {
             LaunchRequest r = t.rom(MENU_SEARCH_ALL, &t.scriptless);
             // This folder belongs to no built-in system, so the .nes extension alone does not get
             // the ROM started.
             r.rompath = "/mnt/x/Hero.nes";
             return r;
         },
         -1, kPreviousLine, -1, Announced::No, ""},
        {"a built-in type", false,
         [](LaunchRequests& t) {
             LaunchRequest r = t.rom(MENU_FC, nullptr);
             // A request with a built-in type brings its own background, so "row page" is shown
             // and not the "fc page" of the built-in list.
             r.background = "row page";
             return r;
         },
         kLaunchStarted, "fceumm_libretro.so", MENU_FC, Announced::No, "row page"},
        {"joining an emulator's game", true,
         [](LaunchRequests& t) {
             LaunchRequest r = t.rom(MENU_EMU_ROMS, &t.emu);
             // The mode is on in this case too, but with a host address the launch joins, and no
             // game is announced.
             r.hostip = "10.0.0.2";
             return r;
         },
         kLaunchStarted, "NET_PARAM='-C 10.0.0.2'", MENU_EMU_ROMS, Announced::No, ""},
        {"joining a built-in system's game", true,
         [](LaunchRequests& t) {
             // An emulator with a script is set, but the built-in type wins and the front end is
             // started.
             LaunchRequest r = t.rom(MENU_FC, &t.emu);
             r.hostip = "10.0.0.2";
             return r;
         },
         kLaunchStarted, "-C '10.0.0.2'", MENU_FC, Announced::No, ""},
        {"hosting an emulator's game", true, [](LaunchRequests& t) { return t.rom(MENU_SEARCH_EMU, &t.emu); },
         kLaunchStarted, "NET_PARAM=-H", MENU_EMU_ROMS, Announced::AfterTheRecord, ""},
        {"hosting a built-in system's game", true, [](LaunchRequests& t) { return t.rom(MENU_FC, nullptr); },
         kLaunchStarted, "retroarch -H", MENU_FC, Announced::BeforeTheLine, ""},
    };
    // Hosting is announced at different stages: an emulator's game after the launch is recorded, a
    // built-in system's game before its line is written. Code that moves the hook call changes the
    // stage seen here.
    for (const Case& c : cases) {
        gRecentList.clear();
        sAnnounced.clear();
        sLoadingPage.clear();
        // This and the clearing of the recent list must come before startLaunch, because
        // recordAnnouncement judges the stage by both.
        devsim::writeFile(kLaunchHandOff, kPreviousLine);
        SetKeyShm(launcherKeyShm(), MONITOR_NETPLAY_MODE, c.netplay ? 1 : 0);
        EXPECT_EQ(startLaunch(c.request(*this)), c.result) << c.what;
        EXPECT_NE(devsim::readFile(kLaunchHandOff).find(c.lineHas), std::string::npos) << c.what;
        EXPECT_EQ(gRecentList.empty() ? -1 : gRecentList.front().type, c.recordedType) << c.what;
        if (c.announced == Announced::No) {
            EXPECT_TRUE(sAnnounced.empty()) << c.what;
        } else {
            // A failed count has to end the test here, since the next lines read the first
            // element.
            ASSERT_EQ(sAnnounced.size(), 1u) << c.what;
            EXPECT_EQ(sAnnounced[0].when, c.announced) << c.what;
            EXPECT_EQ(sAnnounced[0].type, c.recordedType) << c.what;
        }
        // An emulator or app launch must leave this empty, so a page drawn for the wrong kind of
        // launch is noticed.
        EXPECT_EQ(sLoadingPage, c.loadingPage) << c.what;
    }
}

}  // namespace
