// Each request as the main loop runs it: the command lines, the answers
// byte for byte, and the paired list and its store afterwards.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "bt_commands.h"
#include "fake_runner.h"

namespace {

// Every test in this file works on this one path, so two of them must not run at the same time.
const char kStore[] = "/tmp/paired_devices";
const std::string kA = "00:11:22:33:44:0A";
const std::string kB = "00:11:22:33:44:0B";
const std::string kC = "00:11:22:33:44:0C";
const std::string kClient = "/usr/bin/bluetoothctl";

// A missing file gives an empty string, so a search in the result then finds nothing instead of
// failing.
std::string readStore() {
    std::ifstream in(kStore);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Paired and Trusted are fixed at yes, which leaves "connected" to decide what checkAddrConn
// returns.
std::string infoOutput(const std::string& addr, const std::string& icon, const std::string& name,
                       const std::string& connected) {
    return "Device " + addr + " (public)\n\tName: " + name + "\n\tIcon: " + icon +
           "\n\tPaired: yes\n\tTrusted: yes\n\tConnected: " + connected + "\n";
}
// Holds both things parseBTConnResult looks for, the address and the success line, but no icon or
// name.
std::string connectOk(const std::string& addr) {
    return "Attempting to connect to " + addr + "\n[CHG] Device " + addr + " Connected: yes\nConnection successful\n";
}
// Fixes the key order and the absence of spaces. Nothing is escaped, so the arguments must be text
// that JSON can hold as it is.
std::string statusAnswer(const std::string& func, const std::string& addr, const std::string& icon,
                         const std::string& name, int connected) {
    return "{\"func\":\"" + func + "\",\"addr\":\"" + addr + "\",\"icon\":\"" + icon + "\",\"name\":\"" + name +
           "\",\"connected\":" + std::to_string(connected) + "}";
}

// Joins a fake runner, a pipe that collects the answers and the commands under test. A test
// prepares the tool output, runs a request and then compares the recorded calls, the answers and
// the store.
class CommandsTest : public ::testing::Test {
protected:
    // Deletes the store first, so that a file left by an aborted run cannot reach a test. The
    // members are built before SetUp, so the pipe is already open here.
    void SetUp() override {
        unlink(kStore);
        commands.setResultFd(answers.writeEnd());
    }
    void TearDown() override { unlink(kStore); }

    // Starts with a store of the three devices A, B and C.
    void storeThree() {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // loadPairedDevices reads it.
        std::ofstream(kStore) << "[{\"addr\":\"" + kA +
                                     "\",\"icon\":\"audio-card\",\"name\":\"Speaker\"},"
                                     "{\"addr\":\"" +
                                     kB +
                                     "\",\"icon\":\"input-gaming\",\"name\":\"Pad\"},"
                                     "{\"addr\":\"" +
                                     kC + "\",\"icon\":\"\",\"name\":\"\"}]";
        commands.loadPairedDevices();
    }
    void run(int code, const std::string& addr = "") { commands.runRequest({code, addr}); }
    // Picks calls by the word after the program name; the size test skips a line that has no such
    // word.
    std::vector<CommandLine> callsOf(const std::string& word) const {
        std::vector<CommandLine> found;
        for (const CommandLine& line : runner.calls) {
            if (line.size() > 1 && line[1] == word) found.push_back(line);
        }
        return found;
    }

    // Declared before commands, which takes it at construction. The commands go on using this same
    // object, so assigning a new FakeRunner resets the calls and prepared output while the paired
    // list stays.
    FakeRunner runner;
    AnswerPipe answers;
    BtCommands commands{runner, kStore};
};

TEST_F(CommandsTest, InfoAnswersAndStoresAChangedName) {
    storeThree();
    // The store holds "Pad" for this device, so "Pro Pad" is a change that has to reach the file.
    runner.answer({kClient, "info", kB}, infoOutput(kB, "input-gaming", "Pro Pad", "yes"));
    run(BT_REQ_INFO, kB);
    EXPECT_EQ(answers.take(), statusAnswer("info", kB, "input-gaming", "Pro Pad", 1));
    EXPECT_EQ(runner.calls.back(), (CommandLine{kClient, "info", kB}));
    EXPECT_NE(readStore().find("\"Pro Pad\""), std::string::npos);
}

TEST_F(CommandsTest, InfoForAnUnlistedDeviceKeepsTheStoredRecord) {
    storeThree();
    const std::string before = readStore();
    runner.answer({kClient, "info"}, "Device " + kA + " not available\n");
    run(BT_REQ_INFO, kA);
    EXPECT_EQ(answers.take(), statusAnswer("info", kA, "", "", 0));
    EXPECT_STREQ(commands.pairedDevices()[0].name, "Speaker");
    // Equal text means the file was not written again: a rewrite would change its form even with
    // the same devices, as the remove test shows.
    EXPECT_EQ(readStore(), before);
}

TEST_F(CommandsTest, InfoThatCannotStartAnswersNothing) {
    // Refusing means the tool cannot start at all. That gives no answer, while a tool that runs
    // and reports an unknown device gives one with "connected" at 0.
    runner.refuse({kClient, "info"});
    run(BT_REQ_INFO, kA);
    EXPECT_EQ(answers.take(), "");
}

TEST_F(CommandsTest, ConnectOfAStoredDeviceMovesItFirstWithItsOldIconAndName) {
    storeThree();
    runner.answer({kClient, "connect"}, connectOk(kC));
    runner.answer({kClient, "connect"}, connectOk(kB));
    // C moves to the front here, which makes the order C, A, B; connecting B afterwards makes it
    // B, C, A.
    run(BT_REQ_CONNECT, kC);
    // answered with what the connect output showed: nothing
    EXPECT_EQ(answers.take(), statusAnswer("connect", kC, "", "", 1));
    // The whole list is compared, so the order counts: pair, then trust, then connect.
    EXPECT_EQ(runner.calls,
              (std::vector<CommandLine>{{kClient, "pair", kC}, {kClient, "trust", kC}, {kClient, "connect", kC}}));
    runner = FakeRunner();
    runner.answer({kClient, "connect"}, connectOk(kB));
    run(BT_REQ_CONNECT, kB);
    const DeviceList& paired = commands.pairedDevices();
    ASSERT_EQ(paired.size(), 3u);
    EXPECT_EQ(kB, paired[0].addr);
    // The connect output showed no name, so this one comes from the record that was stored before
    // the move.
    EXPECT_STREQ(paired[0].name, "Pad");
    EXPECT_STREQ(paired[0].icon, "input-gaming");
    EXPECT_EQ(kC, paired[1].addr);
    // The quoted key takes 6 characters and 3 more stand before its value, so B's address starts 9
    // after the first key. That puts B first on disk as well as in memory.
    EXPECT_EQ(readStore().find(kB), readStore().find("\"addr\"") + 9);
}

TEST_F(CommandsTest, FailedConnectChangesNothing) {
    runner.answer({kClient, "connect"}, "Failed to connect: org.bluez.Error.Failed\n");
    run(BT_REQ_CONNECT, kA);
    EXPECT_EQ(answers.take(), statusAnswer("connect", kA, "", "", 0));
    EXPECT_TRUE(commands.pairedDevices().empty());
    // access returns -1 for a missing file, so the failed connect did not create a store.
    EXPECT_EQ(access(kStore, F_OK), -1);

    runner = FakeRunner();
    runner.refuse({kClient, "connect"});
    run(BT_REQ_CONNECT, kA);
    // Without any output there is no icon or name to report, so both keys are left out; the run
    // above, which did print something, sent them as empty strings.
    EXPECT_EQ(answers.take(), "{\"func\":\"connect\",\"addr\":\"" + kA + "\",\"connected\":0}");
}

TEST_F(CommandsTest, RemoveRewritesTheStoreFirstAndAlwaysRunsTheRemoveLine) {
    storeThree();
    const std::string before = readStore();
    const std::string unknown = "00:11:22:33:44:0F";
    // The address is not in the paired list, yet the tool is called and the result is 1.
    run(BT_REQ_REMOVE, unknown);
    EXPECT_EQ(answers.take(), "{\"func\":\"remove\",\"addr\":\"" + unknown + "\",\"result\":1}");
    // rewritten in the store's own form, with the same three devices
    EXPECT_NE(readStore(), before);
    EXPECT_EQ(commands.pairedDevices().size(), 3u);
    for (const std::string& addr : {kA, kB, kC}) EXPECT_NE(readStore().find(addr), std::string::npos);
    EXPECT_EQ(runner.calls.back(), (CommandLine{kClient, "remove", unknown}));

    run(BT_REQ_REMOVE, kB);
    EXPECT_EQ(commands.pairedDevices().size(), 2u);
    EXPECT_EQ(readStore().find(kB), std::string::npos);

    // With the tool refused, the result becomes 0, so the number tells how the command went and
    // not whether the device was listed.
    runner.refuse({kClient, "remove"});
    run(BT_REQ_REMOVE, kA);
    // Nothing was taken after B was removed, so its answer is still in the pipe in front of A's.
    EXPECT_EQ(answers.take(), "{\"func\":\"remove\",\"addr\":\"" + kB +
                                  "\",\"result\":1}"
                                  "{\"func\":\"remove\",\"addr\":\"" +
                                  kA + "\",\"result\":0}");
}

TEST_F(CommandsTest, RemovingTheOnlyDeviceDeletesTheStore) {
    // Names just the program and the word, which is enough to match a line with an address behind
    // them. The same output serves both connects in this test.
    runner.answer({kClient, "connect"}, connectOk(kA));
    run(BT_REQ_CONNECT, kA);
    EXPECT_EQ(access(kStore, F_OK), 0);
    run(BT_REQ_REMOVE, kA);
    // An empty list leaves no file behind, rather than a file with an empty array.
    EXPECT_EQ(access(kStore, F_OK), -1);
    // Connecting again shows that the store can be created anew after it was deleted.
    run(BT_REQ_CONNECT, kA);
    EXPECT_NE(readStore().find(kA), std::string::npos);
}

TEST_F(CommandsTest, GetdevsLooksEveryDeviceUp) {
    run(BT_REQ_GETDEVS);
    // With no stored devices the "devices" key is left out, not sent as an empty array.
    EXPECT_EQ(answers.take(), "{\"func\":\"getdevs\"}");

    storeThree();
    runner.answer({kClient, "info", kA}, infoOutput(kA, "audio-headset", "Headset", "yes"));
    // "x" and "y" must not turn up in the answer: a device that is not connected keeps its stored
    // icon and name.
    runner.answer({kClient, "info", kB}, infoOutput(kB, "x", "y", "no"));
    // C cannot be looked up, but it still gets its place in the array, with "connected" at 0.
    runner.refuse({kClient, "info", kC});
    const std::string before = readStore();
    run(BT_REQ_GETDEVS);
    EXPECT_EQ(answers.take(),
              "{\"func\":\"getdevs\",\"devices\":["
              "{\"addr\":\"" +
                  kA +
                  "\",\"icon\":\"audio-headset\",\"name\":\"Headset\",\"path\":\"\",\"theclass\":\"\",\"connected\":1},"
                  "{\"addr\":\"" +
                  kB +
                  "\",\"icon\":\"input-gaming\",\"name\":\"Pad\",\"path\":\"\",\"theclass\":\"\",\"connected\":0},"
                  "{\"addr\":\"" +
                  kC + "\",\"icon\":\"\",\"name\":\"\",\"path\":\"\",\"theclass\":\"\",\"connected\":0}]}");
    EXPECT_EQ(readStore(), before);  // looked-up names stay in memory
}

TEST_F(CommandsTest, CheckAnswersEachDevice) {
    storeThree();
    runner.answer({kClient, "info", kA}, infoOutput(kA, "audio-headset", "Headset", "yes"));
    runner.answer({kClient, "info", kB}, "Device " + kB + " not available\n");
    // C's lookup does not start, so the expected text below has no answer for C, while B's lookup
    // runs and is answered with 0.
    runner.refuse({kClient, "info", kC});
    run(BT_REQ_CHECK);
    EXPECT_EQ(answers.take(),
              statusAnswer("check", kA, "audio-headset", "Headset", 1) + statusAnswer("check", kB, "", "", 0));
    EXPECT_STREQ(commands.pairedDevices()[0].icon, "audio-headset");
    // The answer carried "Headset", but the record keeps its stored name and takes over just the
    // icon and the connected state.
    EXPECT_STREQ(commands.pairedDevices()[0].name, "Speaker");
    EXPECT_EQ(commands.pairedDevices()[0].connected, 1);
}

TEST_F(CommandsTest, SwitchonConnectsEveryStoredDeviceWithoutChangingTheList) {
    storeThree();
    // A alone has prepared output; the connects of B and C print no success line and are answered
    // with 0.
    runner.answer({kClient, "connect", kA}, connectOk(kA));
    const std::string before = readStore();
    run(BT_REQ_SWITCHON);
    // Icon and name come from the stored records here, whereas a connect request answers with what
    // the tool printed.
    EXPECT_EQ(answers.take(), statusAnswer("connect", kA, "audio-card", "Speaker", 1) +
                                  statusAnswer("connect", kB, "input-gaming", "Pad", 0) +
                                  statusAnswer("connect", kC, "", "", 0));
    EXPECT_EQ(callsOf("connect").size(), 3u);
    EXPECT_EQ(readStore(), before);
    EXPECT_EQ(kA, commands.pairedDevices()[0].addr);
}

TEST_F(CommandsTest, ClearRemovesEveryDeviceAndTheStore) {
    storeThree();
    run(BT_REQ_CLEAR);
    // One remove line for each device in list order, so the stack forgets them as well as the
    // store.
    EXPECT_EQ(callsOf("remove"),
              (std::vector<CommandLine>{{kClient, "remove", kA}, {kClient, "remove", kB}, {kClient, "remove", kC}}));
    EXPECT_TRUE(commands.pairedDevices().empty());
    EXPECT_EQ(access(kStore, F_OK), -1);
    // A remove request answers each removal, but clear sends nothing for the same command lines.
    EXPECT_EQ(answers.take(), "");
}

TEST_F(CommandsTest, SwitchoffAndPowerOnAnswerNothing) {
    storeThree();
    run(BT_REQ_SWITCHOFF);
    run(BT_REQ_POWER_ON);
    // The disconnects come from the first request and the last call from the second, so both can
    // be checked on one recording.
    EXPECT_EQ(callsOf("disconnect").size(), 3u);
    EXPECT_EQ(runner.calls.back(), (CommandLine{kClient, "power", "on"}));
    EXPECT_EQ(answers.take(), "");
}

TEST_F(CommandsTest, PingAnswersWhetherTheDeviceReplied) {
    runner.answer({"/usr/bin/l2ping"}, "44 bytes from " + kA + " id 0 time 9.1ms\n1 sent, 1 received, 0% loss\n");
    run(BT_REQ_PING, kA);
    EXPECT_EQ(runner.calls.back(), (CommandLine{"/usr/bin/l2ping", "-c", "1", kA}));
    // l2ping may write its failures to the error stream, so the flag that adds that stream has to
    // be set.
    EXPECT_TRUE(runner.lastFlags & tool_runner::kErrorsToo);
    runner = FakeRunner();
    // A ping that cannot start is still answered, with 0, unlike an info request in the same
    // position.
    runner.refuse({"/usr/bin/l2ping"});
    run(BT_REQ_PING, kA);
    EXPECT_EQ(answers.take(), "{\"func\":\"ping\",\"addr\":\"" + kA +
                                  "\",\"ping\":1}"
                                  "{\"func\":\"ping\",\"addr\":\"" +
                                  kA + "\",\"ping\":0}");
}

// script runs the client on a terminal of its own, which is why the prepared scan outputs end
// their lines in "\r\n". The typescript it would keep goes to /dev/null.
const CommandLine kScan{"script", "-q", "-c", "/usr/bin/bluetoothctl scan on", "/dev/null"};

TEST_F(CommandsTest, ScanThatIsNotReadyPowersOnAndScansOnceMore) {
    // The outputs are handed out in order: the first scan meets the error and the second finds the
    // device.
    runner.answerInTurn(kScan, {"Failed to start discovery: org.bluez.Error.NotReady\r\n",
                                "Discovery started\r\n[NEW] Device " + kA + " Speaker\r\n"});
    run(BT_REQ_SCAN);
    EXPECT_EQ(answers.take(),
              "{\"func\":\"scan\",\"error\":\"NotReady\"}"
              "{\"func\":\"scan\",\"addr\":\"" +
                  kA + "\",\"icon\":\"\",\"name\":\"Speaker\",\"path\":\"\",\"theclass\":\"\",\"connected\":0}");
    // Comparing the full list proves that power on comes between the two scans and that no third
    // scan follows.
    EXPECT_EQ(runner.calls, (std::vector<CommandLine>{kScan, {kClient, "power", "on"}, kScan}));
    EXPECT_TRUE(runner.lastFlags & tool_runner::kInputFromNull);
}

TEST_F(CommandsTest, ScanNoretReadsNothingAndEachScanStartsAnEmptyList) {
    runner.answer(kScan, "[NEW] Device " + kA + " Speaker\r\n");
    run(BT_REQ_SCAN);
    EXPECT_EQ(commands.scanDevices().size(), 1u);
    // Empties the pipe, so the next take shows what the second scan sent and nothing older.
    answers.take();
    // The prepared output would match this scan too, so an empty answer and an empty list show
    // that it was not read.
    run(BT_REQ_SCAN, "noret");
    EXPECT_EQ(answers.take(), "");
    EXPECT_TRUE(commands.scanDevices().empty());
}

TEST_F(CommandsTest, AgentSetUpRepeatsUntilPowerOnSucceeds) {
    // The first power on fails although the two agent commands before it ran, so the next call has
    // to repeat all three.
    runner.answerInTurn({kClient, "power", "on"},
                        {"Failed to set power on: org.bluez.Error.Busy\n", "Changing power on succeeded\n"});
    commands.setUpAgentOnce();
    EXPECT_FALSE(commands.agentReady());
    commands.setUpAgentOnce();
    EXPECT_TRUE(commands.agentReady());
    // Once the agent is ready a further call runs nothing: two rounds of three commands make the
    // six below.
    commands.setUpAgentOnce();
    EXPECT_EQ(runner.calls, (std::vector<CommandLine>{{kClient, "agent", "on"},
                                                      {kClient, "default-agent"},
                                                      {kClient, "power", "on"},
                                                      {kClient, "agent", "on"},
                                                      {kClient, "default-agent"},
                                                      {kClient, "power", "on"}}));
}

}  // namespace
