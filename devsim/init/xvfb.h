// The virtual X display of a run started with --xvfb: 1280 x 720 (or the
// size asked for, such as the portrait 720 x 1280), 24 bits.
#pragma once

#include <sys/types.h>

#include <string>

namespace devsim {

class XServer {
public:
    XServer() = default;
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    ~XServer() { stop(); }

    // Starts the server with one screen of `size` ("WxH"), waits until it
    // accepts clients and sets DISPLAY.
    int start(const std::string& size);
    // Called with every reaped child, so stop() never signals a stale pid.
    void noteExited(pid_t pid);
    void stop();

private:
    pid_t mPid = -1;
};

}  // namespace devsim
