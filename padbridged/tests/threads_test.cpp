// A reader thread handles frames while the main loop changes the turbo
// and rotation flags under it.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <thread>

#include "daemon_loop.h"
#include "port_reader.h"
#include "recording_sink.h"
#include "serial_port.h"

namespace {
TEST(PadThreads, ReaderAndMainLoopShareOnlyTheirFlags) {
    int master, slave;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(zorvik_uart_set_pad(slave), 0);
    // The flag files below need these folders. The result is ignored because a folder may exist
    // already.
    mkdir("/tmp/padbridged", 0755);
    mkdir("/var/padbridged", 0755);

    PadFlags flags;
    RecordingSink sink;
    PadHalf half = PadHalf::right(PadCalibration(), flags);
    PortReader reader("/dev/null", half, sink);
    DaemonLoop loop(flags, sink);

    constexpr int kFrames = 40;
    std::atomic<bool> done{false};
    std::thread readerThread([&] {
        while (!done) reader.readOnce(slave);
    });
    testing::internal::CaptureStdout();
    for (int i = 0; i < kFrames; ++i) {
        const char* flag = i % 2 ? "/tmp/padbridged/turbo_a" : "/var/padbridged/rotate_270";
        // Four passes make a cycle: 0 creates rotate_270, 1 creates turbo_a, 2 removes the first
        // and 3 the second. Forty frames are ten whole cycles, so a full run leaves neither file
        // behind.
        if (i % 4 < 2)
            std::ofstream(flag).put('\n');
        else
            std::remove(flag);
        loop.pass();
        PadSerialFrame frame = make_frame(i % 3 ? 0x10 : 0x00);
        ASSERT_EQ(write(master, frame.bytes, sizeof frame.bytes), ssize_t(sizeof frame.bytes));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    done = true;
    // The reader may be blocked in read, where it cannot see done. This frame wakes it, and done
    // has to be set first, or the reader could go back to waiting and join would never return.
    PadSerialFrame wake = make_frame(0);
    ASSERT_EQ(write(master, wake.bytes, sizeof wake.bytes), ssize_t(sizeof wake.bytes));
    readerThread.join();
    std::fflush(stdout);
    testing::internal::GetCapturedStdout();

    // Every press is matched by a release on the same code or left held.
    int held[2] = {0, 0};
    for (const PadEvent& e : sink.take()) {
        if (e.kind != 'k') continue;
        ASSERT_TRUE(e.code == BTN_EAST || e.code == BTN_WEST) << e;
        // Index 0 counts BTN_EAST and 1 counts BTN_WEST. A release under the wrong code would
        // drive one count to -1, or a later press would push the other to 2.
        held[e.code == BTN_WEST] += e.value ? 1 : -1;
        ASSERT_GE(held[e.code == BTN_WEST], 0);
        ASSERT_LE(held[e.code == BTN_WEST], 1);
    }
    close(master);
    close(slave);
}
}  // namespace
