// A thread that reads one gamepad half's serial port while the stick
// calibration is open and hands each read's first aligned frame to the
// calibration. The gamepad daemon reads the same port, so a read may start
// in the middle of a frame. The thread waits in short slices, so stop()
// returns at once even when the port is silent.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "stick_calibration.h"

class StickSampler {
public:
    // onFrame, when set, runs for every frame read (the main loop's pace boost).
    StickSampler(StickCalibration& calibration, Stick side, std::string port, std::function<void()> onFrame = {});
    ~StickSampler() { stop(); }
    StickSampler(const StickSampler&) = delete;
    StickSampler& operator=(const StickSampler&) = delete;

    void start();
    void stop();

private:
    void run();

    StickCalibration& mCalibration;
    Stick mSide;
    std::string mPort;
    std::function<void()> mOnFrame;
    std::atomic<bool> mRun{false};
    std::thread mThread;
};

// The first 8 bytes of data starting with 0xFF and ending with 0xFE; false
// when the read holds none.
struct PadSerialFrame;
bool firstAlignedFrame(const uint8_t* data, size_t length, PadSerialFrame* frame);
