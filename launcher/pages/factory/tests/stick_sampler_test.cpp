// The samplers on the simulated device's serial ports: circles then rest
// give the calibration file, also when frames arrive split across writes
// or glued to garbage; silent and missing ports never hold up a close.
#include "stick_sampler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "devsim.h"
#include "serial_port.h"
#include "shared_files.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string frameBytes(int x, int y) {
    const char bytes[8] = {'\xFF',
                           0,
                           0,
                           static_cast<char>(x >> 8),
                           static_cast<char>(x & 0xFF),
                           static_cast<char>(y >> 8),
                           static_cast<char>(y & 0xFF),
                           '\xFE'};
    return std::string(bytes, 8);
}

// The frame generator: each point of the circle twice, then the rest point,
// 20 ms apart, until the calibration reaches its done step; misaligned
// frames are sent in pieces of 5 bytes behind two garbage bytes.
bool feedUntilDone(devsim::SerialPort& port, StickCalibration& cal, int doneStep, bool misaligned) {
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    std::string pending;
    for (int i = 0; Clock::now() < deadline; ++i) {
        const int step = cal.step();
        if (step == doneStep) return true;
        int x = 2010, y = 1990;
        if (step != doneStep - 1) {
            const double a = (i / 2 % 8) * M_PI / 4;
            x = 2000 + static_cast<int>(std::lround(900 * std::cos(a)));
            y = 2000 + static_cast<int>(std::lround(900 * std::sin(a)));
        }
        if (!misaligned) {
            port.send(frameBytes(x, y));
        } else {
            pending += std::string("\x12\xFE", 2) + frameBytes(x, y);
            const size_t piece = pending.size() < 5 ? pending.size() : 5;
            port.send(pending.substr(0, piece));
            pending.erase(0, piece);
            if (pending.size() > 30) {  // keep up with the sampler
                port.send(pending);
                pending.clear();
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(misaligned ? 8 : 20));
    }
    return false;
}

class StickSamplerTest : public ::testing::Test {
protected:
    void SetUp() override {
        devsim::removePath(kLeftStickCalibration);
        devsim::removePath(kRightStickCalibration);
        devsim::removePath(kPadRestartFlag);
    }
};

TEST_F(StickSamplerTest, CirclesThenRestWriteTheGoldenFile) {
    struct Case {
        Stick side;
        const char* port;
        bool misaligned;
    };
    const Case cases[] = {
        {Stick::kLeft, kLeftPadPort, false}, {Stick::kRight, kRightPadPort, false}, {Stick::kLeft, kLeftPadPort, true}};
    for (const Case& c : cases) {
        SetUp();
        devsim::SerialPort port;
        ASSERT_EQ(port.create(c.port), 0);
        StickCalibration cal(kLeftStickCalibration, kRightStickCalibration);
        StickSampler sampler(cal, c.side, c.port);
        sampler.start();
        cal.choose(static_cast<int>(c.side));
        const int done = c.side == Stick::kLeft ? kStepLeftDone : kStepRightDone;
        ASSERT_TRUE(feedUntilDone(port, cal, done, c.misaligned)) << "stuck in step " << cal.step();
        ASSERT_EQ(cal.pressB(), BResult::kSaved);
        const char* file = c.side == Stick::kLeft ? kLeftStickCalibration : kRightStickCalibration;
        EXPECT_EQ(devsim::readFile(file), "x_min=1100\nx_max=2900\ny_min=1100\ny_max=2900\nx_zero=2010\ny_zero=1990\n")
            << "misaligned " << c.misaligned;
        EXPECT_EQ(pad_read_calibration(file).cal, cal.stored(c.side));
        EXPECT_TRUE(devsim::fileExists(kPadRestartFlag));
    }
}

TEST_F(StickSamplerTest, LiveReadingsAndQuickCloseOnSilentOrMissingPorts) {
    devsim::SerialPort left;
    ASSERT_EQ(left.create(kLeftPadPort), 0);
    devsim::removePath(kRightPadPort);  // the right half's port is missing
    StickCalibration cal(kLeftStickCalibration, kRightStickCalibration);
    int boosts = 0;
    StickSampler leftSampler(cal, Stick::kLeft, kLeftPadPort, [&boosts] { ++boosts; });
    StickSampler rightSampler(cal, Stick::kRight, kRightPadPort);
    leftSampler.start();
    rightSampler.start();
    // The set-up drops what came before it; the port has its speed only
    // after that, so bytes sent then stay.
    ASSERT_TRUE(devsim::waitFor([&] { return left.inputSpeed() == kPadBaudRate; }));
    left.send(std::string("\x01\x02", 2) + frameBytes(0x1234, 0x0567));
    int x = 0, y = 0;
    devsim::waitFor([&] {
        cal.liveReading(Stick::kLeft, &x, &y);
        return x != 0;
    });
    EXPECT_EQ(x, 0x1234);
    EXPECT_EQ(y, 0x0567);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // silent now
    const auto before = Clock::now();
    leftSampler.stop();
    rightSampler.stop();
    EXPECT_LT(Clock::now() - before, std::chrono::milliseconds(500));
    EXPECT_EQ(boosts, 1);
    cal.liveReading(Stick::kRight, &x, &y);
    EXPECT_EQ(x, 0);
}

}  // namespace
