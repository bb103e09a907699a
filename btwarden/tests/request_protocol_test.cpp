// Request words, the reader's handling of each read and the queue.
#include <gtest/gtest.h>

#include <cstdio>
#include <thread>
#include <vector>

#include "fake_runner.h"
#include "request_reader.h"
#include "request_words.h"

namespace {

// Mixed case on purpose: addresses are accepted in either case and passed on as they were written.
const char kAddr[] = "AA:bb:CC:01:23:4f";

struct WordCase {
    std::string text;
    RequestKind kind;
    int code;
    std::string arg;
    bool killsScan;
};

TEST(RequestWords, MatchEachWordInOrder) {
    const std::string a(kAddr);
    // Some rows differ by one character. "scan on noret" yields the argument "noret", but "scan
    // onX noret" is still a scan, with its argument dropped. In "info  " the second space becomes
    // part of the argument and spoils the address. Words are matched with regard to case, so
    // "POWER ON" is unknown.
    const WordCase cases[] = {
        {"info " + a, RequestKind::Queue, BT_REQ_INFO, a, true},
        {"ping " + a, RequestKind::Queue, BT_REQ_PING, a, false},
        {"scan on", RequestKind::Queue, BT_REQ_SCAN, "", false},
        {"scan on noret", RequestKind::Queue, BT_REQ_SCAN, "noret", false},
        {"scan onX noret", RequestKind::Queue, BT_REQ_SCAN, "", false},
        {"scan off", RequestKind::ScanOff, BT_REQ_NONE, "", false},
        {"stop", RequestKind::Stop, BT_REQ_NONE, "", false},
        {"connect " + a, RequestKind::Queue, BT_REQ_CONNECT, a, true},
        {"remove " + a, RequestKind::Queue, BT_REQ_REMOVE, a, true},
        {"check", RequestKind::Queue, BT_REQ_CHECK, "", true},
        {"clear", RequestKind::Queue, BT_REQ_CLEAR, "", true},
        {"getdevs", RequestKind::Queue, BT_REQ_GETDEVS, "", true},
        {"switchon", RequestKind::Queue, BT_REQ_SWITCHON, "", true},
        {"switchoff", RequestKind::Queue, BT_REQ_SWITCHOFF, "", true},
        {"power on", RequestKind::Queue, BT_REQ_POWER_ON, "", true},
        // malformed
        {"getdev", RequestKind::Unknown, BT_REQ_NONE, "", false},
        {"info", RequestKind::Unknown, BT_REQ_NONE, "", false},
        {"", RequestKind::Unknown, BT_REQ_NONE, "", false},
        {"POWER ON", RequestKind::Unknown, BT_REQ_NONE, "", false},
        {"connect AA:BB:CC:DD:EE:F", RequestKind::BadArgument, BT_REQ_CONNECT, "AA:BB:CC:DD:EE:F", true},
        {"remove AA:BB:CC:DD:EE:FG", RequestKind::BadArgument, BT_REQ_REMOVE, "AA:BB:CC:DD:EE:FG", true},
        {"info AA-BB-CC-DD-EE-FF", RequestKind::BadArgument, BT_REQ_INFO, "AA-BB-CC-DD-EE-FF", true},
        {"ping " + a + "; reboot", RequestKind::BadArgument, BT_REQ_PING, a + "; reboot", false},
        {"info  " + a, RequestKind::BadArgument, BT_REQ_INFO, " " + a, true},
    };
    for (const WordCase& c : cases) {
        SCOPED_TRACE(c.text);
        const RequestWord word = matchRequestWord(c.text);
        EXPECT_EQ(word.kind, c.kind);
        // For the other kinds only the kind is compared. The code, argument and killsScan in their
        // rows are fillers, so the false beside "stop" does not say that it leaves a scan running.
        if (c.kind == RequestKind::Queue || c.kind == RequestKind::BadArgument) {
            EXPECT_EQ(word.request.cmd, c.code);
            EXPECT_EQ(word.request.addr, c.arg);
            EXPECT_EQ(word.killsScan, c.killsScan);
        }
    }
}

// Takes everything queued, oldest first.
std::vector<ReqCmd> drain(RequestQueue& queue) {
    // popFromCmdList returns 0 for each request it hands out, and the first other value ends the
    // loop. The queue is empty afterwards.
    std::vector<ReqCmd> out;
    ReqCmd request;
    while (queue.popFromCmdList(request) == 0) out.push_back(request);
    return out;
}

// Gives the reader bytes without a socket and watches its two effects: requests in the queue and
// kill commands recorded by the fake runner.
class ReaderTest : public ::testing::Test {
protected:
    // Feeds the reader the bytes of one read.
    void feed(const std::string& bytes) { reader.handleRead(bytes.data(), bytes.size()); }
    // The NUL is appended as a char, so size() counts it and the reader receives it.
    void feedRequest(const std::string& word) { feed(word + '\0'); }
    // Counts only the bluetoothctl half of a kill. A kill runs two commands, and counting both
    // would double the number.
    int kills() const {
        int count = 0;
        for (const CommandLine& line : runner.calls) {
            if (line == CommandLine{"killall", "-9", "bluetoothctl"}) ++count;
        }
        return count;
    }
    // Empties the queue as it reads, so a second call in the same test sees only what was queued
    // in between.
    std::vector<int> queuedCodes() {
        std::vector<int> codes;
        for (const ReqCmd& request : drain(queue)) codes.push_back(request.cmd);
        return codes;
    }

