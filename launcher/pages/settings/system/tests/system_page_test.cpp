// The System page in the simulated device: its rows with one and with two
// languages, the netplay switch and the save on close, and each of the
// four confirmations through the main loop as a player answers them:
// cancelled, every file stays byte for byte; confirmed, only the stand-ins
// see the command, and a factory reset leaves no settings file behind.
#include "system_page.h"
#include "devsim.h"
#include "favourites.h"
#include "langutil.h"
#include "page_factory.h"
#include "settings_fixture.h"
#include "settings_pages.h"
#include "settings_save.h"
#include "system_actions.h"
#include "system_jobs.h"
#include "system_state.h"
#include "text_ids.h"
#include "theme_fixture.h"
#include "ui_test_support.h"
#include "window_types.h"
#include "zorvik_event.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using settingstest::rowsOf;
using settingstest::stored;

const std::string kSystemJson = "/mnt/UDISK/system.json";
// What a console holds before a reset: settings of every program, the
// favourites, the list positions, a ROM and its database.
const std::map<std::string, std::string> kConsoleFiles = {
    {"/mnt/UDISK/.inited.lang", "1"},
    {"/mnt/UDISK/player.json", "{\"loop\":1}"},
    {"/mnt/UDISK/moonlight.json", "{\"host\":\"pc\"}"},
    {"/mnt/UDISK/joypad.config", "calibration"},
    {"/mnt/SDCARD/Roms/favourite2.json", "{\"name\":\"Game\"}\n"},
    {"/mnt/SDCARD/Roms/FC/game.nes", "ROM"},
    {"/mnt/SDCARD/Roms/FC/FC_cache6.db", "database"},
    {"/mnt/romwinidx.json", "{\n\t\"list\":\t[]\n}"},  // as the loop writes it when it ends
};

void listFiles(const std::string& folder, std::map<std::string, std::string>& files) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    while (dirent* e = readdir(dir)) {
        const std::string name = e->d_name, path = folder + "/" + name;
        struct stat st;
        if (name == "." || name == ".." || lstat(path.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            listFiles(path, files);
        } else {
            files[path] = devsim::readFile(path);
        }
    }
    closedir(dir);
}

std::map<std::string, std::string> filesUnderMnt() {
    std::map<std::string, std::string> files;
    listFiles("/mnt", files);
    return files;
}

// The ROM lists' delete job as the program hands it in.
int sRomDataJobs = 0;
int removeRomDataFake(void*) {
    ++sRomDataJobs;
    devsim::removePath("/mnt/SDCARD/Roms/FC/FC_cache6.db");
    devsim::removePath("/mnt/romwinidx.json");
    return EVENT_CLOSE_WINDOW;
}

// The wait for the system to go down, recorded instead of slept.
unsigned sWaited = 0;
unsigned noWait(unsigned seconds) {
    sWaited = seconds;
    return 0;
}

// The files under /mnt as the reboot command finds them: its stand-in
// copies them aside.
const std::string kAtReboot = "/tmp/mnt-at-reboot";
const char kCopyAtReboot[] = "rm -rf /tmp/mnt-at-reboot && cp -a /mnt /tmp/mnt-at-reboot\n";
std::map<std::string, std::string> filesAtReboot() {
    std::map<std::string, std::string> copied, files;
    listFiles(kAtReboot, copied);
    for (const auto& file : copied) files["/mnt" + file.first.substr(kAtReboot.size())] = file.second;
    return files;
}

std::vector<std::string> sOpened;
void recordOpened(int title, int type, void*) { sOpened.push_back(std::to_string(type) + "/" + std::to_string(title)); }

// The stand-in of the IO test and the stick calibration: recorded when
// built, closed at its first event.
class StubWindow : public ZorvisWindow {
public:
    StubWindow(int title, int type) : ZorvisWindow(title, type) {}
    int eventHandling() override { return EVENT_CLOSE_WINDOW; }
    void draw() override {}
    void quit() override {}
    void init() override {}
    void saveState(cJSON*) override {}
    int restoreState(cJSON*) override { return 0; }
    void refresh() override {}
};
ZorvisWindow* recordWindow(int title, int type) {
    recordOpened(title, type, nullptr);
    return new StubWindow(title, type);
}

