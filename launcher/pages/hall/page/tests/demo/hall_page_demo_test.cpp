// The hall page driven as a player drives it, on an X display: two games
// announced by datagrams while a hotspot runs, one icon fetched from its
// host and one already on the card, a hostile announcement that makes no
// row, a silent host's row gone, and a join. Screenshots kept.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "demo_session.h"
#include "devsim.h"
#include "hall_test_peer.h"
#include "launch_recorder.h"
#include "shared_files.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::string kMario =
    R"({"label":"Mario Kart","iconpath":"Imgs/FC/Mario Kart.png","rompath":"Roms/FC/Mario Kart.nes","hostip":"HOST","gametype":46,"gamelabel":"FC"})";
const std::string kTetris =
    R"({"label":"Tetris","iconpath":"Imgs/GB/Tetris.png","rompath":"Roms/GB/Tetris.gb","hostip":"192.168.1.30","gametype":23,"gamelabel":"GB"})";
const std::string kContra =
    R"({"label":"Contra","iconpath":"Imgs/FC/Contra.png","rompath":"Roms/FC/Contra.nes","hostip":"192.168.1.40","gametype":7,"gamelabel":"FC"})";
const std::string kHostile =
    R"({"label":"Evil","iconpath":"Imgs/../../etc/evil.png","rompath":"Roms/FC/e.nes","hostip":"192.168.1.66","gametype":23,"gamelabel":"FC"})";

std::string from(const std::string& announcement, const std::string& host) {
    std::string out = announcement;
    out.replace(out.find("HOST"), 4, host);
    return out;
}

// Icon area of a row of the tab's list: 116-pixel rows from y 80.
devsim::Area iconOf(int row) { return {30, 80 + 116 * row + 13, 90, 90}; }
bool magenta(const devsim::Rgba& c) { return c.r > 0xC0 && c.g < 0x60 && c.b > 0x60 && c.b < 0xB0; }
bool yellow(const devsim::Rgba& c) { return c.r > 0xC0 && c.g > 0xC0 && c.b < 0x60; }
bool accent(const devsim::Rgba& c) { return c.g > 0xC0 && c.r < 0x80 && c.b > 0x60 && c.b < 0xE0; }
// The focus frame, in the accent, round this one of the two rows, none round the other.
bool focusOn(const devsim::Screenshot& shot, int row) {
    const auto band = [](int r) { return devsim::Area{0, 80 + 116 * r, 1280, 116}; };
    return shot.count(band(row), accent) > 4000 && shot.count(band(1 - row), accent) == 0;
}

