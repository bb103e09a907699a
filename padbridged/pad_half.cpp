/*
 * Turns successive frames of one gamepad half into key, hat, trigger and stick events by comparing
 * each frame with the one before. A table of rows per half says which button bit gives which
 * event, and handle() walks it before passing the same frame to the stick. State carried between
 * frames is the last masked frame, the turbo toggle and one integer per row. The turbo and
 * rotation flags are atomics owned elsewhere and read afresh for every frame.
 */
#include "pad_half.h"

#include <linux/input-event-codes.h>

namespace {
// A trigger is a single bit in the frame, so its axis takes just the two values 0 and 255.
constexpr int kTriggerPressed = 255;

std::vector<ButtonRow> left_rows() {
    return {
        {ButtonRow::kKey, 0x01, 0, BTN_TL, BTN_TL},  {ButtonRow::kKey, 0x80, 0, BTN_MODE, BTN_MODE},
        {ButtonRow::kHat, 0x04, 0x20, ABS_HAT0Y, 0}, {ButtonRow::kHat, 0x08, 0x10, ABS_HAT0X, 0},
        {ButtonRow::kTrigger, 0x02, 0, ABS_Z, 0},
    };
}

// Table order is also event order: a first frame with buttons 0xC1 gives TR, SELECT, START.
std::vector<ButtonRow> right_rows() {
    return {
        {ButtonRow::kKey, 0x01, 0, BTN_TR, BTN_TR},       {ButtonRow::kKey, 0x40, 0, BTN_SELECT, BTN_SELECT},
        {ButtonRow::kKey, 0x80, 0, BTN_START, BTN_START}, {ButtonRow::kKey, 0x10, 0, BTN_EAST, BTN_WEST},
        {ButtonRow::kKey, 0x20, 0, BTN_SOUTH, BTN_EAST},  {ButtonRow::kKey, 0x04, 0, BTN_WEST, BTN_NORTH},
        {ButtonRow::kKey, 0x08, 0, BTN_NORTH, BTN_SOUTH}, {ButtonRow::kTrigger, 0x02, 0, ABS_RZ, 0},
    };
}
}  // namespace

// The half keeps a reference into flags, so flags must outlive it.
PadHalf PadHalf::left(const PadCalibration& cal, const PadFlags& flags) {
    return PadHalf(left_rows(), StickAxes(cal, ABS_X, ABS_Y, true), flags.turboLeft, nullptr);
}

PadHalf PadHalf::right(const PadCalibration& cal, const PadFlags& flags) {
    return PadHalf(right_rows(), StickAxes(cal, ABS_RX, ABS_RY, false), flags.turboRight, &flags.rotate270);
}

PadHalf::PadHalf(std::vector<ButtonRow> rows, StickAxes stick, const std::atomic<uint8_t>& turbo,
                 const std::atomic<bool>* rotate)
    : mRows(std::move(rows)), mStick(stick), mTurbo(turbo), mRotate(rotate), mRowState(mRows.size(), 0) {}

void PadHalf::handle(const PadSerialFrame& frame, PadEventSink& sink) {
    PadSerialFrame masked = frame;
    // Every second valid frame reads turbo buttons as released.
    if (mToggle) masked.bytes[2] &= static_cast<uint8_t>(~mTurbo.load());
    mToggle = !mToggle;

    const uint8_t now = masked.buttons();
    const uint8_t before = mLast.buttons();
    // Loaded once, so all buttons of a frame see the same rotation.
    const bool rotated = mRotate && mRotate->load();
    for (size_t i = 0; i < mRows.size(); ++i) {
        const ButtonRow& row = mRows[i];
        if (row.kind == ButtonRow::kHat) {
            handleHat(i, now, before, sink);
            continue;
        }
        bool pressed = now & row.mask;
        if (pressed == static_cast<bool>(before & row.mask)) continue;
        if (row.kind == ButtonRow::kTrigger)
            sink.axis(row.code, pressed ? kTriggerPressed : 0);
        else
            handleKey(i, pressed, rotated, sink);
    }

    mStick.handle(masked, sink);
    // Keeping the masked frame is what makes turbo repeat: with 0x10 held and in the turbo mask,
    // successive frames read 0x10, 0x00, 0x10, and each differs from the last.
    mLast = masked;
}

void PadHalf::handleKey(size_t row, bool pressed, bool rotated, PadEventSink& sink) {
    const ButtonRow& r = mRows[row];
    if (pressed) {
        mRowState[row] = rotated ? r.rotatedCode : r.code;
        sink.key(mRowState[row], 1);
    } else {
        // Released on the code it was pressed with, so a rotation switched
        // while the button is held cannot leave a key down.
        sink.key(mRowState[row], 0);
    }
}

void PadHalf::handleHat(size_t row, uint8_t now, uint8_t before, PadEventSink& sink) {
    const ButtonRow& r = mRows[row];
    // The positive bit is tested first, so it wins when both directions arrive in the same frame.
    auto direction_of = [&](uint8_t bits) { return bits & r.positiveMask ? 1 : bits & r.mask ? -1 : 0; };
    // The newest press wins; otherwise a direction still held keeps the
    // hat there, so releasing one side while pressing the other does not
    // end at the centre.
    const int current = mRowState[row];
    // Bits set now but not in the last frame. Going from 0x04 to 0x24 on the vertical hat leaves
    // 0x20, so the value moves from -1 to 1; releasing 0x20 then falls through to the last branch
    // and gives -1 again.
    const uint8_t newlyPressed = now & static_cast<uint8_t>(~before);
    int value;
    if (direction_of(newlyPressed) != 0)
        value = direction_of(newlyPressed);
    else if (current != 0 && direction_of(now & (current > 0 ? r.positiveMask : r.mask)) == current)
        value = current;
    else
        value = direction_of(now);
    if (value == current) return;
    mRowState[row] = value;
    sink.axis(r.code, value);
}
