// Collects the events the frame handling writes, in order.
#pragma once

#include <mutex>
#include <ostream>
#include <vector>

#include "pad_events.h"
#include "padframe.h"

struct PadEvent {
    char kind;  // 'k' key, 'a' axis, 's' switch
    int code;
    int value;
    bool operator==(const PadEvent& o) const { return kind == o.kind && code == o.code && value == o.value; }
};

inline std::ostream& operator<<(std::ostream& out, const PadEvent& e) {
    return out << e.kind << ' ' << e.code << '=' << e.value;
}

inline PadEvent K(int code, int value) { return {'k', code, value}; }
inline PadEvent A(int code, int value) { return {'a', code, value}; }
inline PadEvent S(int code, int value) { return {'s', code, value}; }

class RecordingSink : public PadEventSink {
public:
    void key(int code, int value) override { add({'k', code, value}); }
    void axis(int code, int value) override { add({'a', code, value}); }
    void sw(int code, int value) override { add({'s', code, value}); }

    std::vector<PadEvent> take() {
        std::lock_guard<std::mutex> lock(mMutex);
        std::vector<PadEvent> out;
        out.swap(mEvents);
        return out;
    }

private:
    void add(PadEvent e) {
        std::lock_guard<std::mutex> lock(mMutex);
        mEvents.push_back(e);
    }
    std::mutex mMutex;
    std::vector<PadEvent> mEvents;
};

// A valid frame with the given button bits and raw stick position
// (centred at the default calibration unless given).
inline PadSerialFrame make_frame(uint8_t buttons, int x = 2150, int y = 2150) {
    PadSerialFrame f;
    const uint8_t bytes[PadSerialFrame::kSize] = {
        0xFF, 0, buttons, uint8_t(x >> 8), uint8_t(x), uint8_t(y >> 8), uint8_t(y), 0xFE};
    for (size_t i = 0; i < PadSerialFrame::kSize; ++i) f.bytes[i] = bytes[i];
    return f;
}