    FakeRunner runner;
    RequestQueue queue;
    // Must stay below runner and queue: members are built in the order of declaration, and the
    // reader is built from both.
    RequestReader reader{queue, runner};
};

TEST_F(ReaderTest, EveryNulEndedRequestOfOneReadIsServedInOrder) {
    // The length 19 is needed because the literal holds NULs: 8 bytes for "getdevs", 6 for "check"
    // and 5 for "info ". Without it the string would end at the first NUL.
    feed(std::string("getdevs\0check\0info ", 19) + kAddr + std::string("\0", 1));
    const std::vector<ReqCmd> queued = drain(queue);
    ASSERT_EQ(queued.size(), 3u);
    EXPECT_EQ(queued[0].cmd, BT_REQ_GETDEVS);
    EXPECT_EQ(queued[1].cmd, BT_REQ_CHECK);
    EXPECT_EQ(queued[2].cmd, BT_REQ_INFO);
    EXPECT_EQ(queued[2].addr, kAddr);
}

TEST_F(ReaderTest, TrailingPieceWithoutNulLosesItsLastByte) {
    feed("getdevs");                         // read as "getdev"
    feed(std::string("connect ") + kAddr);   // loses the last digit
    feed("switchoff");                       // "switchof": matches nothing
    feed(std::string("check\0clearX", 12));  // "check", then "clear"
    // The cut "connect" has an address one digit short and is rejected, "getdev" and "switchof"
    // are unknown, and only the last read leaves something to queue.
    EXPECT_EQ(queuedCodes(), (std::vector<int>{BT_REQ_CHECK, BT_REQ_CLEAR}));
}

TEST_F(ReaderTest, RequestsAcrossFullReadsAreKeptWhole) {
    // 300 requests written at once reach the reader in full reads.
    std::string burst;
    std::vector<ReqCmd> sent;
    for (int i = 0; i < 300; ++i) {
        // 17 characters of address and the NUL.
        char addr[18];
        // The number is spread over the last two pairs, so 299 becomes 01:2B and each address is
        // used once.
        snprintf(addr, sizeof addr, "AA:BB:CC:DD:%02X:%02X", i / 256, i % 256);
        // Even numbers give "getdevs", odd ones "info" with an address. Neighbours always differ,
        // so none is dropped as a duplicate of the newest one.
        sent.push_back(i % 2 ? ReqCmd{BT_REQ_INFO, addr} : ReqCmd{BT_REQ_GETDEVS, ""});
        burst += (i % 2 ? "info " + std::string(addr) : std::string("getdevs")) + '\0';
    }
    // The cuts fall wherever the read size puts them, often inside a request. The last piece ends
    // with a NUL and so loses nothing.
    for (size_t at = 0; at < burst.size(); at += RequestReader::kReadSize)
        feed(burst.substr(at, RequestReader::kReadSize));
    const std::vector<ReqCmd> queued = drain(queue);
    ASSERT_EQ(queued.size(), sent.size());
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(queued[i].cmd, sent[i].cmd) << i;
        EXPECT_EQ(queued[i].addr, sent[i].addr) << i;
    }
}

