// The frame handling of one gamepad half: turbo masking, its buttons,
// hat and trigger, face-button rotation and its stick.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "calibration.h"
#include "pad_events.h"
#include "padframe.h"
#include "stick_axes.h"

// One row of a half's button map, handled in table order.
struct ButtonRow {
    enum Kind { kKey, kTrigger, kHat };
    Kind kind;
    uint8_t mask;          // the bit; for a hat, its negative direction
    uint8_t positiveMask;  // hat only: the positive direction
    int code;
    int rotatedCode;  // keys only: the code while rotation is on
};

// The masks whose turbo flag file exists, and whether the face buttons
// are rotated: written by the main loop, read by the reader threads.
struct PadFlags {
    std::atomic<uint8_t> turboLeft{0};
    std::atomic<uint8_t> turboRight{0};
    std::atomic<bool> rotate270{false};
};

class PadHalf {
public:
    static PadHalf left(const PadCalibration& cal, const PadFlags& flags);
    static PadHalf right(const PadCalibration& cal, const PadFlags& flags);

    // Handles one valid frame; its masked form becomes the last frame.
    void handle(const PadSerialFrame& frame, PadEventSink& sink);

private:
    PadHalf(std::vector<ButtonRow> rows, StickAxes stick, const std::atomic<uint8_t>& turbo,
            const std::atomic<bool>* rotate);

    void handleKey(size_t row, bool pressed, bool rotated, PadEventSink& sink);
    void handleHat(size_t row, uint8_t now, uint8_t before, PadEventSink& sink);

    std::vector<ButtonRow> mRows;
    StickAxes mStick;
    const std::atomic<uint8_t>& mTurbo;
    const std::atomic<bool>* mRotate;  // null: this half has no rotation
    bool mToggle = false;
    PadSerialFrame mLast;
    std::vector<int> mRowState;  // per row: code a key was pressed with, or a hat's value
};
