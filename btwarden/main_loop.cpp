/*
 * Each pass looks at the ready flag before it takes a request, so requests stay queued while the
 * stack is down.
 */
#include "main_loop.h"

#include <unistd.h>

#include <chrono>
#include <thread>

#include "zorvik_logger.h"

namespace {

constexpr int kReadyPollMs = 200;

}  // namespace

int serveNextRequest(RequestQueue& queue, BtCommands& commands) {
    if (access(kBluetoothReadyFlag, F_OK) != 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kReadyPollMs));
        return 0;
    }
    ReqCmd request;
    if (queue.waitForRequest(request) != 0) return 0;
    // Comes before the request, and is repeated with each one until power-on succeeds.
    commands.setUpAgentOnce();
    queue.dumpCmdList();
    tprintf("exec cmd %d addr %s\n", request.cmd, request.addr.c_str());
    commands.runRequest(request);
    return 1;
}

void runMainLoop(RequestQueue& queue, BtCommands& commands) {
    for (;;) serveNextRequest(queue, commands);
}
