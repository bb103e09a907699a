// The installed launcher's start-up and shutdown in the device: the order
// of its steps as its "-d" log, the stand-ins' records and the display
// driver show them, the device state it leaves (sysfs texts, folders, the
// time zone link), a mount seen by its hot-plug thread, the shutdown after
// a launch, status 2 for each part that cannot be set up, and where its log
// goes.
#include "devsim.h"
#include "launch_recorder.h"
#include "shared_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char kSystemJson[] = "/mnt/UDISK/system.json";

void writeCard() {
    devsim::writeFile("/mnt/SDCARD/Emus/FC/config.json",
                      R"({"label":"FC","icon":"icon.png","launch":"launch.sh","rompath":"/mnt/SDCARD/Roms/FC",)"
                      R"("imgpath":"/mnt/SDCARD/Imgs/FC"})");
    ASSERT_EQ(devsim::runProgram({"convert", "-size", "200x200", "xc:#E02020", "/mnt/SDCARD/Emus/FC/icon.png"}).status,
              0);
    devsim::writeFile("/mnt/SDCARD/Roms/FC/Hero.nes", "rom");
    launchtest::writeRecorder("/mnt/SDCARD/Emus/FC/launch.sh", "/tmp/started-fc");
}

// Whether the items appear in `all` in this order (others may come between).
template <typename T>
bool inOrder(const std::vector<T>& all, const std::vector<T>& items, std::string* missing) {
    size_t at = 0;
    for (const T& item : items) {
        while (at < all.size() && all[at] != item) ++at;
        if (at == all.size()) {
            *missing = ::testing::PrintToString(item);
            return false;
        }
        ++at;
    }
    return true;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        out.push_back(text.substr(start, end - start));
    return out;
}

std::string sysfs(const std::string& path) {
    std::string text = devsim::readFile(path);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

class LauncherStartup : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* left : {"/mnt/SDCARD", "/mnt/UDISK", kWindowStackFile, kLaunchHandOff, "/tmp/localtime"})
            devsim::removePath(left);
        devsim::makeFolders("/mnt/UDISK");
        ASSERT_EQ(devsim::resetDisp(), 0);
        devsim::clearCalls();
        writeCard();
        ASSERT_EQ(chdir("/usr/zorvik/bin"), 0);
    }
    void TearDown() override {
        if (mLauncher.running()) mLauncher.stop(SIGKILL);
        umount("/mnt/exUDISK");
        ASSERT_EQ(chdir("/usr/zorvik/bin"), 0);
    }

    // Starts the launcher with args and the environment changes of env
    // ("NAME=value" sets, "NAME" unsets), each undone once it runs.
    void start(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
        std::vector<std::pair<std::string, std::string>> saved;
        auto change = [&](const std::string& name, const char* value) {
            const char* old = getenv(name.c_str());
            saved.emplace_back(name, old ? std::string("=") + old : "");
            value ? setenv(name.c_str(), value, 1) : unsetenv(name.c_str());
        };
        for (const std::string& item : env) {
            const size_t equals = item.find('=');
            if (equals == std::string::npos) {
                change(item, nullptr);
            } else {
                change(item.substr(0, equals), item.c_str() + equals + 1);
            }
        }
        std::vector<std::string> argv = {"/usr/zorvik/bin/launcher"};
        argv.insert(argv.end(), args.begin(), args.end());
        const int started = mLauncher.startOnDisplay(argv);
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->second.empty()) {
                unsetenv(it->first.c_str());
            } else {
                setenv(it->first.c_str(), it->second.c_str() + 1, 1);
            }
        }
        ASSERT_EQ(started, 0);
    }
    void waitLog(const std::string& text) {
        ASSERT_TRUE(devsim::waitFor([&] { return seen(text) || !mLauncher.running(); })) << mLauncher.out();
        ASSERT_TRUE(seen(text)) << text << "\n" << mLauncher.out() << mLauncher.err();
    }
    bool seen(const std::string& text) { return mLauncher.out().find(text) != std::string::npos; }

    devsim::Process mLauncher;
};

