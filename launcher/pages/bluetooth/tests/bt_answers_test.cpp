// What each answer does to the device lists, the events it pushes and the
// audio device's flag file, inside the simulated device.
#include "bt_answers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bt_test_support.h"
#include "devsim.h"

namespace {

const char kAudioFlag[] = "/tmp/btdev_addr";
const std::string kA = "AA:AA:AA:AA:AA:01";
const std::string kB = "BB:BB:BB:BB:BB:02";
const std::string kC = "CC:CC:CC:CC:CC:03";

// Joins the texts without escaping them, so a quote or backslash in an argument would break the
// JSON. The result serves as a whole answer and also as an entry of a "getdevs" array, where func
// is only a filler.
std::string device(const std::string& func, const std::string& addr, const std::string& name, const std::string& icon,
                   int connected) {
    return "{\"func\":\"" + func + "\",\"addr\":\"" + addr + "\",\"icon\":\"" + icon + "\",\"name\":\"" + name +
           "\",\"connected\":" + std::to_string(connected) + "}";
}

// Applies answers straight on the test's thread, with no FIFO or reply thread. GoogleTest builds a
// new fixture for each test, so lists and events start empty; the flag file and the recorded calls
// live outside it and have to be cleared in SetUp.
class BtAnswersTest : public ::testing::Test {
protected:
    void SetUp() override {
        devsim::removePath(kAudioFlag);
        devsim::clearCalls();
    }

    // A text that doesn't parse ends only this helper, not the test that called it. The parsed
    // tree is freed right after use, so whatever the lists keep has to be a copy.
    void apply(const std::string& text) {
        cJSON* answer = cJSON_Parse(text.c_str());
        ASSERT_NE(answer, nullptr) << text;
        applyBtAnswer(mControl.lists, answer, &mSink);
        cJSON_Delete(answer);
    }

    // Puts a device at the end of the known list directly, without an answer or an event, so the
    // order of the calls is the order of the list.
    void know(const std::string& addr, const std::string& name, const std::string& icon, bool connected) {
        device_info_t d;
        setDeviceField(d.addr, addr.c_str());
        setDeviceField(d.name, name.c_str());
        setDeviceField(d.icon, icon.c_str());
        d.connected = connected;
        mControl.lists.currentDevList.push_back(d);
    }

