// The control against a scripted peer on the FIFOs, without the daemon:
// the FIFO rule, answers as the reads cut them, a daemon that stays silent
// or stops reading, the periodic checks and the suspend.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "bt_device_work.h"
#include "bt_reply_thread.h"
#include "bt_test_support.h"
#include "devsim.h"
#include "fifo_peer.h"
#include "lang.h"
#include "shared_files.h"
#include "system_state.h"
#include "zorvik_logger.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::string kA = "AA:AA:AA:AA:AA:01";
const std::string kB = "BB:BB:BB:BB:BB:02";

long msBetween(Clock::time_point from, Clock::time_point to) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count());
}

std::string scanAnswer(const std::string& addr, const std::string& name) {
    return R"({"func":"scan","addr":")" + addr + R"(","icon":"audio-card","name":")" + name +
           R"(","path":"","theclass":"0x240404","connected":0})";
}

std::string deviceList(int count) {
    std::string text = R"({"func":"getdevs","devices":[)";
    for (int i = 0; i < count; ++i) {
        char addr[18];
        snprintf(addr, sizeof addr, "00:11:22:33:%02X:%02X", i / 256, i % 256);
        text += std::string(i ? "," : "") + R"({"addr":")" + addr + R"(","icon":"audio-card","name":"Speaker )" +
                std::to_string(i) + R"(","path":"","theclass":"","connected":)" + (i == 0 ? "1" : "0") + "}";
    }
    return text + "]}";
}

class BtFifoTest : public ::testing::Test {
protected:
    // The console's 5 s and 20 s shortened: the same rules, kept apart as
    // far (the wait longer than the period), in less time.
    static constexpr long kPeriodMs = 1000;
    static constexpr int kWorkWaitMs = 2000;

    void SetUp() override {
        mControl.intervals.infoPeriodMs = kPeriodMs;
        mControl.intervals.deviceWorkWaitMs = kWorkWaitMs;
        for (const char* path : {kBluetoothRequestFifo, kBluetoothResultFifo, kSuspendFlag, kBtAudioAddressFile}) {
            devsim::removePath(path);
        }
        devsim::writeFile(kBluetoothReadyFlag, "");
        devsim::clearCalls();
    }

    void TearDown() override {
        stopBtReplyThread(mControl);
        mPeer.stop();
    }

    // The control as the start-up leaves it, the peer on the other side.
    void start() {
        mControl.events = &mSink;
        ASSERT_EQ(mControl.requests.open(kBluetoothRequestFifo), 0);
        startBtReplyThread(mControl);
        ASSERT_TRUE(devsim::waitFor([] {
            struct stat st;
            return lstat(kBluetoothResultFifo, &st) == 0 && S_ISFIFO(st.st_mode);
        }));
        ASSERT_TRUE(mPeer.start());
    }

    void know(const std::string& addr, const char* icon, bool connected, uint64_t lastInfoMs = 0) {
        std::lock_guard<std::mutex> hold(mControl.lists.lock);
        device_info_t d;
        setDeviceField(d.addr, addr.c_str());
        setDeviceField(d.icon, icon);
        d.connected = connected;
        d.lastInfoMs = lastInfoMs;
        mControl.lists.currentDevList.push_back(d);
    }

    std::vector<PeerRequest> requestsFor(const std::string& word) {
        std::vector<PeerRequest> out;
        for (const PeerRequest& r : mPeer.requests()) {
            if (r.word == word) out.push_back(r);
        }
        return out;
    }

    BtControl mControl;
    RecordingSink mSink;
    FifoPeer mPeer;
};

TEST_F(BtFifoTest, FifosAreMadeOwnerOnlyAndNeverOpenedThroughALink) {
    devsim::writeFile("/tmp/elsewhere", "keep");
    ASSERT_EQ(symlink("/tmp/elsewhere", kBluetoothRequestFifo), 0);
    devsim::writeFile(kBluetoothResultFifo, "a plain file");
    start();
    for (const char* path : {kBluetoothRequestFifo, kBluetoothResultFifo}) {
        struct stat st;
        ASSERT_EQ(lstat(path, &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode)) << path;
        EXPECT_EQ(st.st_mode & 07777, 0600u) << path;
        EXPECT_EQ(st.st_uid, geteuid()) << path;
    }
    EXPECT_EQ(devsim::readFile("/tmp/elsewhere"), "keep");
    EXPECT_GT(mControl.requests.send("power on"), 0);
    EXPECT_TRUE(mPeer.waitForWord("power on"));
}