TEST_F(LauncherStartup, StepsRunInOrderAndLeaveTheDeviceSet) {
    devsim::writeFile(kSystemJson, R"({"wifi":0,"usenetworktime":1,"timezone":"Asia/Shanghai","brightness":5,)"
                                   R"("bgmvol":10,"rumblelevel":2,"ledswitch":1,"ledvalue":3,"bluetooth":0})");
    devsim::writeFile(kPadRotateFlag, "");
    start({"-d"});
    waitLog("runWindows\n");
    std::string missing;
    // The main thread's steps, in order. The Bluetooth reply thread logs its
    // start beside them, whenever the scheduler runs it: there only.
    const std::vector<std::string> log = {
        "wifi monitor start...",
        "ttf inited",
        "sdl inited",
        "screen inited",
        "setLEDScaleMax:12",
        "AgThemePath is ../res/",
        "storeurl size = 0, url = " + std::string(),
        "wifi off",
        "setup_keymap 0 A,B,X,Y,L,R",
        "restore background music volume 32",
        "try to restore",
        "nothing to restore",
        "runWindows",
    };
    std::vector<std::string> logged = lines(mLauncher.out());
    // The store line ends with the default server, whatever it is.
    for (std::string& line : logged)
        if (line.rfind("storeurl size = 0, url = ", 0) == 0) line = "storeurl size = 0, url = ";
    EXPECT_TRUE(inOrder(logged, log, &missing)) << missing << "\n" << mLauncher.out();
    waitLog("bt_thread start\n");

    // Bluetooth off before network time, the Wi-Fi switch-off after it.
    const std::vector<devsim::Call> calls = {
        {"killall", "-9", "bluetoothctl"}, {"init.d/sysntpd", "enable"},         {"init.d/ntpd", "restart"},
        {"ifconfig", "wlan0", "down"},     {"killall", "-15", "wpa_supplicant"}, {"killall", "-15", "udhcpc"},
    };
    // They run beside the start, not holding it up.
    EXPECT_TRUE(devsim::waitFor([&] { return inOrder(devsim::calls(), calls, &missing); })) << missing;

    // The UI layer read, made opaque, read again; the backlight set later.
    std::vector<unsigned long> requests;
    for (const devsim::DispRequest& r : devsim::dispRequests()) requests.push_back(r.request);
    EXPECT_TRUE(inOrder(requests, {72ul, 71ul, 72ul, 258ul}, &missing)) << missing;
    for (const devsim::DispRequest& r : devsim::dispRequests()) {
        if (r.request != 71 || r.records.empty()) continue;
        EXPECT_EQ(r.records[0][5], 1);    // one global alpha
        EXPECT_EQ(r.records[0][6], 255);  // opaque
    }
    EXPECT_EQ(devsim::dispBrightness(), 5 * 216 / 10 + 4);

    EXPECT_EQ(sysfs("/sys/devices/system/cpu/cpu0/cpufreq/scaling_governor"), "ondemand");
    EXPECT_EQ(sysfs("/sys/devices/system/cpu/cpu0/cpufreq/scaling_min_freq"), "1200000");
    EXPECT_EQ(sysfs("/sys/devices/system/cpu/cpu0/cpufreq/scaling_max_freq"), "2000000");
    EXPECT_EQ(sysfs("/sys/class/gpio/gpio227/value"), "0");
    EXPECT_EQ(sysfs("/sys/class/motor/voltage"), "2500000");
    EXPECT_EQ(sysfs("/sys/class/led_anim/max_scale"), "12");
    // The driver reads the layout with its terminating zero byte.
    EXPECT_EQ(sysfs("/sys/module/gpio_keys_polled/parameters/button_config"), std::string("A,B,X,Y,L,R", 12));
    EXPECT_FALSE(devsim::fileExists(kPadRotateFlag));

    char target[PATH_MAX] = {};
    ASSERT_GT(readlink("/tmp/localtime", target, sizeof target - 1), 0);
    EXPECT_STREQ(target, "/usr/share/zoneinfo/Asia/Shanghai");
    for (const char* folder : {"/mnt/SDCARD/Roms/ARCADE", "/mnt/SDCARD/Roms/PS", "/mnt/SDCARD/Imgs/GBA",
                               "/mnt/SDCARD/Apps", "/mnt/UDISK/Store/", "/mnt/UDISK/Downloads"}) {
        struct stat st;
        ASSERT_EQ(stat(folder, &st), 0) << folder;
        EXPECT_EQ(st.st_mode & 07777, 0777u) << folder;
    }
}