TEST_F(ReaderTest, OnlyTheTailOfAShorterReadLosesItsLastByte) {
    // The leading NULs are empty requests that queue nothing; they only push "getd" to the very
    // end of a full read.
    const size_t full = RequestReader::kReadSize;
    // A request cut by a full read and ended without its NUL by the next.
    feed(std::string(full - 4, '\0') + "getd");
    // Joined to the kept "getd" this is "getdevsX". The read is a short one, so the X is lost and
    // "getdevs" remains.
    feed("evsX");
    // A full read without any NUL is no request still arriving.
    feed(std::string(full, 'x'));
    // Length 6 takes in the literal's own NUL. If the x bytes had been kept, "check" would be
    // glued to them and match nothing.
    feed(std::string("check", 6));
    EXPECT_EQ(queuedCodes(), (std::vector<int>{BT_REQ_GETDEVS, BT_REQ_CHECK}));
}

TEST_F(ReaderTest, ScanIsKilledOnlyByTheFirstKillingWordAfterIt) {
    feedRequest("scan on");
    feedRequest("ping " + std::string(kAddr));  // waits for the scan's end
    EXPECT_EQ(kills(), 0);
    feedRequest("scan on");
    feedRequest("info " + std::string(kAddr));
    EXPECT_EQ(kills(), 1);
    feedRequest("info 00:11:22:33:44:55");  // the scan is gone already
    EXPECT_EQ(kills(), 1);
    feedRequest("scan on");
    feedRequest("getdevs");
    EXPECT_EQ(kills(), 2);
    // both halves of the kill, in order
    const size_t n = runner.calls.size();
    EXPECT_EQ(runner.calls[n - 2], (CommandLine{"killall", "-9", "bluetoothctl"}));
    EXPECT_EQ(runner.calls[n - 1], (CommandLine{"killall", "-9", "script"}));
}

TEST_F(ReaderTest, ScanOffAndStopKillAtOnceAndAreNeverQueued) {
    feedRequest("scan off");
    feedRequest("stop");
    // Both words kill although no scan was requested before them.
    EXPECT_EQ(kills(), 2);
    EXPECT_TRUE(queuedCodes().empty());
}

TEST_F(ReaderTest, RejectedOrUnknownWordsNeitherKillNorCountAsLastWord) {
    feedRequest("scan on");
    // "connect" with a good address would kill the scan. The bad argument must stop it before the
    // kill, not only before the queue.
    feedRequest("connect not-an-address");
    feedRequest("hello");
    EXPECT_EQ(kills(), 0);
    feedRequest("check");  // the last accepted word is still the scan
    EXPECT_EQ(kills(), 1);
    EXPECT_EQ(queuedCodes(), (std::vector<int>{BT_REQ_SCAN, BT_REQ_CHECK}));
}

// Only the newest waiting request is compared. The second is dropped, but the fourth is kept
// although the same request waits further back, because another address came in between: three
// remain.
TEST_F(ReaderTest, DuplicateOfTheNewestQueuedRequestIsDropped) {
    const std::string info = "info " + std::string(kAddr);
    feedRequest(info);
    feedRequest(info);
    feedRequest("info 00:11:22:33:44:55");
    feedRequest(info);
    EXPECT_EQ(queuedCodes().size(), 3u);
    // queuedCodes() has emptied the queue, so there is no newest request to match and the same one
    // is accepted again.
    feedRequest(info);  // the first one was taken meanwhile
    EXPECT_EQ(queuedCodes().size(), 1u);
}

TEST_F(ReaderTest, DroppedDuplicateScanStillCountsAsTheLastWord) {
    feedRequest("scan on");
    feedRequest("scan on");
    // Kills once but leaves "scan on" as the last word, so "check" kills a second time.
    feedRequest("scan off");  // not an accepted word
    feedRequest("check");
    EXPECT_EQ(kills(), 2);  // "scan off" and the one before "check"
}

TEST(RequestQueueThreads, ReaderAndMainLoopMeetWithoutLosingRequests) {
    RequestQueue queue;
    constexpr int kCount = 200;
    std::thread reader([&queue] {
        // Each request has its own number as address, so none is dropped as a duplicate even if
        // many pile up before the main loop takes them.
        for (int i = 0; i < kCount; ++i) queue.pushToCmdList({BT_REQ_INFO, std::to_string(i)});
    });
    int taken = 0;
    ReqCmd request;
    while (taken < kCount) {
        // Any value but 0 means that no request was handed out, and the loop simply waits again.
        if (queue.waitForRequest(request) == 0) {
            EXPECT_EQ(request.addr, std::to_string(taken));
            ++taken;
        }
    }
    // The thread uses the queue by reference and must have ended before the queue goes; destroying
    // a thread that was not joined would also end the program.
    reader.join();
}

}  // namespace