    BtControl mControl;
    RecordingSink mSink;
};

TEST_F(BtAnswersTest, ScanAnswersMergeIntoTheListsOncePerAddress) {
    know(kA, "Known", "audio-card", true);
    apply(device("scan", kA, "", "input-gaming", 0));      // only the texts it has
    apply(device("scan", kB, "First", "audio-card", 0));   // a new device
    apply(device("scan", kB, "Second", "audio-card", 0));  // the same one again
    apply(R"({"func":"scan","addr":"not an address","name":"x"})");
    // The scan had an empty name and connected 0: the name stays, the icon is replaced, and a scan
    // doesn't take the connection away.
    EXPECT_EQ(knownDevices(mControl), std::vector<std::string>{kA + " Known input-gaming 1"});
    EXPECT_EQ(foundDevices(mControl), std::vector<std::string>{kB + " Second audio-card 0"});
    // One event for kA and two for kB, as a repeated address is announced again though it adds no
    // row. The malformed address gives none.
    EXPECT_EQ(mSink.count(BtEvent::DeviceFound), 3);

    apply(R"({"func":"scan","error":"NotReady"})");
    EXPECT_EQ(mSink.events().back(), BtEvent::ScanFailed);
}

TEST_F(BtAnswersTest, ConnectAnswersMoveTheDeviceFirstOrClearIt) {
    know(kA, "A", "audio-card", false);
    know(kB, "B", "audio-card", false);
    apply(device("scan", kC, "C", "input-gaming", 0));
    devsim::writeFile(kAudioFlag, kA);

    // The device leaves the found list and enters the known one at the front, marked connected.
    // The flag file goes although it names kA, not the device that connected.
    apply(device("connect", kC, "C", "input-gaming", 1));  // a found device
    EXPECT_EQ(knownDevices(mControl),
              (std::vector<std::string>{kC + " C input-gaming 1", kA + " A audio-card 0", kB + " B audio-card 0"}));
    EXPECT_TRUE(foundDevices(mControl).empty());
    EXPECT_FALSE(devsim::fileExists(kAudioFlag));
    EXPECT_EQ(devsim::callsOf("amixer"), (std::vector<devsim::Call>{{"amixer", "-D", "bluealsa"}}));

    apply(device("connect", kB, "B2", "audio-card", 1));  // a known one moves to the front
    EXPECT_EQ(knownDevices(mControl).front(), kB + " B2 audio-card 1");
    EXPECT_EQ(knownDevices(mControl).size(), 3u);

    devsim::writeFile(kAudioFlag, kB);
    // A failed connect clears only the connected mark: the empty texts leave "B2" and its icon
    // alone, and the device keeps its place in front.
    apply(device("connect", kB, "", "", 0));
    // With no "connected" field the answer counts as a failure as well, so kC loses the mark it
    // got above.
    apply("{\"func\":\"connect\",\"addr\":\"" + kC + "\"}");  // the connect line did not start
    EXPECT_EQ(knownDevices(mControl),
              (std::vector<std::string>{kB + " B2 audio-card 0", kC + " C input-gaming 0", kA + " A audio-card 0"}));
    EXPECT_FALSE(devsim::fileExists(kAudioFlag));
    EXPECT_EQ(mSink.events(), (std::vector<BtEvent>{BtEvent::DeviceFound, BtEvent::ConnectOk, BtEvent::ConnectOk,
                                                    BtEvent::ConnectFailed, BtEvent::ConnectFailed}));
}

TEST_F(BtAnswersTest, InfoPushesOnlyAChangeAndADroppedHeadsetLosesTheFlag) {
    know(kA, "A", "audio-card", true);
    devsim::writeFile(kAudioFlag, kA);
    // Unlike a scan, an info answer for an address that isn't known adds nothing to the known list
    // and pushes no event.
    apply(device("info", kC, "C", "audio-card", 0));  // no known device
    apply(device("info", kA, "A", "audio-card", 1));  // nothing new
    apply(device("info", kA, "", "", 1));             // empty texts change nothing
    EXPECT_TRUE(mSink.events().empty());
    EXPECT_TRUE(devsim::fileExists(kAudioFlag));

    // Going from connected 1 to 0 is the change that pushes the event, and it also removes the
    // flag file that names this headset.
    apply(device("info", kA, "A", "audio-card", 0));
    EXPECT_EQ(mSink.events(), std::vector<BtEvent>{BtEvent::StatusChanged});
    EXPECT_FALSE(devsim::fileExists(kAudioFlag));
    EXPECT_EQ(knownDevices(mControl), std::vector<std::string>{kA + " A audio-card 0"});

    apply("{\"func\":\"check\",\"addr\":\"" + kA +
          "\",\"icon\":\"\",\"connected\":1}");  // check sets even an empty icon
    // The two spaces surround the empty icon. The name was absent from the answer and stays, and
    // the count below shows that check pushes no event even though connected went from 0 to 1.
    EXPECT_EQ(knownDevices(mControl), std::vector<std::string>{kA + " A  1"});
    EXPECT_EQ(mSink.events().size(), 1u);
}

TEST_F(BtAnswersTest, DeviceListsNeverAddAKnownAddress) {
    know(kA, "A", "audio-card", false);
    apply(R"({"func":"getdevs"})");  // an empty store
    EXPECT_EQ(knownDevices(mControl).size(), 1u);
    // The entry for kA is skipped whole, so its new name and connected 1 don't reach the list. Of
    // the two entries for kB the first wins, and the one with a bad address is dropped.
    apply("{\"func\":\"getdevs\",\"devices\":[" + device("x", kA, "A again", "", 1) + "," +
          device("x", kB, "B", "audio-card", 1) + "," + device("x", kB, "B twice", "", 0) +
          R"(,{"addr":"bad","name":"no address"}]})");
    EXPECT_EQ(knownDevices(mControl), (std::vector<std::string>{kA + " A audio-card 0", kB + " B audio-card 1"}));
    EXPECT_TRUE(mSink.events().empty());
}

TEST_F(BtAnswersTest, RemoveQueuesTheAddressAndWakesTheWaiter) {
    for (const std::string& answer : {"{\"func\":\"remove\",\"addr\":\"" + kA + "\",\"result\":1}",
                                      std::string(R"({"func":"remove","result":1})")}) {
        std::unique_lock<std::mutex> held(mControl.lists.lock);
        // The count is taken before the answer is applied, so the wait below can tell that an
        // answer came in between. With a timeout of 0 it succeeds only if that has already
        // happened.
        const uint64_t since = mControl.lists.answersSoFar();
        // The lock is let go while apply runs on this same thread: std::mutex isn't recursive, so
        // taking it again there would be undefined behaviour.
        held.unlock();
        apply(answer);
        held.lock();
        EXPECT_TRUE(mControl.lists.waitForAnswer(held, since, std::chrono::milliseconds(0))) << answer;
    }
    // The answer without an address queues nothing, yet it still wakes the waiter and pushes
    // Removed, hence one address but two events.
    EXPECT_EQ(mControl.lists.removedDevList, std::vector<std::string>{kA});
    EXPECT_EQ(mSink.count(BtEvent::Removed), 2);
    apply(R"({"func":"ping","addr":"AA:AA:AA:AA:AA:01","ping":1})");
    apply(R"({"no func":1})");
    EXPECT_EQ(mSink.events().size(), 2u);
}

TEST_F(BtAnswersTest, NamesAreCutOnACharacterBoundary) {
    // 62 ASCII bytes, then a three-byte character that does not fit in 63.
    const std::string name = std::string(62, 'n') + "\xE4\xB8\x96";
    apply(device("scan", kA, name, "audio-card", 0));
    std::lock_guard<std::mutex> hold(mControl.lists.lock);
    // Only one of the character's three bytes would fit after the 62, and keeping it would leave
    // broken UTF-8, so the whole character is dropped.
    EXPECT_EQ(std::string(mControl.lists.newDevList.at(0).name), std::string(62, 'n'));
}

TEST_F(BtAnswersTest, TheAudioAddressGoesToItsFileOnlyForAudioAndOnlyOnce) {
    know(kA, "pad", "input-gaming", true);
    know(kB, "older", "audio-card", false);
    know(kC, "headset", "audio-headset", true);
    std::string addr = "unchanged";
    // The word is matched against part of the icon, "input" finding "input-gaming", and only
    // connected devices count. A hit returns 1 and fills addr; the flag file is left alone for
    // anything but audio.
    EXPECT_EQ(mControl.lists.getSpecifcBTDev("input", addr), 1);
    EXPECT_EQ(addr, kA);
    EXPECT_FALSE(devsim::fileExists(kAudioFlag));
    // kB comes earlier in the list and is an audio device, but it isn't connected, so kC is found.
    EXPECT_EQ(mControl.lists.getSpecifcBTDev("audio", addr), 1);
    EXPECT_EQ(addr, kC);
    EXPECT_EQ(devsim::readFile(kAudioFlag), kC);
    // Another address in the file stays; a link there is never followed.
    devsim::writeFile(kAudioFlag, kB);
    EXPECT_EQ(mControl.lists.getSpecifcBTDev("audio", addr), 1);
    EXPECT_EQ(devsim::readFile(kAudioFlag), kB);
    devsim::removePath(kAudioFlag);
    devsim::writeFile("/tmp/elsewhere", "keep");
    ASSERT_EQ(symlink("/tmp/elsewhere", kAudioFlag), 0);
    // The lookup still succeeds when the file can't be written: the result tells of the device,
    // not of the flag file.
    EXPECT_EQ(mControl.lists.getSpecifcBTDev("audio", addr), 1);
    EXPECT_EQ(devsim::readFile("/tmp/elsewhere"), "keep");
    EXPECT_EQ(mControl.lists.countConnected(), 2);
    // The audio re-open failed for the headset: no longer connected.
    mControl.lists.setDisconnected(kC);
    EXPECT_EQ(mControl.lists.countConnected(), 1);
    // kA is still connected but is no audio device, and kB never was connected, so no audio device
    // is left to find.
    EXPECT_EQ(mControl.lists.getSpecifcBTDev("audio", addr), 0);
    addr = "unchanged";
    EXPECT_EQ(mControl.lists.getSpecifcBTDev("keyboard", addr), 0);
    // A miss returns 0 and leaves the caller's string as it was, so the return value has to be
    // checked before addr is used.
    EXPECT_EQ(addr, "unchanged");
}

}  // namespace