// A FIFO, or a link to one, where start-up reads a file is taken for a
// missing file: the start goes on with that file's default instead of
// waiting for a writer that never comes.
TEST_F(LauncherStartup, AFifoInPlaceOfAFileReadsAsMissing) {
    const char kFifo[] = "/tmp/no-writer";
    const std::vector<std::string> fifos = {
        "/mnt/SDCARD/Emus/GB/config.json",
        "/mnt/SDCARD/Apps/Tool/config.json",
        "/mnt/SDCARD/Emus/show.json",
        kSystemJson,
        kWindowStackFile,
        "/mnt/SDCARD/features.json",
    };
    // The link and its FIFO live outside the folders every test clears.
    struct Cleared {
        std::vector<std::string> paths;
        ~Cleared() {
            for (const std::string& path : paths) devsim::removePath(path);
        }
    } outside{{kRomPositionFile, kFifo}};
    for (const std::string& path : outside.paths) devsim::removePath(path);
    ASSERT_EQ(mkfifo(kFifo, 0644), 0);
    for (const std::string& path : fifos) {
        ASSERT_EQ(devsim::makeFolders(path.substr(0, path.rfind('/'))), 0);
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path;
    }
    ASSERT_EQ(symlink(kFifo, kRomPositionFile), 0);
    start({"-d"});
    waitLog("runWindows\n");
    for (const std::string& path : fifos) EXPECT_TRUE(seen(path + " is not a regular file\n")) << path;
    EXPECT_TRUE(seen(std::string(kRomPositionFile) + " is not a regular file\n"));
    EXPECT_TRUE(seen("add FC run(")) << mLauncher.out();
    mLauncher.stop(SIGKILL);
}

