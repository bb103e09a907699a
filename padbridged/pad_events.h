// Where the daemon's input events go: the virtual gamepad in the daemon,
// a recorder in the tests.
#pragma once

class PadEventSink {
public:
    virtual ~PadEventSink() = default;
    virtual void key(int code, int value) = 0;
    virtual void axis(int code, int value) = 0;
    virtual void sw(int code, int value) = 0;
};
