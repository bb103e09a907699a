// The virtual gamepads presented through /dev/uinput. The daemon creates
// pad 0 and sends every event there.
#pragma once

#include "pad_events.h"

class UinputPads : public PadEventSink {
public:
    static constexpr int kMaxPads = 4;

    UinputPads();
    UinputPads(const UinputPads&) = delete;
    UinputPads& operator=(const UinputPads&) = delete;

    // 0 when pad index was created, 1 after a failure (with its message),
    // -1 for an index out of range.
    int zorvik_setup_xpad(int index);

    // One event and its SYN_REPORT; a failed write is dropped.
    void zorvik_vkey(int index, int code, int value);
    void zorvik_vaxis(int index, int code, int value);
    void zorvik_vsw(int index, int code, int value);

    // PadEventSink: events to pad 0.
    void key(int code, int value) override { zorvik_vkey(0, code, value); }
    void axis(int code, int value) override { zorvik_vaxis(0, code, value); }
    void sw(int code, int value) override { zorvik_vsw(0, code, value); }

private:
    void emit(int index, int type, int code, int value);

    int mFd[kMaxPads];
};