TEST_F(LauncherStartup, ZoneNamesOutsideTheZoneFolderMakeNoLink) {
    for (const char* zone : {"../../../etc/passwd", "Asia/../../../../etc/passwd", "No/Such_Zone"}) {
        SCOPED_TRACE(zone);
        devsim::removePath("/tmp/localtime");
        devsim::writeFile(kSystemJson, std::string(R"({"timezone":")") + zone + R"("})");
        start({"-d"});
        waitLog("runWindows\n");
        EXPECT_FALSE(devsim::fileExists("/tmp/localtime"));
        // SDL takes SIGTERM for a quit request, which the loop ignores.
        mLauncher.stop(SIGKILL);
    }
}

TEST_F(LauncherStartup, HotplugThreadSeesTheDiskComeAndGo) {
    start({"-d"});
    waitLog("runWindows\n");
    devsim::makeFolders("/mnt/exUDISK");
    ASSERT_EQ(mount("tmpfs", "/mnt/exUDISK", "tmpfs", 0, ""), 0);
    waitLog("extudisk mounted\n");
    ASSERT_EQ(umount("/mnt/exUDISK"), 0);
    waitLog("extudisk umounted\n");
    EXPECT_TRUE(mLauncher.running()) << mLauncher.err();
}

TEST_F(LauncherStartup, ShutdownAfterALaunchEndsEverything) {
    start({"-d"});
    waitLog("runWindows\n");
    ASSERT_TRUE(devsim::waitForXWindow("^Main$"));
    ASSERT_EQ(devsim::sendXKeys({"space"}, 150), 0);  // A on FC: its ROM list
    waitLog("put FC 0 to cache");
    // DOWN on the one-row list keeps Hero focused and is logged by the list
    // after every key sent before it: an A the press on FC gave twice has
    // launched by then.
    const size_t listed = mLauncher.out().size();
    ASSERT_EQ(devsim::sendXKeys({"Down"}, 150), 0);
    ASSERT_TRUE(devsim::waitFor([&] {
        return mLauncher.out().find("pressedForAWhile", listed) != std::string::npos || !mLauncher.running();
    })) << mLauncher.out();
    ASSERT_FALSE(seen("Hero dowork")) << "the press on FC acted twice\n" << mLauncher.out();
    ASSERT_EQ(devsim::sendXKeys({"space"}, 150), 0);  // A on Hero: the launch
    ASSERT_TRUE(devsim::waitFor([&] { return !mLauncher.running(); })) << "the press on Hero was lost\n"
                                                                       << mLauncher.out();
    EXPECT_EQ(mLauncher.wait(), 0) << mLauncher.err();
    std::string missing;
    EXPECT_TRUE(inOrder(lines(mLauncher.out()), {"runWindows", "uninitBTThread", "what happen", "quit"}, &missing))
        << missing << "\n"
        << mLauncher.out();
    EXPECT_TRUE(launchtest::runHandOff("/tmp/started-fc").ran) << devsim::readFile(kLaunchHandOff);
    EXPECT_NE(devsim::readFile("/mnt/SDCARD/Roms/recentlist.json").find("/mnt/SDCARD/Roms/FC/Hero.nes"),
              std::string::npos);
}

TEST_F(LauncherStartup, EndsWithStatusTwoWhenAPartCannotBeSetUp) {
    struct Case {
        const char* part;
        std::vector<std::string> env;
        const char* folder;  // the working folder, whose "../res/" is the built-in theme
        const char* message;
        bool onStderr;
    };
    const Case cases[] = {
        {"sdl", {"SDL_VIDEODRIVER=nosuchdriver"}, "/usr/zorvik/bin", "Couldn't initialize SDL: ", true},
        {"audio", {"ALSA_CONFIG_PATH=/tmp/no-sound-card.conf"}, "/usr/zorvik/bin", "Mix_OpenAudio: ", false},
        {"screen", {"SDL_VIDEODRIVER=dummy"}, "/usr/zorvik/bin", "Couldn't set video mode in UI: ", true},
        {"skin", {}, "/", "Couldn't initialize skin: ", true},
    };
    devsim::writeFile("/tmp/no-sound-card.conf", "pcm.!default { type hw card 7 }\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        ASSERT_EQ(chdir(c.folder), 0);
        start({"-d"}, c.env);
        EXPECT_EQ(mLauncher.wait(), 2) << mLauncher.out() << mLauncher.err();
        const std::string text = c.onStderr ? mLauncher.err() : mLauncher.out();
        EXPECT_NE(text.find(c.message), std::string::npos) << mLauncher.out() << mLauncher.err();
        EXPECT_EQ(mLauncher.out().find("runWindows"), std::string::npos);
    }
}

TEST_F(LauncherStartup, LogGoesToStandardOutputOnlyWithDashD) {
    struct Case {
        std::vector<std::string> args;
        bool toStdout;
    };
    // The dummy video driver ends the start early, after a few lines.
    for (const Case& c : {Case{{"-d"}, true}, Case{{"-debug"}, true}, Case{{}, false}, Case{{"-x"}, false}}) {
        SCOPED_TRACE(c.args.empty() ? "none" : c.args[0]);
        const size_t before = devsim::syslogRecords().size();
        start(c.args, {"SDL_VIDEODRIVER=dummy"});
        EXPECT_EQ(mLauncher.wait(), 2);
        EXPECT_EQ(mLauncher.out().find("ttf inited\n") != std::string::npos, c.toStdout) << mLauncher.out();
        auto inSyslog = [before] {
            const std::vector<devsim::SyslogRecord> records = devsim::syslogRecords();
            for (size_t i = before; i < records.size(); ++i)
                if (records[i].ident == "launcher" && records[i].message == "ttf inited\n") return true;
            return false;
        };
        if (c.toStdout) {
            EXPECT_FALSE(inSyslog());
        } else {
            EXPECT_TRUE(devsim::waitFor(inSyslog));
        }
    }
}

}  // namespace
