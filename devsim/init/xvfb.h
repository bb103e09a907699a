// The virtual X display of a run started with --xvfb: 1280 x 720, 24 bits.
#pragma once

#include <sys/types.h>

namespace devsim {

class XServer {
public:
    XServer() = default;
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    ~XServer() { stop(); }

    // Starts the server, waits until it accepts clients and sets DISPLAY.
    int start();
    // Called with every reaped child, so stop() never signals a stale pid.
    void noteExited(pid_t pid);
    void stop();

private:
    pid_t mPid = -1;
};

}  // namespace devsim