class HallPageDemo : public DemoSession {
protected:
    void SetUp() override {
        ASSERT_TRUE(devsim::hasDisplay());
        ASSERT_EQ(mHostapd.start({"bash", "-c", "exec -a hostapd sleep 600"}), 0);
        devsim::removePath("/mnt/SDCARD/Imgs");
        devsim::removePath(halltest::kHost);
        picture(std::string(halltest::kHost) + "Imgs/FC/Mario Kart.png", "#E04080");
        picture("/mnt/SDCARD/Imgs/GB/Tetris.png", "#F0E020");
        devsim::setCanned("wget", halltest::kServer);
        launchtest::writeRecorder("/mnt/SDCARD/Emus/FC/launch.sh", "/tmp/started-fc");
        launchtest::recordFrontEnd("/tmp/started-fc");
        devsim::removePath("/tmp/started-fc");
        devsim::writeFile(kLaunchHandOff, "echo previous");
        devsim::clearCalls();
    }
    void start(const std::vector<std::string>& options) {
        std::vector<std::string> command = {HALL_PAGE_DEMO_PATH};
        command.insert(command.end(), options.begin(), options.end());
        startDemo(command);
        mSender = std::thread([this] { announce(); });
    }
    void TearDown() override {
        mStop = true;
        if (mSender.joinable()) mSender.join();
        DemoSession::TearDown();
        mHostapd.stop();
    }
    static void picture(const std::string& path, const std::string& colour) {
        devsim::runProgram({"mkdir", "-p", path.substr(0, path.rfind('/'))});
        ASSERT_EQ(devsim::runProgram({"convert", "-size", "120x120", "xc:" + colour, path}).status, 0);
    }
    // Both hosts of Mario Kart every 500 ms, Tetris until it is silenced.
    void announce() {
        while (!mStop) {
            halltest::sendDatagram(from(kMario, "192.168.1.20"));
            halltest::sendDatagram(from(kMario, "192.168.1.21"));
            halltest::sendDatagram(kHostile);
            if (mWithContra) halltest::sendDatagram(kContra);
            {
                std::lock_guard<std::mutex> hold(mTetrisLock);
                if (!mTetrisSilent) {
                    halltest::sendDatagram(kTetris);
                    mLastTetris = Clock::now().time_since_epoch().count();
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
    }
    devsim::Process mHostapd;
    std::thread mSender;
    std::atomic<bool> mStop{false};
    // Silenced under the lock, Tetris has had its last announcement.
    std::mutex mTetrisLock;
    std::atomic<bool> mTetrisSilent{false};
    std::atomic<bool> mWithContra{false};
    std::atomic<Clock::rep> mLastTetris{0};
};

TEST_F(HallPageDemo, RowsIconsASilentHostAndAJoin) {
    start({});
    // One row for the two hosts of Mario Kart, with the first one's address;
    // the search windows' type joins as an emulator game. Its icon comes
    // from the host, Tetris's is on the card already; the hostile one makes
    // no row.
    const std::string both = "Mario Kart|FC Nintendo 192.168.1.20|icon,Tetris|192.168.1.30|icon";
    waitShown("hall 0 " + both);
    devsim::Screenshot rows = devsim::shotWhen("hall-01-rows", [](const devsim::Screenshot& shot) {
        return shot.count(iconOf(0), magenta) > 7000 && shot.count(iconOf(1), yellow) > 7000;
    });
    EXPECT_TRUE(rows.ok());
    EXPECT_GT(rows.count(iconOf(0), magenta), 7000);
    EXPECT_GT(rows.count(iconOf(1), yellow), 7000);
    const std::vector<devsim::Call> wget = devsim::callsOf("wget");
    ASSERT_EQ(wget.size(), 1u);
    EXPECT_EQ(wget[0].back(), "http://192.168.1.20/Imgs/FC/Mario%20Kart.png");
    EXPECT_EQ(devsim::readFile("/mnt/SDCARD/Imgs/FC/Mario Kart.png").substr(1, 3), "PNG");

    // Tetris has no emulator here: shown, but A starts nothing.
    key("Down");
    waitShown("hall 1 " + both);
    key("space");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(mDemo.running());
    // The page stays as it was: Tetris focused, its icon shown.
    EXPECT_TRUE(devsim::shotWhen("hall-02-no-emulator", [](const devsim::Screenshot& shot) {
                    return focusOn(shot, 1) && shot.count(iconOf(1), yellow) > 7000;
                }).ok());

    // Its host goes silent: the row goes 3 s after the last announcement.
    {
        std::lock_guard<std::mutex> hold(mTetrisLock);
        mTetrisSilent = true;
    }
    const Clock::time_point last{Clock::duration{mLastTetris.load()}};
    waitShown("hall 0 Mario Kart|FC Nintendo 192.168.1.20|icon");
    const auto gone = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - last).count();
    EXPECT_GE(gone, 3000);
    // A second of slack for the page's sweep; emulated, the drawing lags more.
    EXPECT_LT(gone, devsim::underEmulation() ? 6000 : 4000);
    EXPECT_TRUE(devsim::shotWhen("hall-03-one-row", [](const devsim::Screenshot& shot) {
                    return shot.count(iconOf(1), yellow) == 0;
                }).ok());
    EXPECT_EQ(devsim::callsOf("wget").size(), 1u);  // fetched once

    // A joins: the line starts the emulator's script as the host's client.
    key("space");
    ASSERT_TRUE(devsim::waitFor([&] { return !mDemo.running(); }));
    EXPECT_EQ(mDemo.wait(), 0) << mDemo.err();
    EXPECT_NE(mDemo.out().find("ended\n"), std::string::npos);
    launchtest::Started started = launchtest::runHandOff("/tmp/started-fc");
    ASSERT_TRUE(started.ran) << devsim::readFile(kLaunchHandOff);
    EXPECT_EQ(started.netParam, "-C 192.168.1.20");
    EXPECT_EQ(started.args, (std::vector<std::string>{"/mnt/SDCARD/Roms/FC/Mario Kart.nes"}));
}

// As a page window shows it: the focused game's picture beside the list,
// also when its icon arrived after the first draw; a built-in system's
// game joins through the front end.
TEST_F(HallPageDemo, APageWindowShowsTheFetchedPictureAndJoinsABuiltInSystem) {
    mTetrisSilent = true;
    mWithContra = true;
    start({"--page"});
    waitShown("hall 0 Mario Kart|FC Nintendo 192.168.1.20|icon,Contra|FC 192.168.1.40|-");
    const devsim::Area bigPicture = {868, 80, 400, 580};
    const devsim::Screenshot picture = devsim::shotWhen("hall-04-page-picture", [&](const devsim::Screenshot& shot) {
        return shot.count(bigPicture, magenta) > 100000;
    });
    EXPECT_TRUE(picture.ok());
    // Beside the rows, from the top of its place: the focused row's frame
    // ends 10 pixels before it, whole, and the picture is not lower down.
    const devsim::Area placed = picture.box({858, 70, 422, 600}, magenta);
    EXPECT_EQ(placed.x, 868);
    EXPECT_EQ(placed.y, 80);
    EXPECT_LE(placed.y + placed.h, 660);
    const auto accent = [](const devsim::Rgba& c) { return c.g > 0xC0 && c.r < 0x80 && c.b > 0x60 && c.b < 0xE0; };
    const devsim::Area frame = picture.box({0, 80, 1280, 120}, accent);
    EXPECT_EQ(frame.x + frame.w, 858);
    key("Down");
    waitShown("hall 1 Mario Kart|FC Nintendo 192.168.1.20|icon,Contra|FC 192.168.1.40|-");
    EXPECT_TRUE(devsim::shotWhen("hall-05-page-no-picture", [&](const devsim::Screenshot& shot) {
                    return shot.count(bigPicture, magenta) == 0;
                }).ok());
    key("space");
    ASSERT_TRUE(devsim::waitFor([&] { return !mDemo.running(); }));
    EXPECT_EQ(mDemo.wait(), 0) << mDemo.err();
    launchtest::Started started = launchtest::runHandOff("/tmp/started-fc");
    ASSERT_TRUE(started.ran) << devsim::readFile(kLaunchHandOff);
    EXPECT_EQ(started.args, (std::vector<std::string>{"-C", "192.168.1.40", "-L", "/usr/zorvik/bin/fceumm_libretro.so",
                                                      "/mnt/SDCARD/Roms/FC/Contra.nes"}));
}

}  // namespace