TEST_F(BtFifoTest, EveryAnswerOfAReadAppliesAsTheReadsCutThem) {
    start();
    ASSERT_TRUE(mPeer.answer("\x01junk}]{ not an answer\n" + scanAnswer(kA, "Garbage first")));
    ASSERT_TRUE(mPeer.answer(scanAnswer(kB, "Two") + scanAnswer("CC:CC:CC:CC:CC:03", "In one write")));
    ASSERT_TRUE(mSink.waitFor(BtEvent::DeviceFound, 3));
    EXPECT_EQ(foundDevices(mControl),
              (std::vector<std::string>{kA + " Garbage first audio-card 0", kB + " Two audio-card 0",
                                        "CC:CC:CC:CC:CC:03 In one write audio-card 0"}));

    // A list of several KiB comes in many reads; the waiter gets it whole.
    const std::string list = deviceList(60);
    ASSERT_GT(list.size(), 6000u);
    std::thread daemon([&] {
        if (mPeer.waitForWord("getdevs")) mPeer.answer(list);
    });
    const auto before = Clock::now();
    getBluetoothDevices(mControl);
    daemon.join();
    EXPECT_LT(msBetween(before, Clock::now()), kDeviceListWaitMs);
    const std::vector<std::string> known = knownDevices(mControl);
    ASSERT_EQ(known.size(), 60u);
    EXPECT_EQ(known.front(), "00:11:22:33:00:00 Speaker 0 audio-card 1");
    EXPECT_EQ(known.back(), "00:11:22:33:00:3B Speaker 59 audio-card 0");
    EXPECT_EQ(mPeer.rawBytes(), std::string("getdevs\0", 8));
}

TEST_F(BtFifoTest, ASilentDaemonEndsAConnectAfterItsWaitWithStop) {
    know(kB, "audio-card", false, systemms());
    mControl.lists.checkCurrentDevices = true;
    start();
    const auto before = Clock::now();
    EXPECT_EQ(connectBtDevice(mControl, kA), -1);
    const long waited = msBetween(before, Clock::now());
    EXPECT_GE(waited, kWorkWaitMs - 100);
    EXPECT_LT(waited, kWorkWaitMs + 2000);
    ASSERT_TRUE(mPeer.waitForWord("stop"));
    // No periodic "info" went out while it waited. The reply thread's next
    // one may follow the stop at any moment: only what came before counts.
    const std::string waitedFor = "connect " + kA + std::string("\0stop\0", 6);
    EXPECT_EQ(mPeer.rawBytes().substr(0, waitedFor.size()), waitedFor);
    EXPECT_TRUE(mControl.lists.checkCurrentDevices);

    // An answer ends the wait at once, also one that came before it began.
    mControl.intervals.deviceWorkWaitMs = BtIntervals().deviceWorkWaitMs;
    mPeer.clear();
    std::thread daemon([&] {
        if (mPeer.waitForWord("remove " + kA)) mPeer.answer(R"({"func":"remove","addr":")" + kA + R"(","result":1})");
    });
    const auto again = Clock::now();
    EXPECT_EQ(removeBtDevice(mControl, kA), -1);
    daemon.join();
    EXPECT_LT(msBetween(again, Clock::now()), 5000);
    EXPECT_EQ(requestsFor("remove " + kA).size(), 1u);
    EXPECT_TRUE(requestsFor("stop").empty());
    // The waiter wakes as the list changes; the event follows from the reply thread.
    EXPECT_TRUE(mSink.waitFor(BtEvent::Removed, 1, 5000));
    EXPECT_EQ(mSink.count(BtEvent::Removed), 1);
}

TEST_F(BtFifoTest, AFullRequestFifoDropsRequestsWithoutHoldingUpTheCaller) {
    start();
    mPeer.pauseReading();
    const int filler = open(kBluetoothRequestFifo, O_WRONLY | O_NONBLOCK);
    ASSERT_GE(filler, 0);
    const std::string zeros(512, '\0');
    while (write(filler, zeros.data(), zeros.size()) > 0) {}
    while (write(filler, zeros.data(), 1) > 0) {}
    close(filler);
    testing::internal::CaptureStdout();
    const auto before = Clock::now();
    for (int i = 0; i < 50; ++i) EXPECT_EQ(mControl.requests.sendForDevice("info ", kA.c_str()), -1);
    EXPECT_LT(msBetween(before, Clock::now()), 500);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("bt request info " + kA + " dropped: the request fifo is full\n"), std::string::npos) << log;

    mPeer.resumeReading();
    EXPECT_TRUE(devsim::waitFor([&] { return mControl.requests.send("scan on") == 8; }));
    EXPECT_TRUE(mPeer.waitForWord("scan on"));
    // Nothing but whole requests and the filler arrived.
    for (const std::string& word : mPeer.words()) EXPECT_TRUE(word.empty() || word == "scan on") << word;
}