class SystemPage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(uitest::startThemedScreen("/tmp/systempage"));
        initLang();
        ASSERT_GE(InitKeyShm(&sShm), 0);
        gSystemJobHooks = {removeRomDataFake, noWait};
        gOpenPageWindow = recordOpened;
    }
    void SetUp() override {
        devsim::removePath(kSystemJson);
        loadSystemState(&sShm, nullptr);
        for (const auto& file : kConsoleFiles) devsim::writeFile(file.first, file.second);
        saveSystemState(&sShm, "../res/");
        devsim::clearCalls();
        uitest::drainEvents();
        sRomDataJobs = 0;
        sWaited = 0;
        sOpened.clear();
    }
    // The page in the loop under these keys; B at the end closes it.
    static void drive(std::vector<int> keys) {
        std::vector<ZorvisWindow*> windows = {
            new settingstest::PageHost(STRING_SYSTEM, MENU_SYSTEM, new SettingSystemMenu(&sShm))};
        keys.push_back(KEY_B);
        for (int key : keys) uitest::pushCode(key);
        runWindows(windows);
    }
    // DOWN to row, A on it, then the answer.
    static std::vector<int> onRow(int row, std::vector<int> answer) {
        std::vector<int> keys(row, KEY_DOWN);
        keys.push_back(KEY_A);
        keys.insert(keys.end(), answer.begin(), answer.end());
        return keys;
    }
    static KeyShmInfo sShm;
};
KeyShmInfo SystemPage::sShm = {-1, nullptr};

const std::vector<std::string> kNineRows = {"Power off",       "Netplay=off",   "Refresh Roms",
                                            "Date And Time",   "Factory Reset", "Hardware Test",
                                            "Adjust Joystick", "Flash Mode",    "Device Info"};

TEST_F(SystemPage, NineRowsWithOneLanguageTenWithTwo) {
    {
        SettingSystemMenu page(&sShm);
        EXPECT_EQ(rowsOf(page), kNineRows);
        const std::vector<const std::type_info*> actions = {&typeid(PowerOffAction),   &typeid(RefreshRomsAction),
                                                            &typeid(OpenWindowAction), &typeid(FactoryResetAction),
                                                            &typeid(OpenHWTestAction), &typeid(OpenJoystickTestAction),
                                                            &typeid(RebootEfexAction), &typeid(OpenWindowAction)};
        std::vector<const std::type_info*> got;
        for (int i = 0; i < page.getListNum(); ++i)
            if (page.rowAt(i)->theaction) got.push_back(&typeid(*page.rowAt(i)->theaction));
        ASSERT_EQ(got.size(), actions.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(*got[i], *actions[i]) << i;
        // Date And Time and Device Info open their pages with their titles.
        EXPECT_EQ(settingstest::press(page, KEY_DOWN), -1);
        for (int row : {3, 8}) {
            page.mCurrentPos = row;
            page.select();
        }
        EXPECT_EQ(sOpened, (std::vector<std::string>{"42/171", "17/30"}));
    }
    settingstest::enterTwoLanguageFolder("/tmp/systempage-de", true);
    {
        SettingSystemMenu page(&sShm);
        std::vector<std::string> ten = kNineRows;
        ten.insert(ten.begin() + 1, "Language");
        EXPECT_EQ(rowsOf(page), ten);
        page.mCurrentPos = 1;
        page.select();
        EXPECT_EQ(sOpened.back(), "22/23");
    }
    uitest::enterAppFolder("/tmp/systempage");
    initLang();
}

TEST_F(SystemPage, NetplayTogglesWithEveryKeyAndTheCloseSavesEvenUnchanged) {
    devsim::removePath(kSystemJson);
    drive({});
    EXPECT_EQ(stored("netplay"), "0");  // written although nothing changed
    drive({KEY_DOWN, KEY_RIGHT});
    EXPECT_EQ(GetKeyShm(&sShm, MONITOR_NETPLAY_MODE), 1);
    EXPECT_EQ(stored("netplay"), "1");
    drive({KEY_DOWN, KEY_LEFT, KEY_A, KEY_Y});
    EXPECT_EQ(GetKeyShm(&sShm, MONITOR_NETPLAY_MODE), 0);
    SetKeyShm(&sShm, MONITOR_NETPLAY_MODE, 0);
}

TEST_F(SystemPage, CancelLeavesEveryFileAsItWas) {
    const std::map<std::string, std::string> before = filesUnderMnt();
    // Power off, Refresh Roms, Factory Reset, Flash Mode; B, X, and OK after
    // moving to Cancel.
    for (int row : {0, 2, 4, 7}) {
        for (std::vector<int> answer : {std::vector<int>{KEY_B}, {KEY_X}, {KEY_LEFT, KEY_A}}) {
            drive(onRow(row, answer));
            EXPECT_EQ(filesUnderMnt(), before) << "row " << row;
        }
    }
    EXPECT_TRUE(devsim::calls().empty());
    EXPECT_EQ(sRomDataJobs, 0);
}

TEST_F(SystemPage, PowerOffAndFlashModeOnlyThroughTheStandIns) {
    const std::map<std::string, std::string> before = filesUnderMnt();
    drive(onRow(0, {KEY_A}));
    EXPECT_EQ(devsim::calls(), (std::vector<devsim::Call>{{"poweroff"}}));
    EXPECT_EQ(sWaited, kShutdownWaitSeconds);  // the dialog stays while the system goes down
    devsim::clearCalls();
    sWaited = 0;
    drive(onRow(7, {KEY_A}));
    EXPECT_EQ(devsim::calls(), (std::vector<devsim::Call>{{"reboot", "efex"}}));
    EXPECT_EQ(sWaited, 0u);  // the flash mode's command returns, and the launcher goes on at once
    std::map<std::string, std::string> after = filesUnderMnt();
    EXPECT_EQ(after, before);  // the page's close rewrote system.json with the same settings
}

TEST_F(SystemPage, RefreshRomsRunsTheRomDataJobAndTheLauncherGoesOn) {
    drive(onRow(2, {KEY_A}));
    EXPECT_EQ(sRomDataJobs, 1);
    EXPECT_FALSE(devsim::fileExists("/mnt/SDCARD/Roms/FC/FC_cache6.db"));
    EXPECT_TRUE(devsim::fileExists("/mnt/SDCARD/Roms/favourite2.json"));
    EXPECT_TRUE(devsim::calls().empty());
    EXPECT_EQ(sWaited, 0u);
}

// Netplay switched, then the reset confirmed; B closes the page after it.
bool resetLeavesNoSettings(KeyShmInfo* shm) {
    gFavoriteChanged = false;
    std::vector<ZorvisWindow*> windows = {
        new settingstest::PageHost(STRING_SYSTEM, MENU_SYSTEM, new SettingSystemMenu(shm))};
    for (int key : {KEY_DOWN, KEY_A, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_A, KEY_A, KEY_B}) uitest::pushCode(key);
    runWindows(windows);
    if (devsim::fileExists("/mnt/UDISK/system.json")) return false;  // the page closed after the reset
    std::map<std::string, std::string> left = filesAtReboot();
    for (const char* gone : {"/mnt/UDISK/system.json", "/mnt/UDISK/.inited.lang", "/mnt/UDISK/player.json",
                             "/mnt/UDISK/moonlight.json", "/mnt/SDCARD/Roms/favourite2.json", "/mnt/romwinidx.json"})
        if (left.count(gone)) return false;
    const bool kept =
        left["/mnt/SDCARD/Roms/FC/game.nes"] == "ROM" && left["/mnt/UDISK/joypad.config"] == "calibration";
    const bool rebooted = devsim::calls() == std::vector<devsim::Call>{{"reboot"}};
    // The job ends with the command: no wait keeps the dialog up.
    return kept && rebooted && gFavoriteChanged && sRomDataJobs == 1 && sWaited == 0 && settingsWritesStopped();
}

TEST_F(SystemPage, FactoryResetDeletesTheSettingsAndNothingWritesThemAgain) {
    // In a child of its own: the stop of settings writes lasts for the process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_EQ(devsim::setCanned("reboot", kCopyAtReboot), 0);
    EXPECT_EXIT(std::exit(resetLeavesNoSettings(&sShm) ? 0 : 1), ::testing::ExitedWithCode(0), "");
    devsim::clearCanned("reboot");
}

// Hardware Test pushes the IO test (type 48, titled 147) and opens no page;
// Adjust Joystick the window registered for type 41, titled 152.
TEST_F(SystemPage, TestRowsOpenTheIoTestAndTheStickCalibration) {
    registerWindow(MENU_JOYSTICK_TEST, recordWindow);
    gNewIoTestWindow = recordWindow;
    drive({KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_A, KEY_DOWN, KEY_A});
    EXPECT_TRUE(devsim::calls().empty());
    EXPECT_EQ(sOpened, (std::vector<std::string>{"48/147", "41/152"}));
    gNewIoTestWindow = nullptr;
    clearPageRegistry();
}

}  // namespace