TEST_F(BtFifoTest, KnownDevicesAreAskedForEveryPeriodWhileTheChecksRun) {
    know(kA, "audio-card", true);
    know(kB, "input-gaming", false);
    mControl.lists.checkCurrentDevices = true;
    start();
    // At once, then a period apart; the next round is a period away.
    ASSERT_TRUE(devsim::waitFor(
        [&] { return requestsFor("info " + kA).size() >= 3 && requestsFor("info " + kB).size() >= 3; }));
    for (const std::string& addr : {kA, kB}) {
        const std::vector<PeerRequest> asked = requestsFor("info " + addr);
        ASSERT_EQ(asked.size(), 3u) << addr;
        for (size_t i = 1; i < asked.size(); ++i) {
            const long gap = msBetween(asked[i - 1].at, asked[i].at);
            EXPECT_GE(gap, kPeriodMs) << addr;
            EXPECT_LT(gap, kPeriodMs + 600) << addr;
        }
    }
    // While the page is open the checks stop: nothing in more than a period.
    mControl.lists.checkCurrentDevices = false;
    mPeer.clear();
    std::this_thread::sleep_for(std::chrono::milliseconds(kPeriodMs * 3 / 2));
    EXPECT_TRUE(mPeer.words().empty());
}

TEST_F(BtFifoTest, ASuspendForgetsConnectionsAndTheResumeAsksAgainThenScans) {
    know(kA, "audio-card", true, systemms());
    know(kB, "input-gaming", true, systemms());
    devsim::writeFile(kBtAudioAddressFile, kA);
    mControl.lists.checkCurrentDevices = true;
    start();

    devsim::writeFile(kSuspendFlag, "");
    ASSERT_TRUE(mSink.waitFor(BtEvent::StatusChanged));
    EXPECT_EQ(knownDevices(mControl), (std::vector<std::string>{kA + "  audio-card 0", kB + "  input-gaming 0"}));
    EXPECT_FALSE(devsim::fileExists(kBtAudioAddressFile));
    // Nothing is sent or read while suspended, though the devices fall
    // due; the answer waits in the FIFO.
    mPeer.clear();
    ASSERT_TRUE(
        mPeer.answer(R"({"func":"info","addr":")" + kA + R"(","icon":"audio-card","name":"Back","connected":1})"));
    std::this_thread::sleep_for(std::chrono::milliseconds(kPeriodMs * 2));
    EXPECT_TRUE(mPeer.words().empty());
    EXPECT_EQ(mSink.count(BtEvent::StatusChanged), 1);

    devsim::removePath(kSuspendFlag);
    ASSERT_TRUE(mPeer.waitForWord("scan on"));
    const std::vector<PeerRequest> sent = mPeer.requests();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].word, "info " + kA);
    EXPECT_EQ(sent[1].word, "info " + kB);
    // 50 ms apart, "scan on" 100 ms after the last pause, as the peer's
    // reads see them (a read may come a few ms late).
    EXPECT_GE(msBetween(sent[0].at, sent[1].at), 45);
    EXPECT_GE(msBetween(sent[1].at, sent[2].at), 140);
    EXPECT_FALSE(mControl.lists.checkCurrentDevices);
    ASSERT_TRUE(mSink.waitFor(BtEvent::StatusChanged, 2));
    EXPECT_EQ(knownDevices(mControl).front(), kA + " Back audio-card 1");
}

TEST_F(BtFifoTest, StartUpStopsTheStackOrReadsTheKnownDevicesAndShutdownClosesTheFifo) {
    // Bluetooth off: the stack is stopped, the radio switched off.
    setBluetoothFlag(0);
    ASSERT_EQ(initBluetoothControl(mControl, &mSink), 0);
    EXPECT_EQ(devsim::callsOf("killall"), (std::vector<devsim::Call>{{"killall", "-9", "bluetoothctl"}}));
    EXPECT_EQ(devsim::readFile("/sys/class/rfkill/rfkill0/state"), "0");
    EXPECT_FALSE(devsim::fileExists(kBluetoothReadyFlag));
    EXPECT_TRUE(mControl.lists.checkCurrentDevices);
    uninitBluetoothControl(mControl);
    EXPECT_FALSE(mControl.replyThread.joinable());
    EXPECT_EQ(mControl.requests.send("scan on"), -1);
    EXPECT_FALSE(mControl.lists.checkCurrentDevices);

    // Bluetooth on: the known devices are read before the start-up goes on.
    devsim::writeFile(kBluetoothReadyFlag, "");
    loadSystemFunction();
    setBluetoothFlag(1);
    ASSERT_EQ(getBluetoothFlag(), 1);
    ASSERT_TRUE(mPeer.start());
    std::thread daemon([&] {
        if (mPeer.waitForWord("getdevs")) mPeer.answer(deviceList(2));
    });
    ASSERT_EQ(initBluetoothControl(mControl, &mSink), 0);
    daemon.join();
    EXPECT_EQ(knownDevices(mControl).size(), 2u);
    setBluetoothFlag(0);
}

}  // namespace
